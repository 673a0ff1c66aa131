#pragma once

#include "lookup/EstadoConsultas.h"
#include "platform/variant/Variant.h"
#include "toolkit/Util.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTreeWidgetItem;

namespace ui {
class ComboBox;
class CommandButton;
class TreeView;
} // namespace ui

// The tree dialog of the look-up service (caption "Consulta..."): the rows of
// a code table whose codes grow longer level by level, as a tree under the
// root "Consulta...". The query gives the code first and the description
// second, ordered by code.
class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    QString SQL;
    QString CampoDevuelto;
    bool CheckBoxes = false;
    vb::Variant ValorDevuelto;
    lookup::Coleccion Valores;

    void Form_Load();
    void Form_Unload();
    void ArmarTreeVAutomatico();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmbSearch_Change(int i);
    void CmbSearch_KeyDown(int i, int KeyCode, int Shift);
    void TreeV_NodeCheck(QTreeWidgetItem* nodo);

    ui::TreeView* TreeV() const { return arbol_; }
    ui::ComboBox* CmbSearch(int i) const { return i == 0 ? caja_ : nullptr; }
    ui::CommandButton* CmdAceptar() const { return aceptar_; }
    ui::CommandButton* CmdNueva() const { return nueva_; }
    ui::CommandButton* CmdCancelar() const { return cancelar_; }
    // The node with this key ("A" & code), or null.
    QTreeWidgetItem* nodo(const QString& clave) const;
    static QString claveNodo(const QTreeWidgetItem* nodo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ui::TreeView* arbol_ = nullptr;
    ui::ComboBox* caja_ = nullptr;
    QLabel* lblFieldName_ = nullptr;
    ui::CommandButton* aceptar_ = nullptr;
    ui::CommandButton* nueva_ = nullptr;
    ui::CommandButton* cancelar_ = nullptr;
    QString sqlBase_;
    QString sqlCola_;
    toolkit::Util util_;
    bool copiando_ = false;
};
