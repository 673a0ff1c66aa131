// Saving an account of the companies window: its chart row (MA_CUENTAS), its
// additional-data row (MA_CUENTASADIC) or the branch row (MA_CUENTASSUC), a
// supplier's purchase-condition discounts, the imputation account, the user
// groups a new account inherits from its parents and the action log. A
// removal only marks the chart row (or the branch row) as removed.
//
// The account's rows are stored as one unit, in a transaction: a statement
// the database refused (a busy database among them) reaches the save's
// error trap, whose Retry runs it again; any other answer leaves with
// nothing of the save written, and what was typed stays on screen. A new
// account's code is taken when its chart row is there: an additional-data
// row left without its chart row is replaced by the new account's.

#include "forms/companies/FrmMaClientes2.h"

#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "data/ListaCampos.h"
#include "data/SentenciaVerificada.h"
#include "data/SqlLiteral.h"
#include "forms/companies/RecalculoPrecios.h"
#include "forms/companies/VistaRangoCuenta.h"
#include "platform/ado/Connection.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/FlexGrid.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"

#include <QDate>
#include <QDateTime>
#include <cstdlib>

namespace {

constexpr int kAnchoCodigo = 4;
constexpr int kPrimerDescuento = 3;
constexpr int kDescuentos = 5;
const QString kSucursales = QStringLiteral("MA_CUENTASSUC");

ui::TextBox& cajaDe(ui::ControlArray<ui::TextBox>& cajas, const QString& columna)
{
    return cajas(gUtilCampos().IndiceDataField(columna, cajas));
}

// A box whose code a table describes (its Tag names the table).
bool esCodificada(const ui::TextBox& caja)
{
    const QString tabla = caja.Tag().trimmed();
    return !tabla.isEmpty() && !iguales(tabla, QStringLiteral("FECHA"));
}

// The trimmed text, or Null when nothing is left.
vb::Variant textoONulo(const QString& texto)
{
    const QString recortado = texto.trimmed();
    return recortado.isEmpty() ? vb::Variant::null() : vb::Variant(recortado);
}

// The observations as stored: a leading "*" when they are to be shown in the
// vouchers. One character or none is stored as it is.
QString marcarObservaciones(const QString& texto, bool enComprobantes)
{
    QString resultado = texto.trimmed();
    if (resultado.size() <= 1)
        return resultado;
    const bool marcado = resultado.startsWith(QLatin1Char('*'));
    if (enComprobantes && !marcado)
        resultado.prepend(QLatin1Char('*'));
    else if (!enComprobantes && marcado)
        resultado.remove(0, 1);
    return resultado;
}

QString nombreMarca(int Index)
{
    return QStringLiteral("Chkfields(%1)").arg(Index);
}

} // namespace

// What the steps of one save share.
struct FrmMaClientes2::GrabacionCuenta {
    // True only while AddNew or Update of rs runs: their failure leaves the
    // row pending, which the error trap cancels.
    bool pendiente = false;
    // The box the walk over the bound boxes stands on: the field an error
    // names and the focus goes back to.
    int posicion = 0;
    QString columna;
    QString codigo;
    QString tipoVista;
    bool sucursal = false;
    // The code of a new account taken meanwhile by another workstation.
    bool tomado = false;
    // A removal: the row is marked and the save ends there.
    bool quitar = false;
    // Errors of this save answered by trying again, and errors left or
    // passed over: a save whose every error went through on a retry has
    // written all it had to, and ends as a save without error.
    bool reintentado = false;
    bool sinResolver = false;
    // The save's transaction, while it is open, and whether it was committed:
    // only a committed save can end as a save without error.
    ado::ConnectionPtr cnn;
    bool enTransaccion = false;
    bool confirmado = false;

    void confirmar()
    {
        cnn->CommitTrans();
        enTransaccion = false;
        confirmado = true;
    }
};

