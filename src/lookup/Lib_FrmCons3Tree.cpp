/*
 * Shows the rows of a look-up query as a tree of code and description nodes, lets the user frame
 * one node or tick several, and hands the choice back through ValorDevuelto or Valores before
 * hiding. Form_Load keeps the query text in sqlBase_ and runs ArmarTreeVAutomatico, which reads
 * the rows, gets the node layout from lookup::armarArbol and creates the items. F5 in the search
 * box rewrites SQL through lookup::filtrarArbol and loads again. Typing in the box frames the
 * first matching node, and Enter in the box or the tree accepts. The copiando_ flag is raised
 * while the code itself changes check marks, so the itemChanged handler does not spread those
 * marks.
 */
#include "lookup/Lib_FrmCons3Tree.h"

#include "platform/ui/WindowPlace.h"

#include "data/DB_Dll.h"
#include "lookup/ArbolCodigos.h"
#include "lookup/FiltroConsulta.h"
#include "lookup/Texto.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TreeView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Item data role that holds each node's key apart from its display text; claveNodo and nodo read
// it back.
constexpr int kRolClave = Qt::UserRole + 1;

// Sets every descendant of nodo to estado, down to generaciones levels. With 6, children get the
// mark and recurse with 5, and so on; nodes six levels below are marked and their call with 0
// stops.
void copiarMarca(QTreeWidgetItem* nodo, Qt::CheckState estado, int generaciones)
{
    if (generaciones == 0)
        return;
    for (int i = 0; i < nodo->childCount(); ++i) {
        QTreeWidgetItem* hijo = nodo->child(i);
        hijo->setCheckState(0, estado);
        copiarMarca(hijo, estado, generaciones - 1);
    }
}

} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    lblFieldName_ = new QLabel(QStringLiteral("Buscar"), this);
    lblFieldName_->setObjectName(QStringLiteral("lblFieldName"));
    lblFieldName_->setGeometry(8, 8, 60, 21);
    caja_ = new ui::ComboBox(this);
    caja_->setObjectName(QStringLiteral("CmbSearch_0"));
    caja_->setEditable(true);
    caja_->setInsertPolicy(QComboBox::NoInsert);
    caja_->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    caja_->setGeometry(72, 8, 300, 21);
    arbol_ = new ui::TreeView(this);
    arbol_->setObjectName(QStringLiteral("TreeV"));
    arbol_->setHeaderHidden(true);
    arbol_->setGeometry(8, 36, 444, 300);
    aceptar_ = new ui::CommandButton(this, QStringLiteral("&Aceptar"));
    aceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    nueva_ = new ui::CommandButton(this, QStringLiteral("&Nueva Busqueda"));
    nueva_->setObjectName(QStringLiteral("CmdNueva"));
    cancelar_ = new ui::CommandButton(this, QStringLiteral("&Cancelar"));
    cancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    // Auto-default is off so Enter never presses a focused button; the event filter sends Enter to
    // CmdAceptar_Click instead. Each button is at least 81 pixels wide, or its hinted width plus
    // 8.
    for (ui::CommandButton* b : {aceptar_, nueva_, cancelar_}) {
        b->setAutoDefault(false);
        b->resize(std::max(81, b->sizeHint().width() + 8), 25);
    }
    setSizeGripEnabled(true);
    ui::placeOnMainArea(*this, QSize(560, 480));

    // The editable combo passes keys to its line edit, so both get the filter to catch Enter, F5
    // and the arrow keys.
    caja_->installEventFilter(this);
    caja_->lineEdit()->installEventFilter(this);
    arbol_->installEventFilter(this);
    connect(caja_, &QComboBox::editTextChanged, this, [this] { CmbSearch_Change(0); });
    connect(aceptar_, &QAbstractButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cancelar_, &QAbstractButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(nueva_, &QAbstractButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    // Check changes raise itemChanged, which lands here; TreeV_NodeCheck ignores them while
    // copiando_ is set.
    connect(arbol_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { TreeV_NodeCheck(n); });
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::resizeEvent(QResizeEvent* e)
{
    // The tree takes the window; the buttons stay on the bottom line, one at
    // each side and the new search in the middle.
    QDialog::resizeEvent(e);
    constexpr int margen = 8;
    // Example at 560 by 480 with 25-pixel buttons: abajo is 480 - 8 - 25 = 447, and the tree gets
    // 544 wide by 447 - 8 - 36 = 403 high.
    const int abajo = height() - margen - aceptar_->height();
    caja_->setGeometry(72, margen, std::max(100, width() - 72 - margen), 21);
    arbol_->setGeometry(margen, 36, std::max(0, width() - 2 * margen), std::max(0, abajo - margen - 36));
    aceptar_->move(margen, abajo);
    cancelar_->move(width() - margen - cancelar_->width(), abajo);
    nueva_->move((width() - nueva_->width()) / 2, abajo);
}

QString Lib_FrmCons3Tree::claveNodo(const QTreeWidgetItem* nodo)
{
    return nodo ? nodo->data(0, kRolClave).toString() : QString();
}

QTreeWidgetItem* Lib_FrmCons3Tree::nodo(const QString& clave) const
{
    // Walks every node, parents before children, and returns the first whose key matches under
    // lookup::igual, or null.
    for (QTreeWidgetItemIterator it(arbol_); *it; ++it) {
        if (lookup::igual(claveNodo(*it), clave))
            return *it;
    }
    return nullptr;
}

void Lib_FrmCons3Tree::Form_Load()
{
    // Snapshot of the query that F5 filtering builds on; Valores is renewed so ticks from an
    // earlier showing do not carry over.
    sqlBase_ = SQL;
    Valores = lookup::nuevaColeccion();
    arbol_->clear();
    ui::ErrorSteps carga([this](const vb::VbError& e, std::size_t) {
        return util_.DialogoError(e, std::nullopt, QStringLiteral("FORM_LOAD"));
    });
    carga.step([this] { ArmarTreeVAutomatico(); });
    carga.run();
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico()
{
    // Raised while items are cleared and created, so setting their check state does not trigger
    // mark copying.
    copiando_ = true;
    arbol_->clear();
    std::vector<lookup::FilaArbol> filas;
    ui::ErrorSteps armar([this](const vb::VbError& e, std::size_t) {
        return util_.DialogoError(e, std::nullopt, QStringLiteral("ArmarTreeVAutomatico"));
    });
    armar.step([&] {
        ado::RecordsetPtr rs;
        QString sentencia = SQL;
        gBaseDatos().AbrirRecordset(sentencia, rs, nullptr, ado::adOpenDynamic, ado::adLockReadOnly, -1, true);
        if (!rs || rs->State() != ado::adStateOpen)
            throw vb::VbError(ado::err::ObjectClosed,
                              QStringLiteral("Operation is not allowed when the object is closed."));
        // No rows leaves filas empty.
        if (rs->BOF() && rs->EOF_())
            return;
        const auto tabla = rs->GetRows();
        gBaseDatos().CierraRecordset(rs);
        for (const auto& fila : tabla) {
            lookup::FilaArbol f;
            // Column 0 is the code and column 1 the description; a missing column gives an empty
            // string.
            f.codigo = fila.empty() ? QString() : util_.NuloATexto(fila[0]);
            f.descripcion = fila.size() < 2 ? QString() : util_.NuloATexto(fila[1]);
            filas.push_back(f);
        }
    });
    armar.run();

    // A repeated code collides with the key of a node already in the tree:
    // answer 5 skips that row, any other answer keeps the rows before it.
    std::vector<int> repetidas;
    auto nodos = lookup::armarArbol(filas, &repetidas);
    for (int r : repetidas) {
        const vb::VbError e(35602, QStringLiteral("La clave no es única en la colección"), QStringLiteral("TreeV"));
        // Retry only repeats the same dialog until another answer comes.
        int respuesta = util_.DialogoError(e, std::nullopt, QStringLiteral("ArmarTreeVAutomatico"));
        while (respuesta == ui::ErrRetry)
            respuesta = util_.DialogoError(e, std::nullopt, QStringLiteral("ArmarTreeVAutomatico"));
        if (respuesta == ui::ErrNext)
            continue;
        // Keeps the rows before the colliding one and rebuilds the layout from them alone.
        filas.resize(static_cast<std::size_t>(r));
        nodos = lookup::armarArbol(filas);
        break;
    }
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodos.size());
    for (const lookup::NodoArbol& n : nodos) {
        QTreeWidgetItem* item
            = n.padre < 0 ? new QTreeWidgetItem(arbol_) : new QTreeWidgetItem(items[static_cast<std::size_t>(n.padre)]);
        item->setText(0, n.texto);
        item->setData(0, kRolClave, n.clave);
        if (CheckBoxes) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        }
        items.push_back(item);
    }
    items.front()->setExpanded(true);
    // The root is framed from the start, so Enter has a node to take.
    arbol_->setCurrentItem(items.front());
    copiando_ = false;
}

void Lib_FrmCons3Tree::CmdAceptar_Click()
{
    ui::ErrorSteps acepta([this](const vb::VbError& e, std::size_t) {
        return util_.DialogoError(e, std::nullopt, QStringLiteral("CmdAceptar_Click"));
    });
    acepta.step([this] {
        DB_Dll& db = gBaseDatos();
        if (!Valores)
            Valores = lookup::nuevaColeccion();
        if (CheckBoxes) {
            for (QTreeWidgetItemIterator it(arbol_); *it; ++it) {
                if ((*it)->checkState(0) != Qt::Checked)
                    continue;
                // Drops the key's first character; a key of four characters gives its last three
                // as the code.
                const QString codigo = claveNodo(*it).mid(1);
                if (lookup::igual(CampoDevuelto, QStringLiteral("IDFAMILIA"))
                    || lookup::igual(CampoDevuelto, QStringLiteral("CODIGO"))) {
                    // For these two fields the trimmed code itself is the value; for IDPOSICION
                    // the value comes from the MA_POSICIONES row, and rows that are not found add
                    // nothing.
                    Valores->append(lookup::vbTrim(codigo));
                } else if (lookup::igual(CampoDevuelto, QStringLiteral("IDPOSICION"))) {
                    ado::RecordsetPtr rs;
                    if (db.ExisteEnTabla(QStringLiteral("MA_POSICIONES"), codigo, QStringLiteral("IDPOSICION"), &rs,
                                         vb::Variant(8)))
                        Valores->append(util_.NuloATexto(rs->fields().Item(CampoDevuelto).Value()));
                    if (rs)
                        db.CierraRecordset(rs);
                }
            }
            hide();
            return;
        }
        QTreeWidgetItem* elegido = arbol_->currentItem();
        // With nothing framed, error 91 goes to the ErrorSteps handler and the dialog stays open.
        if (!elegido)
            throw vb::VbError(
                91, QStringLiteral("Variable de tipo Object o la variable de bloque With no está establecida"));
        const QString codigo = claveNodo(elegido).mid(1);
        struct Destino {
            const char* campo;
            const char* tabla;
            const char* columna;
        };
        static const Destino kDestinos[] = {
            {"IDFAMILIA", "V_TA_FAMILIAS", "IDFAMILIA"},
            {"IDPOSICION", "MA_POSICIONES", "IDPOSICION"},
            {"CODIGO", "TA_CCOSTO", "CODIGO"},
        };
        // Only the first table whose campo matches CampoDevuelto is searched. A code that is not
        // found gives an empty string, while a field not listed leaves ValorDevuelto untouched and
        // the dialog still hides.
        for (const Destino& d : kDestinos) {
            if (!lookup::igual(CampoDevuelto, QLatin1String(d.campo)))
                continue;
            ado::RecordsetPtr rs;
            if (db.ExisteEnTabla(QLatin1String(d.tabla), codigo, QLatin1String(d.columna), &rs, vb::Variant(8)))
                ValorDevuelto = vb::Variant(util_.NuloATexto(rs->fields().Item(CampoDevuelto).Value()));
            else
                ValorDevuelto = vb::Variant(QString());
            if (rs)
                db.CierraRecordset(rs);
            break;
        }
        hide();
    });
    acepta.run();
}

void Lib_FrmCons3Tree::CmdCancelar_Click()
{
    // Empty ValorDevuelto and a null Valores tell the caller nothing was chosen; CmdAceptar_Click
    // rebuilds Valores if it is null.
    ValorDevuelto = vb::Variant(QString());
    Valores.reset();
    hide();
}

void Lib_FrmCons3Tree::reject()
{
    // Escape and the close box go through the cancel path, so both clear the results.
    CmdCancelar_Click();
}

void Lib_FrmCons3Tree::CmdNueva_Click()
{
    // Rebuilds the tree from the current SQL without resetting sqlBase_ or Valores.
    ui::ResumeNext([this] { ArmarTreeVAutomatico(); });
}

void Lib_FrmCons3Tree::CmbSearch_Change(int i)
{
    ui::ResumeNext([this, i] {
        // An empty search text matches the first node, since every string starts with an empty
        // prefix.
        const QString buscado = lookup::vbTrim(CmbSearch(i)->currentText());
        for (QTreeWidgetItemIterator it(arbol_); *it; ++it) {
            QString codigo;
            QString descripcion;
            // The node text is split back into code and description; a case-insensitive prefix
            // match on either frames the node and stops the walk.
            lookup::partirTextoNodo((*it)->text(0), codigo, descripcion);
            if (codigo.startsWith(buscado, Qt::CaseInsensitive)
                || descripcion.startsWith(buscado, Qt::CaseInsensitive)) {
                arbol_->setCurrentItem(*it);
                arbol_->scrollToItem(*it);
                return;
            }
        }
    });
}

void Lib_FrmCons3Tree::CmbSearch_KeyDown(int i, int KeyCode, int Shift)
{
    (void)Shift;
    ui::ResumeNext([&] {
        if (KeyCode == ui::vbKeyF5) {
            lookup::EstadoSentencia e{SQL, sqlBase_, sqlCola_};
            // filtrarArbol rewrites SQL and its tail from the typed text; the box is then cleared
            // and the tree rebuilt from the new query.
            lookup::filtrarArbol(e, CmbSearch(i)->currentText());
            SQL = e.SQL;
            sqlCola_ = e.SQLCola;
            CmbSearch(i)->setEditText(QString());
            sqlBase_ = SQL;
            Form_Load();
        } else if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageDown
                   || KeyCode == ui::vbKeyPageUp) {
            // Arrow and page keys move focus to the tree, where they navigate the nodes.
            arbol_->setFocus();
        }
    });
}

