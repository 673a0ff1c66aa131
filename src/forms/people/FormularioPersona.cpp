#include "forms/people/FormularioPersona.h"

#include "app/comun/Configuracion.h"
#include "app/comun/EstadoEjecucion.h"
#include "data/DB_Dll.h"
#include "data/GrabacionRegistros.h"
#include "data/SqlLiteral.h"
#include "forms/common/Planilla.h"
#include "lookup/ConsultaLike.h"
#include "lookup/ConsultaTabla.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TabStrip.h"
#include "platform/variant/Conversions.h"
#include "toolkit/Globales.h"
#include "toolkit/UtilCampos.h"
#include "toolkit/UtilKor.h"

namespace {

constexpr int kTipoTexto = 8;
constexpr long kFondoNormal = 0xFFFFFF;
constexpr long kLetraNormal = 0;
constexpr int kAltoCaja = 315;
constexpr int kAltoRotulo = 255;
constexpr int kOrdenContenedores = 40;

bool iguales(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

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

FormularioPersona::FormularioPersona(const QString& nombre, int anchoTwips, int altoTwips, const QString& tabla)
    : FormularioEdicion(nombre, anchoTwips, altoTwips, tabla, QStringLiteral("Nombre_y_Apellido"))
{
}

bool FormularioPersona::esColumna(const ui::TextBox& caja, const QString& columna)
{
    return iguales(caja.DataField(), columna);
}

ui::TextBox* FormularioPersona::cajaDe(const QString& columna) const
{
    const int i = gUtilCampos().IndiceDataField(columna, txtFields);
    return i < 0 ? nullptr : &txtFields(i);
}

// ---- Building --------------------------------------------------------------------

ui::TextBox& FormularioPersona::crearCaja(QWidget* padre, int indice, const QString& campo, const QString& tag, int x,
                                          int y, int ancho, int orden, bool multilinea)
{
    auto* caja = new ui::TextBox(padre, multilinea);
    caja->setDataField(campo);
    caja->setTag(tag);
    caja->Move(x, y, ancho, multilinea ? -1 : kAltoCaja);
    caja->setTabIndex(orden);
    return txtFields.add(caja, indice);
}

ui::Label& FormularioPersona::crearRotulo(QWidget* padre, int indice, const QString& caption, int x, int y, int ancho)
{
    auto* rotulo = new ui::Label(padre, caption);
    rotulo->Move(x, y + 30, ancho, kAltoRotulo);
    return lblLabels.add(rotulo, indice);
}

ui::Label& FormularioPersona::crearDetalle(QWidget* padre, int indice, int x, int y, int ancho)
{
    auto* detalle = new ui::Label(padre, QStringLiteral("..."));
    detalle->setBorderStyle(1);
    detalle->Move(x, y, ancho, kAltoCaja);
    return lblDetalle.add(detalle, indice);
}

void FormularioPersona::crearPestanas(int x, int y, int ancho, int alto)
{
    SSTab1 = new ui::TabStrip(this, 2);
    SSTab1->setName(QStringLiteral("SSTab1"));
    SSTab1->setTabCaption(0, QStringLiteral("Datos &Generales"));
    SSTab1->setTabCaption(1, QStringLiteral("&Observaciones"));
    SSTab1->Move(x, y, ancho, alto);
    SSTab1->setTabIndex(kOrdenContenedores);
}

void FormularioPersona::crearMarcoEmpresa(int x, int y, int ancho, int alto)
{
    Frame1 = new ui::Frame(SSTab1->Page(0), QStringLiteral(" Empresa "));
    Frame1->setName(QStringLiteral("Frame1"));
    Frame1->Move(x, y, ancho, alto);
    Frame1->setTabIndex(kOrdenContenedores + 1);
    // Its boxes only show the company's data: the frame takes no input.
    Frame1->setEnabled(false);
}

// ---- Load and unload ------------------------------------------------------------

void FormularioPersona::Form_Load()
{
    // The name check opens rs with these types, updatable.
    rs = ado::Recordset::create();
    rs->setLockType(ado::adLockOptimistic);
    rs->setCursorType(ado::adOpenDynamic);
    gUtil().PrepararFormulario(*this);
    try {
        gUtilCampos().PrepararCampos(txtFields, Tabla(), gBaseDatos().gConnString);
        Inicializa();
    } catch (const vb::VbError& e) {
        trampa(e, QStringLiteral("Form_Load"));
    }
}

void FormularioPersona::Form_Unload(int& /*Cancel*/)
{
    ui::ErrorSteps proc([](const vb::VbError& e, std::size_t) { return trampa(e, QStringLiteral("Form_Unload")); });
    proc.step([this] {
        if (rs && rs->State() != ado::adStateClosed)
            rs->Close();
    });
    proc.atExit([this] { rs.reset(); });
    proc.run();
}

// ---- Reset -------------------------------------------------------------------------

void FormularioPersona::Inicializa()
{
    Nuevo = false;
    Modifica = false;
    Baja = false;
    HayError = false;
    TablaActiva = Tabla();
    gUtilCampos().LimpiarCampos(*this);
    alInicializar();
    DetalleOn(false);
    InicializaDetalle();
    // The labels describe the boxes just cleared: none of them describes
    // anything now.
    for (int i : lblDetalle.indices())
        lblDetalle(i).setCaption(QStringLiteral("..."));
}

void FormularioPersona::InicializaDetalle()
{
    gUtilCampos().LimpiarCampos(*this, 1);
}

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
    if (existe) {
        Modifica = true;
        Nuevo = false;
        Baja = false;
        if (!Grabando)
            MostrarRegistro();
    } else {
        if (!Grabando)
            InicializaDetalle();
        Nuevo = true;
        Modifica = false;
    }
    caja.setText(Valor);
    DetalleOn(true);
}

void FormularioPersona::validarProvincia(const QString& Valor, QString& mensaje)
{
    if (Valor.isEmpty())
        return;
    const QString codigo = gUtil().AjustarTexto(Valor, 4);
    const QString tabla = QStringLiteral("TA_ESTADOS");
    if (gBaseDatos().ExisteEnTabla(tabla, codigo, QStringLiteral("CODIGO"), nullptr, kTipoTexto, QString(), true)) {
        lblDetalle(0).setCaption(textoDe(gBaseDatos().DatosTabla(tabla, codigo, QStringLiteral("DESCRIPCION"),
                                                                 QStringLiteral("CODIGO"), kTipoTexto, QString(),
                                                                 true)));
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
    proc.step([this] { CargarDatosEmpresa(); });
    pasosMostrar(proc);
    proc.run();
}

void FormularioPersona::pasosMostrar(ui::ErrorSteps& /*proc*/) {}

void FormularioPersona::CargarDatosEmpresa()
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
    if (!datos || datos->State() == ado::adStateClosed || datos->BOF() || datos->EOF_()) {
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
        lblDetalle(0).setCaption(textoDe(gBaseDatos().DatosTabla(QStringLiteral("TA_ESTADOS"),
                                                                 u.NuloATexto(r["Provincia"]),
                                                                 QStringLiteral("DESCRIPCION"),
                                                                 QStringLiteral("CODIGO"), kTipoTexto, QString(),
                                                                 true)));
        poner(QStringLiteral("TELEFONO"), u.NuloATexto(r["Telefono"]).trimmed());
        poner(QStringLiteral("FAX"), u.NuloATexto(r["Fax"]).trimmed());
    }
    gBaseDatos().CierraRecordset(datos);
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
    ui::ErrorSteps proc([&](const vb::VbError& e, std::size_t) {
        gUtil().RestablecerEstado(0);
        int respuesta = ui::ErrLeave;
        if (pendiente) {
            pendiente = false;
            rechazada = true;
            ui::ResumeNext([this] { rs->CancelUpdate(); });
            respuesta = gUtil().DialogoError(e);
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
            pendiente = true;
            rs->Update();
            pendiente = false;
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

void FormularioPersona::consultarLista(ui::TextBox& caja, const QString& campo, const QString& sql,
                                       bool conColeccion, bool recortar)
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

// ---- Box events -------------------------------------------------------------------------------------

void FormularioPersona::txtFields_GotFocus(int Index)
{
    IndiceCampo = static_cast<std::int16_t>(Index);
    ui::TextBox& caja = txtFields(Index);
    if (UtilKor1 != nullptr)
        UtilKor1->setConsultaHabilitada(!caja.Tag().trimmed().isEmpty());
    caja.setBackColor(CFondo);
    caja.setForeColor(CLetra);
}

void FormularioPersona::txtFields_LostFocus(int Index)
{
    ui::TextBox& caja = txtFields(Index);
    caja.setBackColor(kFondoNormal);
    caja.setForeColor(kLetraNormal);
}

void FormularioPersona::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/)
{
    ui::TextBox& caja = txtFields(Index);
    if (!gUtilCampos().EsTeclaAceptar(KeyCode))
        return;
    Campo_valida(caja);
    if (!HayError && !esColumna(caja, QStringLiteral("Observaciones")))
        gUtilCampos().SiguienteCampo(ui::vbKeyReturn, *this);
}

void FormularioPersona::txtFields_KeyPress(int Index, int& KeyAscii)
{
    ui::TextBox& caja = txtFields(Index);
    if (!esColumna(caja, QStringLiteral("Observaciones")))
        gUtilCampos().FiltrarTecla(caja, KeyAscii);
    if (KeyAscii == ui::vbKeyReturn)
        KeyAscii = 0;
}

void FormularioPersona::txtFields_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/)
{
    IndiceCampo = static_cast<std::int16_t>(Index);
    if (Button != ui::vbRightButton)
        return;
    try {
        Consultar();
    } catch (const vb::VbError& e) {
        gUtil().DialogoError(e);
    }
}

// ---- Commands -------------------------------------------------------------------------------------------

void FormularioPersona::focoEnNombre()
{
    enfocar(txtFields(0));
}

void FormularioPersona::UtilKor1_Comando(const QString& comando)
{
    const QString c = comando.toUpper();
    try {
        if (c == QLatin1String("NUEVO")) {
            Inicializa();
            Nuevo = true;
            Baja = false;
            Modifica = false;
            focoEnNombre();
        } else if (c == QLatin1String("BORRAR")) {
            if (!hayRegistroParaBorrar())
                return;
            if (ui::MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                           ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, QStringLiteral("Atención!"))
                != ui::vbYes)
                return;
            Nuevo = false;
            Baja = true;
            Modifica = false;
            GrabarRegistro();
        } else if (c == QLatin1String("GRABAR")) {
            // A row without its name would be written to whatever row the
            // recordset last stood on: the name is asked for first.
            if (txtFields(0).Text().trimmed().isEmpty()) {
                HayError = true;
                AvisoOperador(QStringLiteral("Debe informar el Nombre y Apellido!"));
                focoEnNombre();
                return;
            }
            if (!ValidarCampos())
                return;
            GrabarRegistro();
            if (HayError)
                return;
            Inicializa();
            focoEnNombre();
        } else if (c == QLatin1String("PLANILLA")) {
            MostrarPlanilla(SentenciaPlanilla(), ClavePlanilla());
        } else if (c == QLatin1String("CONSULTAR")) {
            Consultar();
        } else if (c == QLatin1String("CERRAR")) {
            Unload();
        } else if (c == QLatin1String("CANCELAR")) {
            Inicializa();
            focoEnNombre();
        }
        // "REPORTE" and any other text: nothing.
    } catch (const vb::VbError& e) {
        Grabando = false;
        // A focus the box refuses (error 5) is passed over silently.
        if (e.Number() != vb::err::InvalidProcedureCall)
            trampa(e, QStringLiteral("Form_Load"));
    }
}
