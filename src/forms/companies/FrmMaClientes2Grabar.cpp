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

} // namespace

void FrmMaClientes2::GrabarCuenta()
{
    const toolkit::Util& util = gUtil();
    DB_Dll& db = gBaseDatos();
    // True only while AddNew or Update of rs runs: their failure leaves the
    // row pending, which the error trap cancels.
    bool pendiente = false;
    // The box the walk over the bound boxes stands on: the field an error
    // names and the focus goes back to.
    int posicion = txtFields.indices().empty() ? 0 : txtFields.indices().front();
    QString columna = txtFields.exists(posicion) ? txtFields(posicion).DataField() : QString();
    QString codigo;
    QString tipoVista;
    bool sucursal = false;
    // Errors of this save answered by trying again, and errors left or
    // passed over: a save whose every error went through on a retry has
    // written all it had to, and ends as a save without error.
    bool reintentado = false;
    bool sinResolver = false;
    // The save's transaction, while it is open.
    const ado::ConnectionPtr cnn = db.gCnn();
    bool enTransaccion = false;
    const auto confirmar = [&] {
        cnn->CommitTrans();
        enTransaccion = false;
    };

    ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) {
        util.Restablecer(0);
        const bool filaPendiente = pendiente;
        pendiente = false;
        HayError = true;
        const int respuesta = ErrorGrabacion(e, columna);
        // Trying a failed AddNew or Update again needs the row it was
        // writing: it stays pending for the retry, which would otherwise
        // write nothing and let the save go on without the account's data.
        // Any other answer drops it.
        if (respuesta == ui::ErrRetry) {
            reintentado = true;
            return respuesta;
        }
        sinResolver = true;
        if (filaPendiente)
            ui::ResumeNext([this] { rs->CancelUpdate(); });
        // Leaving, on Ignore too: the account is stored whole or not at all,
        // and going on past a refused statement would store it in part.
        // Nothing half-written stays pending in the window's row.
        ui::ResumeNext([this] {
            if (rs && rs->State() != ado::adStateClosed && rs->EditMode() != ado::adEditNone)
                rs->CancelUpdate();
        });
        if (respuesta != ui::ErrLeave && txtFields.exists(posicion))
            enfocar(txtFields(posicion));
        return int(ui::ErrLeave);
    });

    // Branch 0 is the account itself.
    proc.step([this] {
        if (iguales(TablaActiva, kSucursales) && vb::Val(TxtSucursal->Text()) == 0)
            TablaActiva = QStringLiteral("vt_clientes");
    });
    proc.step([&] {
        codigo = cajaDe(txtFields, QStringLiteral("CODIGO")).Text().trimmed();
        tipoVista.clear();
        ObtieneVistaRangoVto(codigo, nullptr, nullptr, &tipoVista);
        sucursal = iguales(TablaActiva, kSucursales);
    });
    proc.step([&] {
        cnn->BeginTrans();
        enTransaccion = true;
    });
    proc.atExit([&] {
        if (enTransaccion)
            ui::ResumeNext([&] { cnn->RollbackTrans(); });
        enTransaccion = false;
    });
    proc.step([&] {
        if (sucursal)
            db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTASSUC WHERE CODIGO = ") + data::TextoSQL(codigo)
                                  + QStringLiteral(" AND SUCURSAL = ")
                                  + QString::number(vb::Val(TxtSucursal->Text()), 'g', 15),
                              rs, db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    // The additional-data row, not the chart row, tells a new account from
    // a changed one.
    // A code checked as new whose chart row is there now was taken
    // meanwhile by another workstation: the save stops as the code check
    // stops it, instead of writing this account's data over that one. An
    // additional-data row without its chart row is no account: a new
    // account of that code replaces it.
    bool tomado = false;
    const auto abrirAdicionales = [&] {
        db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE CODIGO = ") + data::TextoSQL(codigo), rs,
                          db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    };
    proc.step([&] {
        if (sucursal)
            return;
        const bool validadaNueva = Nuevo && !Baja;
        abrirAdicionales();
        if (Baja)
            return;
        // Taken, the account stays new for the code the user corrects.
        tomado = validadaNueva && existeCuentaContable(codigo);
        if (tomado)
            return;
        if (validadaNueva && !rs->BOF()) {
            gBaseDatos().CierraRecordset(rs);
            data::EjecutaVerificada(db, QStringLiteral("DELETE FROM MA_CUENTASADIC WHERE CODIGO = ")
                                            + data::TextoSQL(codigo));
            abrirAdicionales();
        }
        Nuevo = rs->BOF();
        Modifica = !Nuevo;
    });
    proc.step([&] {
        if (!tomado)
            return;
        HayError = true;
        CodigoRepetido = true;
        AvisoOperador(CodigoYaUtilizado());
        if (txtFields.exists(posicion))
            enfocar(txtFields(posicion));
        ui::ExitProcedure();
    });

    // Mode. A removal marks the row and ends here: no field is written and
    // no action is logged.
    bool quitar = false;
    proc.step([&] {
        if (Nuevo) {
            pendiente = true;
            rs->AddNew();
            pendiente = false;
            (*rs)["fechahora_grabacion"] = vb::Variant(QDateTime::currentDateTime());
        } else if (Modifica) {
            (*rs)["fechahora_modificacion"] = vb::Variant(QDate::currentDate());
        } else if (Baja) {
            quitar = true;
        }
    });
    proc.step([&] {
        if (quitar && !sucursal)
            grabarCuentaContable(codigo, tipoVista);
    });
    proc.step([&] {
        if (quitar && !sucursal)
            db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGO = ") + data::TextoSQL(codigo), rs,
                              db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    });
    proc.step([&] {
        if (!quitar)
            return;
        (*rs)["Dada_De_Baja"] = vb::Variant(true);
        pendiente = true;
        rs->Update();
        pendiente = false;
    });
    proc.step([&] {
        if (quitar)
            confirmar();
    });
    proc.step([&] {
        if (quitar && sucursal)
            NuevoRegistro(0);
    });
    proc.step([&] {
        if (quitar)
            AbrirTablaPrincipal(TablaActiva);
    });
    proc.step([&] {
        if (!quitar)
            return;
        NuevoRegistro(0);
        ui::ExitProcedure();
    });

    // The bound boxes, by their columns.
    for (int i : txtFields.indices()) {
        proc.step([&, i] {
            posicion = i;
            ui::TextBox& caja = txtFields(i);
            columna = caja.DataField();
            const QString campo = columna.trimmed();
            const QString texto = caja.Text();
            if (iguales(campo, QStringLiteral("CuentaPrincipal"))) {
                if (sucursal)
                    (*rs)["CuentaPrincipal"] = vb::Variant(cajaDe(txtFields, QStringLiteral("CuentaPrincipal")).Text());
            } else if (iguales(campo, QStringLiteral("Razon_Social"))) {
                if (sucursal)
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
                // No code: a blank coded number is not the code 0, which
                // its table does not hold.
                (*rs)[campo] = vb::Variant::null();
            } else {
                AsignarCampo(*rs, columna, texto);
            }
        });
    }
    proc.step([&] {
        if (!sucursal)
            return;
        (*rs)["sucursal"] = vb::Variant(vb::Val(TxtSucursal->Text()));
        (*rs)["Dada_De_Baja"] = vb::Variant(0);
    });
    for (int i : Chkfields.indices()) {
        proc.step([this, i] {
            const ui::CheckBox& marca = Chkfields(i);
            if (!iguales(marca.DataField(), QStringLiteral("BLOQUEO")))
                (*rs)[marca.DataField().trimmed()] = vb::Variant(std::abs(marca.Value()));
        });
    }
    proc.step([&] {
        ui::TextBox& clase = cajaDe(txtFields, QStringLiteral("Clase"));
        if (!clase.Text().trimmed().isEmpty())
            return;
        clase.setText(ClaseDefault);
        (*rs)["clase"] = vb::Variant(util.TextoANumero(clase.Text()));
    });
    // A supplier's discounts per purchase condition: every row of the grid
    // is written again.
    if (!pClientes) {
        for (int r = 1; r < MsFlexGrid1->Rows(); ++r) {
            proc.step([&, r] {
                const QString proveedor = util.NuloATexto((*rs)["Codigo"].Value()).trimmed();
                const QString condicion =
                    util.AjustarTexto(MsFlexGrid1->TextMatrix(r, 0).trimmed(), kAnchoCodigo);
                db.gCnn()->Execute(QStringLiteral("DELETE C_PROVEEDORES_CCOMPRA WHERE IDPROVEEDOR = ")
                                       + data::TextoSQL(proveedor) + QStringLiteral(" AND IDCOND_CPRA_VTA = ")
                                       + data::TextoSQL(condicion),
                                   nullptr, -1);
                // Each discount as a number with "." as its decimal point,
                // whatever the regional settings.
                QString valores;
                for (int k = 0; k < kDescuentos; ++k)
                    valores += QLatin1Char(',')
                               + vb::CStr(db.SQLValue(vb::Variant(MsFlexGrid1->TextMatrix(r, kPrimerDescuento + k)),
                                                      QStringLiteral("@")));
                db.gCnn()->Execute(QStringLiteral("INSERT INTO C_PROVEEDORES_CCOMPRA (IdProveedor,IdCond_Cpra_Vta,"
                                                  "PorDto1,PorDto2,PorDto3,PorDto4,PorDto5) VALUES (")
                                       + data::TextoSQL(proveedor) + QLatin1Char(',') + data::TextoSQL(condicion)
                                       + valores + QLatin1Char(')'),
                                   nullptr, -1);
            });
        }
    }
    // The custom fields, each into its "P_" column; an error names that
    // column. A field left empty stays empty, whatever its type: a blank
    // flag would otherwise be read as true and a blank number as 0.
    for (int r = 1; r < MSFlexGrid5->Rows(); ++r) {
        proc.step([&, r] {
            columna = QStringLiteral("P_") + MSFlexGrid5->TextMatrix(r, 0);
            const QString valor = MSFlexGrid5->TextMatrix(r, 1);
            if (valor.trimmed().isEmpty())
                (*rs)[columna] = vb::Variant::null();
            else
                AsignarCampo(*rs, columna, valor);
        });
    }
    // Past the custom fields an error names, as it focuses, the box the walk
    // over the bound boxes left.
    proc.step([&] {
        if (txtFields.exists(posicion))
            columna = txtFields(posicion).DataField();
    });
    proc.step([&] {
        if (!pClientes && sucursal)
            (*rs)["TipoVista"] = vb::Variant(tipoVista);
    });
    proc.step([&] {
        if (!Nuevo && !Modifica)
            return;
        pendiente = true;
        rs->Update();
        pendiente = false;
    });
    // The chart row goes in once the account's data has been taken, so that
    // a field refused on the way leaves no account without its data (which
    // the next save would refuse as a code already used).
    proc.step([&] {
        if (!sucursal)
            grabarCuentaContable(codigo, tipoVista);
    });
    proc.step([&] {
        if (!sucursal)
            data::EjecutaVerificada(db, QStringLiteral("Update MA_CUENTASADIC SET CodigoImputacion = ")
                                            + data::TextoSQL(txtImputacion->Text()) + QStringLiteral(" where codigo = ")
                                            + data::TextoSQL(txtFields(0).Text()));
    });
    proc.step([&] {
        if (util.TextoANumero(TxtSucursal->Text()).scaled == 0 && Nuevo)
            heredarGrupos(codigo);
    });
    proc.step([&] {
        RegistrarAccion(QString(), QString(), QStringLiteral("0"), Nuevo, Modifica, Baja,
                        codigo + QLatin1Char(' ') + txtFields(1).Text());
    });
    // The account is stored; a supplier's costs and prices are worked out
    // after it, each article on its own.
    proc.step(confirmar);
    proc.step([&] {
        if (!Modifica || pClientes)
            return;
        DescuentosProveedor datos;
        datos.Codigo = cajaDe(txtFields, QStringLiteral("CODIGO")).Text();
        datos.Dto1 = cajaDe(txtFields, QStringLiteral("dto1")).Text();
        datos.Dto2 = cajaDe(txtFields, QStringLiteral("Dto2")).Text();
        datos.Dto3 = cajaDe(txtFields, QStringLiteral("Dto3")).Text();
        datos.Dto1Anterior = Dto1Anterior;
        datos.Dto2Anterior = Dto2Anterior;
        datos.Dto3Anterior = Dto3Anterior;
        ActualizaCostosProveedor(datos);
    });
    const ui::ErrorSteps::Outcome resultado = proc.run();
    if (reintentado && !sinResolver && !resultado.left)
        HayError = false;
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
    auto texto = [this](const char* columna) {
        return vb::Variant(cajaDe(txtFields, QString::fromLatin1(columna)).Text());
    };
    auto moneda = [&] {
        return vb::Variant(util.AjustarTexto(QString::number(CmbMoneda->ListIndex() + 1).trimmed(), kAnchoCodigo));
    };
    try {
        if (cuenta->BOF()) {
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
            (*cuenta)["Descripcion"] = texto("Razon_Social");
            (*cuenta)["Manual"] = texto("Manual");
            (*cuenta)["CuentaPrincipal"] = texto("CuentaPrincipal");
            if (CmbMoneda->Visible())
                (*cuenta)["Moneda"] = moneda();
            (*cuenta)["TipoVista"] = vb::Variant(tipoVista);
        }
        // The optional code typed for a new account is kept as well; a blank
        // one is no code.
        (*cuenta)["CodigoOpcional"] = textoONulo(cajaDe(txtFields, QStringLiteral("CODIGOOPCIONAL")).Text());
        const ui::CheckBox& bloqueo = Chkfields(gUtilCampos().IndiceDataField(QStringLiteral("BLOQUEO"), Chkfields));
        (*cuenta)["BLOQUEO"] = vb::Variant(TextoBooleano(QString::number(bloqueo.Value())));
        (*cuenta)["Dada_De_Baja"] = vb::Variant(0);
        cuenta->Update();
    } catch (const vb::VbError&) {
        ui::ResumeNext([&cuenta] { cuenta->CancelUpdate(); });
        throw;
    }
    cuenta->Close();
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