void Lib_FrmCons3Tree::TreeV_NodeCheck(QTreeWidgetItem* nodo)
{
    // Marks set by code, and any mark in single-choice mode, are not copied.
    if (copiando_ || !CheckBoxes || !nodo)
        return;
    copiando_ = true;
    copiarMarca(nodo, nodo->checkState(0), 6);
    copiando_ = false;
}

void Lib_FrmCons3Tree::Form_Unload()
{
    try {
        // Clearing the tree can raise itemChanged; the flag keeps it from copying marks.
        copiando_ = true;
        arbol_->clear();
        copiando_ = false;
    } catch (const vb::VbError& e) {
        ui::MsgBox(e.Description(), ui::vbCritical, QStringLiteral("Aviso al Operador"));
    }
}

bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento)
{
    // Clicking the box runs the search again and frames the match for the current text.
    if (evento->type() == QEvent::MouseButtonPress && (objeto == caja_ || objeto == caja_->lineEdit()))
        CmbSearch_Change(0);
    if (evento->type() == QEvent::KeyPress && (objeto == caja_ || objeto == caja_->lineEdit() || objeto == arbol_)) {
        const int codigo = ui::vbKeyCode(*static_cast<QKeyEvent*>(evento));
        if (codigo == ui::vbKeyReturn) {
            // Enter in the search box or the tree takes the framed node.
            CmdAceptar_Click();
            return true;
        }
        // Other keys on the tree pass through for normal navigation.
        if (objeto == arbol_)
            return QDialog::eventFilter(objeto, evento);
        if (codigo == ui::vbKeyF5 || codigo == ui::vbKeyDown || codigo == ui::vbKeyUp || codigo == ui::vbKeyPageDown
            || codigo == ui::vbKeyPageUp) {
            // These keys are consumed so the combo does not also step through its own items.
            CmbSearch_KeyDown(0, codigo, ui::shiftMask(static_cast<QKeyEvent*>(evento)->modifiers()));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
