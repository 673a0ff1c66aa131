// The person windows' records: the field checks, the display of a found
// person with its company's data, the save and delete through the window's
// recordset, and the look-ups.

#include "forms/people/FormularioPersona.h"

#include "comun/Configuracion.h"
#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "data/SqlLiteral.h"
#include "lookup/ConsultaLike.h"
#include "lookup/ConsultaTabla.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/KeyCodes.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"

namespace {

constexpr int kTipoTexto = 8;
// The columns the company's frame shows, filled from the company.
constexpr const char* kColumnasMarco[] = {"DOMICILIO", "LOCALIDAD", "C_POSTAL", "PROVINCIA", "TELEFONO", "FAX"};

QString textoDe(const vb::Variant& valor)
{
    return valor.isEmpty() || valor.isNull() ? QString() : vb::CStr(valor);
}

// A blank box of a numeric column (a specialty code) is stored as Null, not
// as 0: a 0 would come back as a code that no catalogue row has, and the
// check of the next save would refuse the row.
bool esNumerica(const ui::TextBox& caja)
{
    const toolkit::ClaseColumna clase = toolkit::UtilCampos::Clase(caja);
    return clase == toolkit::ClaseColumna::Entero || clase == toolkit::ClaseColumna::Decimal;
}

int trampa(const vb::VbError& e, const QString& rutina)
{
    return gUtil().DialogoError(e, std::nullopt, rutina);
}

} // namespace

// ---- Checks ----------------------------------------------------------------------------

void FormularioPersona::CampoValida(int /*Index*/, ui::TextBox& Texto)
{
    Campo_valida(Texto);
}

bool FormularioPersona::ValidarCampos()
{
    HayError = false;
    Grabando = true;
    for (int i : txtFields.indices()) {
        Campo_valida(txtFields(i));
        if (HayError)
            break;
    }
    Grabando = false;
    return !HayError;
}

void FormularioPersona::Campo_valida(ui::TextBox& caja)
{
    QString Valor;
    QString columna;
    QString mensaje;
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("Campo_valida")); });
    proc.step([&] {
        HayError = false;
        Valor = caja.Text().trimmed();
        columna = caja.DataField().trimmed();
    });
    proc.step([&] {
        if (iguales(columna, QStringLiteral("NOMBRE_Y_APELLIDO")))
            validarNombre(Valor, caja);
        else if (iguales(columna, QStringLiteral("PROVINCIA")))
            validarProvincia(Valor, mensaje);
        else if (iguales(columna, QStringLiteral("CuentaRel")))
            validarEmpresa(Valor, mensaje);
        else
            validarColumna(columna, Valor, caja, mensaje);
    });
    proc.step([&] {
        if (!HayError)
            return;
        AvisoOperador(mensaje);
        mensaje.clear();
        // A box of the disabled frame cannot take the focus back; it stays
        // where it was.
        enfocar(caja);
    });
    proc.run();
}

void FormularioPersona::validarNombre(const QString& Valor, ui::TextBox& caja)
{
    // An empty name passes: nothing is searched and nothing changes.
    if (Valor.isEmpty())
        return;
    const bool existe = gBaseDatos().ExisteEnTabla(TablaActiva, Valor, QStringLiteral("NOMBRE_Y_APELLIDO"), &rs,
                                                   kTipoTexto, QString(), false);
    if (existe)
        Baja = false;
    aplicarClave(existe);
    caja.setText(Valor);
}

void FormularioPersona::validarProvincia(const QString& Valor, QString& mensaje)
{
    if (Valor.isEmpty())
        return;
    const QString codigo = gUtil().AjustarTexto(Valor, 4);
    const QString tabla = QStringLiteral("TA_ESTADOS");
    if (gBaseDatos().ExisteEnTabla(tabla, codigo, QStringLiteral("CODIGO"), nullptr, kTipoTexto, QString(), true)) {
        lblDetalle(0).setCaption(textoDe(gBaseDatos().DatosTabla(
            tabla, codigo, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), kTipoTexto, QString(), true)));
    } else {
        lblDetalle(0).setCaption(QStringLiteral("..."));
        HayError = true;
        mensaje = QStringLiteral("El valor ingresado es incorrecto");
    }
}

void FormularioPersona::validarEmpresa(const QString& Valor, QString& mensaje)
{
    EtiquetaEmpresa().setCaption(QStringLiteral("..."));
    if (Valor.isEmpty())
        return;
    ado::RecordsetPtr propio;
    const bool existe = gBaseDatos().ExisteEnTabla(QStringLiteral("VT_CLIENTES"), Valor, QStringLiteral("CODIGO"),
                                                   &propio, kTipoTexto, QString(), true);
    if (existe)
        EtiquetaEmpresa().setCaption(gUtil().NuloATexto((*propio)["razon_social"]));
    gBaseDatos().CierraRecordset(propio);
    if (!existe) {
        HayError = true;
        mensaje = MensajeEmpresa();
        return;
    }
    EmpresaValidada();
}

