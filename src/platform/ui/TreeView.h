#pragma once

#include "platform/ui/Control.h"

#include <QHash>
#include <QTreeWidget>

namespace ui {

class TreeView;

// A node of a tree view; a handle to the item held by its tree (valid while
// the node is in the tree, as a VB Node reference).
class Node {
public:
    Node() = default;
    bool isNull() const { return item_ == nullptr; }
    QString Key() const;
    QString Text() const;
    void setText(const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    bool Expanded() const;
    void setExpanded(bool expanded);
    bool Selected() const;
    void setSelected(bool selected);
    QString Tag() const;
    void setTag(const QString& tag);
    Node Parent() const;
    int Children() const;
    Node Child() const; // the first child

    bool operator==(const Node& other) const { return item_ == other.item_; }

private:
    friend class TreeView;
    Node(TreeView* tree, QTreeWidgetItem* item) : tree_(tree), item_(item) { }
    TreeView* tree_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
};

// VB TreeView: Nodes.Add(Relative, Relationship, Key, Text) with the
// relationships tvwFirst 0, tvwLast 1, tvwNext 2, tvwPrevious 3, tvwChild 4;
// keys are unique (error 35602); optional check boxes. Events:
// NodeClick(Node), NodeCheck(Node) (the user's ticks), Expand, Collapse.
class TreeView : public QTreeWidget, public Control {
public:
    using Control::setEnabled;
    using Control::setVisible;

    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    explicit TreeView(QWidget* parent);

    Node Add(const QString& relative, int relationship, const QString& key, const QString& text);
    Node Add(const QString& key, const QString& text) { return Add({}, tvwLast, key, text); }
    Node Nodes(const QString& key);
    int NodeCount() const { return static_cast<int>(keys_.size()) + unkeyed_; }
    void Remove(const QString& key);
    void Clear();
    Node SelectedItem();

    bool Checkboxes() const { return checkboxes_; }
    void setCheckboxes(bool on) { checkboxes_ = on; }

    std::function<void(Node)> onNodeClick;
    std::function<void(Node)> onNodeCheck;
    std::function<void(Node)> onExpand;
    std::function<void(Node)> onCollapse;

private:
    friend class Node;
    void forget(QTreeWidgetItem* item);
    QHash<QString, QTreeWidgetItem*> keys_;
    int unkeyed_ = 0;
    bool checkboxes_ = false;
    bool quiet_ = false;
};

} // namespace ui