void FrmMaClientes2::GrabarCuenta()
{
    // A stored account gets only what the user changed in this window;
    // where another workstation changed the same column meanwhile, nothing
    // is written and the account is shown again.
    if (!Baja && !sinCambiosAjenos())
        return;
    GrabacionCuenta g;
    g.posicion = txtFields.indices().empty() ? 0 : txtFields.indices().front();
    g.columna = txtFields.exists(g.posicion) ? txtFields(g.posicion).DataField() : QString();
    g.cnn = gBaseDatos().gCnn();

    ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) { return respuestaErrorGrabacion(g, e); });
    pasosApertura(proc, g);
    pasosBaja(proc, g);
    pasosCampos(proc, g);
    if (!pClientes)
        pasosDescuentosProveedor(proc);
    pasosPersonalizados(proc, g);
    pasosCierre(proc, g);
    const ui::ErrorSteps::Outcome resultado = proc.run();
    if (g.reintentado && !g.sinResolver && g.confirmado && !resultado.left)
        HayError = false;
}

// The save's error trap: the error dialog decides between trying the step
// again and leaving with nothing of the save written.
int FrmMaClientes2::respuestaErrorGrabacion(GrabacionCuenta& g, const vb::VbError& e)
{
    gUtil().Restablecer(0);
    const bool filaPendiente = g.pendiente;
    g.pendiente = false;
    HayError = true;
    const int respuesta = ErrorGrabacion(e, g.columna);
    // Trying a failed AddNew or Update again needs the row it was
    // writing: it stays pending for the retry, which would otherwise
    // write nothing and let the save go on without the account's data.
    // Any other answer drops it.
    if (respuesta == ui::ErrRetry) {
        g.reintentado = true;
        return respuesta;
    }
    g.sinResolver = true;
    if (filaPendiente)
        ui::ResumeNext([this] { rs->CancelUpdate(); });
    // Leaving, on Ignore too: the account is stored whole or not at all,
    // and going on past a refused statement would store it in part.
    // Nothing half-written stays pending in the window's row.
    ui::ResumeNext([this] {
        if (rs && rs->State() != ado::adStateClosed && rs->EditMode() != ado::adEditNone)
            rs->CancelUpdate();
    });
    if (respuesta != ui::ErrLeave && txtFields.exists(g.posicion))
        enfocar(txtFields(g.posicion));
    return int(ui::ErrLeave);
}