bool FormularioPersona::validarColumna(const QString& /*columna*/, const QString& /*valor*/, ui::TextBox& /*caja*/,
                                       QString& /*mensaje*/)
{
    return false;
}

// ---- Show ---------------------------------------------------------------------------------

void FormularioPersona::MostrarRegistro()
{
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("Form_Load")); });
    proc.step([this] {
        Modifica = true;
        gUtilCampos().LlenarCampos(txtFields, *rs);
    });
    // The record as read, before the company's data fill its frame: a
    // company's address shown there is then saved as the row's copy of it.
    // Without a company the emptied frame is no change of the user's: those
    // boxes are taken as shown, so the stored copy stays.
    proc.step([this] { FormularioEdicion::tomarMostrado(); });
    proc.step([this] {
        if (!CargarDatosEmpresa())
            tomarMarcoVacio();
    });
    pasosMostrar(proc);
    proc.run();
}

void FormularioPersona::pasosMostrar(ui::ErrorSteps& /*proc*/) { }

void FormularioPersona::tomarMarcoVacio()
{
    for (const char* columna : kColumnasMarco)
        for (int i : txtFields.indices())
            if (iguales(txtFields(i).DataField(), QString::fromLatin1(columna)))
                mostrado_.Control(nombreCaja(i), txtFields(i).Text(), txtFields(i).DataField());
}

bool FormularioPersona::CargarDatosEmpresa()
{
    const ui::TextBox* empresa = cajaDe(QStringLiteral("CUENTAREL"));
    const QString codigo = empresa != nullptr ? empresa->Text() : QString();
    ado::RecordsetPtr datos;
    gBaseDatos().AbrirRecordset(QStringLiteral("SELECT * FROM VT_CLIENTES WHERE CODIGO=") + data::TextoSQL(codigo),
                                datos, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    auto poner = [this](const QString& columna, const QString& texto) {
        if (ui::TextBox* caja = cajaDe(columna))
            caja->setText(texto);
    };
    const toolkit::Util& u = gUtil();
    const bool hay = datos && datos->State() != ado::adStateClosed && !datos->BOF() && !datos->EOF_();
    if (!hay) {
        poner(QStringLiteral("DOMICILIO"), QString());
        poner(QStringLiteral("LOCALIDAD"), QString());
        poner(QStringLiteral("C_POSTAL"), QString());
        poner(QStringLiteral("PROVINCIA"), QString());
        lblDetalle(0).setCaption(QStringLiteral("..."));
        poner(QStringLiteral("TELEFONO"), QString());
        poner(QStringLiteral("FAX"), QString());
    } else {
        const ado::Recordset& r = *datos;
        poner(QStringLiteral("DOMICILIO"), u.NuloATexto(r["CALLE"]) + QLatin1Char(' ') + u.NuloATexto(r["Numero"]));
        poner(QStringLiteral("LOCALIDAD"), u.NuloATexto(r["Localidad"]));
        poner(QStringLiteral("C_POSTAL"), u.NuloATexto(r["CPostal"]).trimmed());
        poner(QStringLiteral("PROVINCIA"), u.NuloATexto(r["Provincia"]).trimmed());
        lblDetalle(0).setCaption(textoDe(gBaseDatos().DatosTabla(
            QStringLiteral("TA_ESTADOS"), u.NuloATexto(r["Provincia"]), QStringLiteral("DESCRIPCION"),
            QStringLiteral("CODIGO"), kTipoTexto, QString(), true)));
        poner(QStringLiteral("TELEFONO"), u.NuloATexto(r["Telefono"]).trimmed());
        poner(QStringLiteral("FAX"), u.NuloATexto(r["Fax"]).trimmed());
    }
    gBaseDatos().CierraRecordset(datos);
    return hay;
}

// ---- Save and delete -------------------------------------------------------------------------

void FormularioPersona::GrabarRegistro()
{
    QString Campo;
    int indiceCaja = txtFields.LBound();
    bool pendiente = false;
    // An add or update the database refused: the window keeps what the user
    // typed (HayError) unless a retry then succeeded.
    bool rechazada = false;
    if (!(Baja && !Modifica) && !sinCambiosAjenos())
        return;
    ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) {
        gUtil().RestablecerEstado(0);
        int respuesta = ui::ErrLeave;
        if (pendiente) {
            // Retry runs the refused add or update again with the values
            // typed (after a lock wait it then goes through); any other
            // answer drops the edit.
            pendiente = false;
            rechazada = true;
            respuesta = gUtil().DialogoError(e);
            if (respuesta != ui::ErrRetry)
                ui::ResumeNext([this] { rs->CancelUpdate(); });
        } else {
            HayError = true;
            respuesta = ErrorGrabacion(e, Campo);
        }
        if (respuesta != ui::ErrLeave && respuesta != ui::ErrRetry && respuesta != ui::ErrNext) {
            if (txtFields.exists(indiceCaja))
                enfocar(txtFields(indiceCaja));
            respuesta = ui::ErrLeave;
        }
        return respuesta;
    });
    proc.step([&] {
        if (!rs)
            throw vb::VbError(vb::err::ObjectRequired, QStringLiteral("Object required"));
        if (Nuevo) {
            pendiente = true;
            rs->AddNew();
            pendiente = false;
        } else if (Baja && !Modifica) {
            Campo = txtFields(indiceCaja).DataField();
            rs->Delete();
            Inicializa();
            ui::ExitProcedure();
        }
    });
    for (int i : txtFields.indices()) {
        proc.step([&, i] {
            // A stored record gets only what the user changed.
            if (!Nuevo && !cajaCambiada(i))
                return;
            indiceCaja = i;
            Campo = txtFields(i).DataField();
            const ui::TextBox& caja = txtFields(i);
            if (esNumerica(caja) && caja.Text().trimmed().isEmpty())
                (*rs)[Campo].setValue(vb::Variant::null());
            else
                AsignarCampo(*rs, Campo, caja.Text());
        });
    }
    proc.step([&] {
        if (Nuevo || Modifica) {
            // A retry after a refused update that was dropped finds no edit:
            // it writes nothing, and the save still counts as refused.
            const bool hayEdicion = rs->EditMode() != ado::adEditNone;
            pendiente = true;
            rs->Update();
            pendiente = false;
            if (hayEdicion)
                rechazada = false;
        }
    });
    proc.run();
    if (rechazada)
        HayError = true;
}

