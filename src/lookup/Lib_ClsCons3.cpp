/*
 * Runs one look-up from start to end. ConsultaSearch chooses the statement text: a whole SELECT, a
 * record of the mask file, or a statement built from the table's own fields. It keeps that text in
 * ultimaConsulta_, fills a tree or list dialog from the service's settings, shows it modally and
 * copies ValorDevuelto, Valores and Cantidades back. After each look-up it clears Checks,
 * CampoDevuelto and the returned-column list, so a caller sets them again before every call. The
 * option helpers reuse the list dialog with no statement and fill its rows themselves, and
 * gConsulta holds the single instance.
 */
#include "lookup/Lib_ClsCons3.h"

#include "data/DB_Dll.h"
#include "lookup/ConstruccionConsulta.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/Texto.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/ListView.h"
#include "platform/variant/Conversions.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <memory>

namespace {

// Each stock-level setting holds the colour text that the list dialog paints an article row with.
// A missing or empty setting becomes the number 0, and any other text is kept as it is.
vb::Variant nivelStock(const QString& clave)
{
    const QString texto = lookup::Cfg(clave);
    return texto.isEmpty() ? vb::Variant(0) : vb::Variant(texto);
}

// The fields of a bare table or view, in table order (none when it cannot be read).
QStringList camposDeTabla(const QString& tabla)
{
    QStringList nombres;
    DB_Dll& db = gBaseDatos();
    ado::RecordsetPtr rs;
    // "top 1" keeps the read to at most one row, because only the field names are wanted.
    QString sentencia = QStringLiteral("select top 1 * from ") + tabla;
    // The open, the read and the close each run in their own ResumeNext. A failed open leaves rs
    // empty or closed, so the read step returns no names, and the close still runs.
    ui::ResumeNext(
        [&] { db.AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); });
    ui::ResumeNext([&] {
        if (!rs || rs->State() != ado::adStateOpen)
            return;
        const ado::Fields campos = rs->fields();
        for (int i = 0; i < campos.Count(); ++i)
            nombres << campos.Item(i).Name();
    });
    ui::ResumeNext([&] {
        if (rs)
            db.CierraRecordset(rs);
    });
    return nombres;
}

} // namespace