// The account's code, the transaction and the row the save writes: the
// branch row, or the additional-data row.
void FrmMaClientes2::pasosApertura(ui::ErrorSteps& proc, GrabacionCuenta& g)
{
    DB_Dll& db = gBaseDatos();
    // Branch 0 is the account itself.
    proc.step([this] {
        if (iguales(TablaActiva, kSucursales) && vb::Val(TxtSucursal->Text()) == 0)
            TablaActiva = QStringLiteral("vt_clientes");
    });
    proc.step([this, &g] {
        g.codigo = cajaDe(txtFields, QStringLiteral("CODIGO")).Text().trimmed();
        g.tipoVista.clear();
        ObtieneVistaRangoVto(g.codigo, nullptr, nullptr, &g.tipoVista);
        g.sucursal = iguales(TablaActiva, kSucursales);
    });
    proc.step([&g] {
        g.cnn->BeginTrans();
        g.enTransaccion = true;
    });
    proc.atExit([&g] {
        if (g.enTransaccion)
            ui::ResumeNext([&g] { g.cnn->RollbackTrans(); });
        g.enTransaccion = false;
    });
    proc.step([this, &g, &db] {
        if (g.sucursal)
            db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTASSUC WHERE CODIGO = ") + data::TextoSQL(g.codigo)
                                  + QStringLiteral(" AND SUCURSAL = ")
                                  + QString::number(vb::Val(TxtSucursal->Text()), 'g', 15),
                              rs, db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    proc.step([this, &g] {
        if (!g.sucursal)
            abrirDatosAdicionales(g);
    });
    proc.step([this, &g] {
        if (g.tomado)
            rechazarCodigoTomado(g);
    });
}

// The additional-data row, not the chart row, tells a new account from a
// changed one.
// A code checked as new whose chart row is there now was taken meanwhile
// by another workstation: the save stops as the code check stops it,
// instead of writing this account's data over that one. An additional-data
// row without its chart row is no account: a new account of that code
// replaces it.
void FrmMaClientes2::abrirDatosAdicionales(GrabacionCuenta& g)
{
    DB_Dll& db = gBaseDatos();
    const auto abrir = [&] {
        db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE CODIGO = ") + data::TextoSQL(g.codigo), rs,
                          db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    };
    const bool validadaNueva = Nuevo && !Baja;
    abrir();
    if (Baja)
        return;
    // Taken, the account stays new for the code the user corrects.
    g.tomado = validadaNueva && existeCuentaContable(g.codigo);
    if (g.tomado)
        return;
    if (validadaNueva && !rs->BOF()) {
        db.CierraRecordset(rs);
        data::EjecutaVerificada(
            db, QStringLiteral("DELETE FROM MA_CUENTASADIC WHERE CODIGO = ") + data::TextoSQL(g.codigo));
        abrir();
    }
    Nuevo = rs->BOF();
    Modifica = !Nuevo;
}

// The mode. A removal marks the row and ends here: no field is written and
// no action is logged.
void FrmMaClientes2::pasosBaja(ui::ErrorSteps& proc, GrabacionCuenta& g)
{
    DB_Dll& db = gBaseDatos();
    proc.step([this, &g] {
        if (Nuevo) {
            g.pendiente = true;
            rs->AddNew();
            g.pendiente = false;
            (*rs)["fechahora_grabacion"] = vb::Variant(QDateTime::currentDateTime());
        } else if (Modifica) {
            (*rs)["fechahora_modificacion"] = vb::Variant(QDate::currentDate());
        } else if (Baja) {
            g.quitar = true;
        }
    });
    proc.step([this, &g] {
        if (g.quitar && !g.sucursal)
            grabarCuentaContable(g.codigo, g.tipoVista);
    });
    proc.step([this, &g, &db] {
        if (g.quitar && !g.sucursal)
            db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGO = ") + data::TextoSQL(g.codigo), rs,
                              db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    proc.step([this, &g] {
        if (!g.quitar)
            return;
        (*rs)["Dada_De_Baja"] = vb::Variant(true);
        g.pendiente = true;
        rs->Update();
        g.pendiente = false;
    });
    proc.step([&g] {
        if (g.quitar)
            g.confirmar();
    });
    proc.step([this, &g] {
        if (g.quitar && g.sucursal)
            NuevoRegistro(0);
    });
    proc.step([this, &g] {
        if (g.quitar)
            AbrirTablaPrincipal(TablaActiva);
    });
    proc.step([this, &g] {
        if (!g.quitar)
            return;
        NuevoRegistro(0);
        ui::ExitProcedure();
    });
}

// The bound boxes by their columns, the branch's own columns, the check
// boxes and the default class.
void FrmMaClientes2::pasosCampos(ui::ErrorSteps& proc, GrabacionCuenta& g)
{
    for (int i : txtFields.indices())
        proc.step([this, &g, i] { grabarCaja(g, i); });
    proc.step([this, &g] {
        if (!g.sucursal)
            return;
        (*rs)["sucursal"] = vb::Variant(vb::Val(TxtSucursal->Text()));
        (*rs)["Dada_De_Baja"] = vb::Variant(0);
    });
    for (int i : Chkfields.indices()) {
        proc.step([this, i] {
            const ui::CheckBox& marca = Chkfields(i);
            if (!controlCambiado(nombreMarca(i)))
                return;
            if (!iguales(marca.DataField(), QStringLiteral("BLOQUEO")))
                (*rs)[marca.DataField().trimmed()] = vb::Variant(std::abs(marca.Value()));
        });
    }
    proc.step([this] {
        ui::TextBox& clase = cajaDe(txtFields, QStringLiteral("Clase"));
        if (!clase.Text().trimmed().isEmpty())
            return;
        clase.setText(ClaseDefault);
        (*rs)["clase"] = vb::Variant(gUtil().TextoANumero(clase.Text()));
    });
}

// One bound box into its column of the row.
void FrmMaClientes2::grabarCaja(GrabacionCuenta& g, int indice)
{
    g.posicion = indice;
    ui::TextBox& caja = txtFields(indice);
    g.columna = caja.DataField();
    const QString campo = g.columna.trimmed();
    // The observations also change with their voucher mark.
    const bool cambiada = controlCambiado(nombreCaja(indice))
        || (iguales(campo, QStringLiteral("OBSERVACIONES")) && controlCambiado(QStringLiteral("ChkVerEnCpte")));
    if (!g.sucursal && !cambiada)
        return;
    const QString texto = caja.Text();
    if (iguales(campo, QStringLiteral("CuentaPrincipal"))) {
        if (g.sucursal)
            (*rs)["CuentaPrincipal"] = vb::Variant(cajaDe(txtFields, QStringLiteral("CuentaPrincipal")).Text());
    } else if (iguales(campo, QStringLiteral("Razon_Social"))) {
        if (g.sucursal)
            (*rs)["Razon_Social"] = textoONulo(texto);
    } else if (iguales(campo, QStringLiteral("IDLista")) || iguales(campo, QStringLiteral("Clase"))) {
        (*rs)[campo] = textoONulo(texto);
    } else if (iguales(campo, QStringLiteral("OBSERVACIONES"))) {
        (*rs)[campo] = vb::Variant(marcarObservaciones(texto, ChkVerEnCpte->Value() != ui::vbUnchecked));
    } else if (iguales(campo, QStringLiteral("Manual")) || iguales(campo, QStringLiteral("CODIGOOPCIONAL"))) {
        // Kept in the chart row.
    } else if (iguales(campo, QStringLiteral("CODIGO"))) {
        (*rs)[campo] = vb::Variant(texto.trimmed());
    } else if (esCodificada(caja) && texto.trimmed().isEmpty()) {
        // No code: a blank coded number is not the code 0, which its table
        // does not hold.
        (*rs)[campo] = vb::Variant::null();
    } else {
        AsignarCampo(*rs, g.columna, texto);
    }
}

// A supplier's discounts per purchase condition: every row of the grid is
// written again.
void FrmMaClientes2::pasosDescuentosProveedor(ui::ErrorSteps& proc)
{
    for (int r = 1; r < MsFlexGrid1->Rows(); ++r)
        proc.step([this, r] { grabarDescuentosCondicion(r); });
}

void FrmMaClientes2::grabarDescuentosCondicion(int fila)
{
    const toolkit::Util& util = gUtil();
    DB_Dll& db = gBaseDatos();
    const QString proveedor = util.NuloATexto((*rs)["Codigo"].Value()).trimmed();
    const QString condicion = util.AjustarTexto(MsFlexGrid1->TextMatrix(fila, 0).trimmed(), kAnchoCodigo);
    db.gCnn()->Execute(QStringLiteral("DELETE C_PROVEEDORES_CCOMPRA WHERE IDPROVEEDOR = ") + data::TextoSQL(proveedor)
                           + QStringLiteral(" AND IDCOND_CPRA_VTA = ") + data::TextoSQL(condicion),
                       nullptr, -1);
    // Each discount as a number with "." as its decimal point, whatever the
    // regional settings.
    QString valores;
    for (int k = 0; k < kDescuentos; ++k)
        valores += QLatin1Char(',')
            + vb::CStr(db.SQLValue(vb::Variant(MsFlexGrid1->TextMatrix(fila, kPrimerDescuento + k)),
                                   QStringLiteral("@")));
    db.gCnn()->Execute(QStringLiteral("INSERT INTO C_PROVEEDORES_CCOMPRA (IdProveedor,IdCond_Cpra_Vta,"
                                      "PorDto1,PorDto2,PorDto3,PorDto4,PorDto5) VALUES (")
                           + data::TextoSQL(proveedor) + QLatin1Char(',') + data::TextoSQL(condicion) + valores
                           + QLatin1Char(')'),
                       nullptr, -1);
}

// The custom fields, each into its "P_" column; an error names that column.
// A field left empty stays empty, whatever its type: a blank flag would
// otherwise be read as true and a blank number as 0.
void FrmMaClientes2::pasosPersonalizados(ui::ErrorSteps& proc, GrabacionCuenta& g)
{
    for (int r = 1; r < MSFlexGrid5->Rows(); ++r) {
        proc.step([this, &g, r] {
            g.columna = QStringLiteral("P_") + MSFlexGrid5->TextMatrix(r, 0);
            if (!controlCambiado(g.columna))
                return;
            const QString valor = MSFlexGrid5->TextMatrix(r, 1);
            if (valor.trimmed().isEmpty())
                (*rs)[g.columna] = vb::Variant::null();
            else
                AsignarCampo(*rs, g.columna, valor);
        });
    }
    // Past the custom fields an error names, as it focuses, the box the walk
    // over the bound boxes left.
    proc.step([this, &g] {
        if (txtFields.exists(g.posicion))
            g.columna = txtFields(g.posicion).DataField();
    });
}

// The row written, then the chart row, the imputation account, a new
// account's user groups and the action log; the transaction is committed and
// a supplier's costs worked out again.
void FrmMaClientes2::pasosCierre(ui::ErrorSteps& proc, GrabacionCuenta& g)
{
    proc.step([this, &g] {
        if (!pClientes && g.sucursal)
            (*rs)["TipoVista"] = vb::Variant(g.tipoVista);
    });
    proc.step([this, &g] {
        if (!Nuevo && !Modifica)
            return;
        g.pendiente = true;
        rs->Update();
        g.pendiente = false;
    });
    // The chart row goes in once the account's data has been taken, so that
    // a field refused on the way leaves no account without its data (which
    // the next save would refuse as a code already used).
    proc.step([this, &g] {
        if (!g.sucursal)
            grabarCuentaContable(g.codigo, g.tipoVista);
    });
    proc.step([this, &g] {
        if (!g.sucursal && controlCambiado(QStringLiteral("txtImputacion")))
            data::EjecutaVerificada(gBaseDatos(),
                                    QStringLiteral("Update MA_CUENTASADIC SET CodigoImputacion = ")
                                        + data::TextoSQL(txtImputacion->Text()) + QStringLiteral(" where codigo = ")
                                        + data::TextoSQL(txtFields(0).Text()));
    });
    proc.step([this, &g] {
        if (gUtil().TextoANumero(TxtSucursal->Text()).scaled == 0 && Nuevo)
            heredarGrupos(g.codigo);
    });
    proc.step([this, &g] {
        RegistrarAccion(QString(), QString(), QStringLiteral("0"), Nuevo, Modifica, Baja,
                        g.codigo + QLatin1Char(' ') + txtFields(1).Text());
    });
    // The account is stored; a supplier's costs and prices are worked out
    // after it, each article on its own.
    proc.step([&g] { g.confirmar(); });
    proc.step([this] {
        if (Modifica && !pClientes)
            actualizarCostosProveedor();
    });
}

void FrmMaClientes2::actualizarCostosProveedor()
{
    DescuentosProveedor datos;
    datos.Codigo = cajaDe(txtFields, QStringLiteral("CODIGO")).Text();
    datos.Dto1 = cajaDe(txtFields, QStringLiteral("dto1")).Text();
    datos.Dto2 = cajaDe(txtFields, QStringLiteral("Dto2")).Text();
    datos.Dto3 = cajaDe(txtFields, QStringLiteral("Dto3")).Text();
    datos.Dto1Anterior = Dto1Anterior;
    datos.Dto2Anterior = Dto2Anterior;
    datos.Dto3Anterior = Dto3Anterior;
    ActualizaCostosProveedor(datos);
}

// The chart row of the account, through a recordset of its own on the
// connection: a new row gets the account's fixed columns, an existing one
// only what the window edits. Either way the account is active again.
void FrmMaClientes2::grabarCuentaContable(const QString& codigo, const QString& tipoVista)
{
    const toolkit::Util& util = gUtil();
    auto cuenta = ado::Recordset::create();
    cuenta->Open(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGO = ") + data::TextoSQL(codigo),
                 gBaseDatos().gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1);
    auto texto
        = [this](const char* columna) { return vb::Variant(cajaDe(txtFields, QString::fromLatin1(columna)).Text()); };
    auto moneda = [&] {
        return vb::Variant(util.AjustarTexto(QString::number(CmbMoneda->ListIndex() + 1).trimmed(), kAnchoCodigo));
    };
    const bool nueva = cuenta->BOF();
    const auto cajaCambiadaDe = [this](const char* columna) {
        return controlCambiado(nombreCaja(gUtilCampos().IndiceDataField(QString::fromLatin1(columna), txtFields)));
    };
    try {
        if (nueva) {
            cuenta->AddNew();
            (*cuenta)["Codigo"] = vb::Variant(codigo);
            (*cuenta)["Descripcion"] = texto("Razon_Social");
            (*cuenta)["Titulo"] = vb::Variant(false);
            (*cuenta)["PideVencimiento"] = vb::Variant(true);
            (*cuenta)["TipoVista"] = vb::Variant(tipoVista);
            (*cuenta)["Manual"] = texto("Manual");
            (*cuenta)["CuentaPrincipal"] = texto("CuentaPrincipal");
            (*cuenta)["Libro_IVA_Quindel"] = vb::Variant(pClientes);
            (*cuenta)["Libro_IVA_Compras"] = vb::Variant(!pClientes);
            if (CmbMoneda->Visible())
                (*cuenta)["Moneda"] = moneda();
        } else {
            // A stored account: only what the user changed in this window,
            // so another workstation's change to the rest stays.
            if (cajaCambiadaDe("Razon_Social"))
                (*cuenta)["Descripcion"] = texto("Razon_Social");
            if (cajaCambiadaDe("Manual"))
                (*cuenta)["Manual"] = texto("Manual");
            if (cajaCambiadaDe("CuentaPrincipal"))
                (*cuenta)["CuentaPrincipal"] = texto("CuentaPrincipal");
            if (CmbMoneda->Visible() && controlCambiado(QStringLiteral("CmbMoneda")))
                (*cuenta)["Moneda"] = moneda();
            (*cuenta)["TipoVista"] = vb::Variant(tipoVista);
        }
        // The optional code typed for a new account is kept as well; a blank
        // one is no code.
        if (nueva || cajaCambiadaDe("CODIGOOPCIONAL"))
            (*cuenta)["CodigoOpcional"] = textoONulo(cajaDe(txtFields, QStringLiteral("CODIGOOPCIONAL")).Text());
        const int indiceBloqueo = gUtilCampos().IndiceDataField(QStringLiteral("BLOQUEO"), Chkfields);
        const ui::CheckBox& bloqueo = Chkfields(indiceBloqueo);
        if (nueva || controlCambiado(nombreMarca(indiceBloqueo)))
            (*cuenta)["BLOQUEO"] = vb::Variant(TextoBooleano(QString::number(bloqueo.Value())));
        (*cuenta)["Dada_De_Baja"] = vb::Variant(0);
        cuenta->Update();
    } catch (const vb::VbError&) {
        ui::ResumeNext([&cuenta] { cuenta->CancelUpdate(); });
        throw;
    }
    cuenta->Close();
}

// A new account whose code another workstation stored meanwhile: the save
// stops as the code check stops it, and the transaction leaves nothing.
void FrmMaClientes2::rechazarCodigoTomado(GrabacionCuenta& g)
{
    HayError = true;
    CodigoRepetido = true;
    AvisoOperador(CodigoYaUtilizado());
    if (txtFields.exists(g.posicion))
        enfocar(txtFields(g.posicion));
    ui::ExitProcedure();
}

// Whether the chart of accounts holds the code.
bool FrmMaClientes2::existeCuentaContable(const QString& codigo)
{
    auto cuenta = ado::Recordset::create();
    cuenta->Open(QStringLiteral("SELECT Codigo FROM MA_CUENTAS WHERE CODIGO = ") + data::TextoSQL(codigo),
                 gBaseDatos().gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    const bool existe = !cuenta->EOF_();
    cuenta->Close();
    return existe;
}

// A new account receives, once each, the user groups that have rights on any
// of its parents (every left part of its code); a one-character code those
// of the empty account. One statement: the groups the account already has
// are left out, so none is added twice.
void FrmMaClientes2::heredarGrupos(const QString& codigo)
{
    QString condicion;
    for (int i = 1; i < codigo.size(); ++i) {
        if (!condicion.isEmpty())
            condicion += QStringLiteral(" or ");
        condicion += QStringLiteral(" cuenta = ") + data::TextoSQL(codigo.left(i)) + QLatin1Char(' ');
    }
    if (condicion.trimmed().isEmpty())
        condicion = QStringLiteral(" CUENTA = '' ");
    data::EjecutaVerificada(
        gBaseDatos(),
        QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER,CUENTA) SELECT GRUPOUSER, ") + data::TextoSQL(codigo)
            + QStringLiteral(" FROM MA_CUENTAS_USUARIOS WHERE (") + condicion
            + QStringLiteral(") AND GRUPOUSER NOT IN (SELECT GRUPOUSER FROM MA_CUENTAS_USUARIOS WHERE CUENTA = ")
            + data::TextoSQL(codigo) + QStringLiteral(") GROUP BY GRUPOUSER"));
}