// ---- Look-ups ------------------------------------------------------------------------------------

void FormularioPersona::Consultar()
{
    if (!txtFields.exists(IndiceCampo))
        return;
    ui::TextBox& caja = txtFields(IndiceCampo);
    ControlActivo = &caja;
    const QString tag = caja.Tag().trimmed();
    if (iguales(tag, QStringLiteral("VT_CLIENTES"))) {
        consultarEmpresa(caja);
        return;
    }
    if (consultarTag(tag, caja))
        return;
    // A box without look-up: nothing to look up, the box stays as it is.
    if (tag.isEmpty())
        return;
    // Any other table: the catalogue look-up, which reports no value here.
    QString tabla = tag;
    QString descripcion;
    QString clave;
    QString tercera;
    ConsultaTabla(tabla, descripcion, clave, tercera);
    gBaseDatos().QConsulta();
}

bool FormularioPersona::consultarTag(const QString& /*tag*/, ui::TextBox& /*caja*/)
{
    return false;
}

void FormularioPersona::enterEn(int indice)
{
    int enter = ui::vbKeyReturn;
    txtFields_KeyDown(indice, enter, 0);
}

void FormularioPersona::consultarLista(ui::TextBox& caja, const QString& campo, const QString& sql, bool conColeccion,
                                       bool recortar)
{
    const int indice = caja.Index();
    Lib_ClsCons3& consulta = gConsulta();
    consulta.CampoDevuelto = campo;
    consulta.ConsultaSearch(sql, conColeccion ? consulta.CmpsDevueltos : lookup::Coleccion());
    const QString valor = textoDe(consulta.ValorDevuelto);
    if (valor.isEmpty())
        return;
    caja.setText(recortar ? valor.trimmed() : valor);
    enterEn(indice);
}

void FormularioPersona::consultarEmpresa(ui::TextBox& caja)
{
    const int indice = caja.Index();
    Lib_ClsCons3& consulta = gConsulta();
    consulta.CampoDevuelto = QStringLiteral("CODIGO");
    if (CfgSi(QStringLiteral("UsaConsultaLIKE"))) {
        QString tabla = QStringLiteral("VT_CLIENTES");
        QString texto = ControlActivo ? ControlActivo->Text() : QString();
        QString elegido;
        SubConsultaLike(tabla, texto, elegido);
    } else {
        consulta.ConsultaSearch(QStringLiteral("VT_CLIENTES"), consulta.CmpsDevueltos);
    }
    const QString valor = textoDe(consulta.ValorDevuelto);
    if (valor.isEmpty())
        return;
    caja.setText(valor);
    enterEn(indice);
}