// The settings are read once, here. Changes made to the configuration later are not seen by this
// instance.
Lib_ClsCons3::Lib_ClsCons3()
{
    CmpsDevueltos = lookup::nuevaColeccion();
    Valores = lookup::nuevaColeccion();
    MuestraStock = lookup::Cfg(QStringLiteral("MostrarStockenConsultas"));
    StkNivel1 = nivelStock(QStringLiteral("Stk_Nivel1"));
    StkNivel2 = nivelStock(QStringLiteral("Stk_Nivel2"));
    StkNivel3 = nivelStock(QStringLiteral("Stk_Nivel3"));
    StkNivel4 = nivelStock(QStringLiteral("Stk_Nivel4"));
    usaConsultaLike_ = lookup::esSi(lookup::Cfg(QStringLiteral("UsaConsultaLike")));
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

// The search column and WHERE are locals here, so whatever the long form writes back to them is
// dropped.
void Lib_ClsCons3::ConsultaSearch(const QString& SQL, lookup::Coleccion Cmps, const QString& Clave)
{
    QString campoBusqueda;
    QString where;
    ConsultaSearch(SQL, std::move(Cmps), Clave, campoBusqueda, where, {}, false, {});
}

void Lib_ClsCons3::ConsultaSearch(const QString& SQL, lookup::Coleccion Cmps, const QString& Clave,
                                  QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional,
                                  bool TreeView, const QString& ValoresDefault)
{
    // It is cleared first, so a look-up that stops at the "configure" notice leaves
    // ultimaConsulta() empty.
    ultimaConsulta_.clear();
    QString consulta = SQL;
    Where = lookup::envolverWhere(Where);
    // The TopConsArt setting caps the rows of the statements built on the mask and fields roads. A
    // whole SELECT goes through consultaDeSentencia without this cap.
    const long filas = lookup::filasTope(lookup::Cfg(QStringLiteral("TopConsArt")));

    // A SentenciaOpcional that is given replaces the statement outright. Otherwise the statement
    // is built from the table's field list, and CampoBusqueda is written back with the chosen
    // column.
    auto caminoCampos = [&] {
        if (!SentenciaOpcional.isEmpty()) {
            consulta = SentenciaOpcional;
            return;
        }
        consulta = lookup::consultaDeCampos(camposDeTabla(SQL), SQL, CampoBusqueda, filas);
    };

    // Text that contains SELECT is taken as the statement. Otherwise, with masks on, a record of
    // the mask file named by SQL wins, and with no record, or with masks off, the fields road
    // runs.
    if (lookup::contiene(consulta, QStringLiteral("SELECT"))) {
        consulta = lookup::consultaDeSentencia(consulta);
    } else if (gUsarMascarasConsultas) {
        if (lookup::existeArchivo(gRutaMascaraConsultas)) {
            std::optional<lookup::MascaraConsulta> registro;
            // An unreadable mask file counts as one without a record for the name.
            ui::ResumeNext([&] { registro = lookup::buscarMascara(gRutaMascaraConsultas, SQL); });
            if (registro) {
                mascara_ = *registro;
                const lookup::ConsultaMascara r = lookup::consultaDeMascara(mascara_, CampoBusqueda, Where, filas);
                // An unconfigured record stops the look-up with a notice. No dialog opens, and
                // ValorDevuelto keeps the value of the previous look-up.
                if (r.estado == lookup::ConsultaMascara::Estado::SinConfigurar) {
                    ui::MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"),
                               ui::vbInformation + ui::vbOKOnly, QStringLiteral("Aviso al operador"));
                    return;
                }
                consulta = r.sql;
            } else {
                caminoCampos();
            }
        }
    } else {
        caminoCampos();
    }
    ultimaConsulta_ = consulta;

    // The tree dialog gets only the statement, the returned field and the check mode. Its Valores
    // replaces the service's, while Cantidades keeps the value it had.
    if (TreeView) {
        auto arbol = std::make_unique<Lib_FrmCons3Tree>();
        arbol->SQL = consulta;
        arbol->CampoDevuelto = CampoDevuelto;
        arbol->CheckBoxes = Checks;
        Valores.reset();
        arbol->Form_Load();
        ui::ShowModal(*arbol);
        ValorDevuelto = arbol->ValorDevuelto;
        Valores = arbol->Valores;
        Checks = false;
        CampoDevuelto.clear();
        if (Cmps)
            Cmps->clear();
        arbol->Form_Unload();
        return;
    }

    auto lista = std::make_unique<Lib_FrmCons3>();
    lista->StkNivel1 = StkNivel1;
    lista->StkNivel2 = StkNivel2;
    lista->StkNivel3 = StkNivel3;
    lista->StkNivel4 = StkNivel4;
    lista->MuestraStock = MuestraStock;
    lista->CfgUsaConsultaLIKE = usaConsultaLike_;
    // The dialog sorts its rows itself only when the statement carries no ORDER BY, so an order
    // set by the database is kept.
    lista->OrdenarPorLwv = !lookup::contiene(consulta, QStringLiteral("ORDER BY"));
    lista->FiltroInicial = Clave;
    lista->CampoBusqueda = CampoBusqueda;
    lista->SQL = consulta;
    lista->gConnString = gConnString;
    lista->CampoDevuelto = CampoDevuelto;
    lista->CheckBoxes = Checks;
    lista->UsaCantidades = UsaCantidades;
    lista->ValoresDefault = ValoresDefault;
    // Both collections are emptied on the service and on the dialog. Form_Load builds fresh ones,
    // and the dialog's are copied back after it closes.
    Valores.reset();
    Cantidades.reset();
    // On Accept the dialog appends one value to Valores for each name in this list, in the list's
    // order. Cancel drops the dialog's handle to it.
    lista->CmpsDevueltos = Cmps;
    lista->Valores.reset();
    lista->Cantidades.reset();
    // The hook runs after every variable is set and before Form_Load, so it can change anything
    // Form_Load reads, such as SQL, GrabarCfg or rutaAnchos.
    if (alPrepararLista)
        alPrepararLista(*lista);
    lista->Form_Load();
    ui::ShowModal(*lista);
    Checks = false;
    Valores = lista->Valores;
    Cantidades = lista->Cantidades;
    ValorDevuelto = lista->ValorDevuelto;
    lista->CampoDevuelto.clear();

    CampoDevuelto.clear();
    // The returned-column list is emptied after the look-up, so a caller passes it again for each
    // call.
    if (Cmps)
        Cmps->clear();
    lista->Valores.reset();
    lista->Cantidades.reset();
    // Form_Unload saves the column widths when the hook set GrabarCfg.
    lista->Form_Unload();
}

namespace {

// The option list in the list dialog, shared by the check list and the menu.
QString opciones(Lib_FrmCons3& dlg, const QString& Titulo, const QStringList& Opc, bool marcas)
{
    // Form_Load runs on a fresh dialog whose SQL is empty. It therefore only makes new collections
    // and prepares the form, with no database read.
    dlg.Form_Load();
    dlg.setWindowTitle(Titulo);
    dlg.CmdNueva()->hide();
    dlg.OrdenarPorLwv = true;
    dlg.SQL.clear();
    dlg.gConnString.clear();
    dlg.CampoDevuelto = Titulo;
    dlg.CheckBoxes = marcas;
    QTreeWidget* lista = dlg.ListView1();
    // There is a single column, so the first search box is stretched to the width of the whole
    // list.
    dlg.CmbSearch(0)->resize(lista->width(), dlg.CmbSearch(0)->height());
    lista->setColumnCount(1);
    lista->setHeaderLabels({Titulo});
    lista->header()->resizeSection(0, lista->width());
    int largo = static_cast<int>(Titulo.size());
    // Rows are added only when there are at least two options, so a single option leaves the list
    // empty.
    if (Opc.size() > 1) {
        for (const QString& opcion : Opc) {
            auto* fila = new QTreeWidgetItem(lista);
            if (marcas) {
                // In check mode the first character is the tick flag: it is cut from the shown
                // text and sets the tick.
                fila->setText(0, opcion.mid(1));
                fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
                fila->setCheckState(0, opcion.startsWith(QLatin1Char('1')) ? Qt::Checked : Qt::Unchecked);
            } else {
                fila->setText(0, opcion);
            }
        }
    }
    for (const QString& opcion : Opc)
        largo = std::max(largo, static_cast<int>(opcion.size()));
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const double anchoPantalla = pantalla ? pantalla->availableGeometry().width() * 15.0 : 19200;
    // The width follows the longest text at 120 twips a letter, capped at the screen's width in
    // twips. For example, a 30-letter option gives 3600 twips, which is 240 pixels.
    double ancho = largo * 120.0;
    if (ancho >= anchoPantalla)
        ancho = anchoPantalla;
    dlg.resize(static_cast<int>(ancho / 15.0), dlg.height());
    dlg.update();
    ui::ShowModal(dlg);
    return {};
}

} // namespace

// The ticked texts come back through the dialog's Valores, which its Accept fills from the single
// column named by the title.
QString Lib_ClsCons3::CheckOpciones(const QString& Titulo, const lookup::Coleccion& Cmps, const QStringList& Opc)
{
    (void)Cmps;
    ui::ResumeNext([&] {
        auto dlg = std::make_unique<Lib_FrmCons3>();
        opciones(*dlg, Titulo, Opc, true);
        Valores = dlg->Valores;
        dlg->Form_Unload();
    });
    return {};
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc)
{
    QString elegida;
    ui::ResumeNext([&] {
        auto dlg = std::make_unique<Lib_FrmCons3>();
        opciones(*dlg, Titulo, Opc, false);
        // Accept takes the framed row's text from the column whose header is the title, because
        // CampoDevuelto was set to Titulo. Cancel leaves empty text, so "" is returned.
        elegida = dlg->ValorDevuelto.isEmpty() ? QString() : vb::CStr(dlg->ValorDevuelto);
        dlg->Form_Unload();
    });
    return elegida;
}

// The static is built on the first call and lives until the program exits.
Lib_ClsCons3& gConsulta()
{
    static std::unique_ptr<Lib_ClsCons3> servicio;
    if (!servicio)
        servicio = std::make_unique<Lib_ClsCons3>();
    return *servicio;
}
