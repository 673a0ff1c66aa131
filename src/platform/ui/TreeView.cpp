/*
 * Node is a light handle pairing the tree with one QTreeWidgetItem, returned by value, with an
 * empty Node standing for none. Each item's key is stored in a custom data role and in keys_ for
 * lookup, while unkeyed_ counts items without a key; Add, Remove and Clear keep both in step.
 * quiet_ stops onNodeCheck while code itself sets check states. The constructor turns the widget's
 * click, check, expand and collapse signals into the VB-style handlers.
 */
#include "platform/ui/TreeView.h"

#include "platform/variant/VbError.h"

namespace ui {

namespace {
// Custom roles above Qt::UserRole hold key and tag on column 0.
constexpr int TreeKeyRole = Qt::UserRole + 1;
constexpr int TreeTagRole = Qt::UserRole + 2;
} // namespace

QString Node::Key() const
{
    return item_->data(0, TreeKeyRole).toString();
}
QString Node::Text() const
{
    return item_->text(0);
}
void Node::setText(const QString& text)
{
    item_->setText(0, text);
}
bool Node::Checked() const
{
    return item_->checkState(0) == Qt::Checked;
}

void Node::setChecked(bool checked)
{
    // exchange keeps the previous flag, so a quiet call made inside another quiet section restores
    // it correctly.
    const bool was = std::exchange(tree_->quiet_, true);
    item_->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    tree_->quiet_ = was;
}

bool Node::Expanded() const
{
    return item_->isExpanded();
}
void Node::setExpanded(bool expanded)
{
    item_->setExpanded(expanded);
}
bool Node::Selected() const
{
    return item_->isSelected();
}

void Node::setSelected(bool selected)
{
    item_->setSelected(selected);
    // Selecting also makes the item current, which SelectedItem reads.
    if (selected)
        tree_->setCurrentItem(item_);
}

QString Node::Tag() const
{
    return item_->data(0, TreeTagRole).toString();
}
void Node::setTag(const QString& tag)
{
    item_->setData(0, TreeTagRole, tag);
}
Node Node::Parent() const
{
    return item_->parent() ? Node(tree_, item_->parent()) : Node();
}
int Node::Children() const
{
    return item_->childCount();
}
Node Node::Child() const
{
    return item_->childCount() > 0 ? Node(tree_, item_->child(0)) : Node();
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent), Control(static_cast<QWidget&>(*this))
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    watch(*viewport(), WatchMouse);
    watch(*this, WatchKeys);
    QObject::connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (onNodeClick)
            onNodeClick(Node(this, item));
    });
    QObject::connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // NodeCheck is raised only with checkboxes on and only for changes not made quietly by
        // code.
        if (!quiet_ && checkboxes_ && onNodeCheck)
            onNodeCheck(Node(this, item));
    });
    QObject::connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (onExpand)
            onExpand(Node(this, item));
    });
    QObject::connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (onCollapse)
            onCollapse(Node(this, item));
    });
}

Node TreeView::Add(const QString& relative, int relationship, const QString& key, const QString& text)
{
    // Empty keys may repeat; a key already in keys_ raises 35602.
    if (!key.isEmpty() && keys_.contains(key))
        throw vb::VbError(35602, QStringLiteral("Key is not unique in collection"), Name());
    QTreeWidgetItem* anchor = nullptr;
    if (!relative.isEmpty()) {
        // The relative is found by key; an unknown one raises 35601.
        anchor = keys_.value(relative);
        if (!anchor)
            throw vb::VbError(35601, QStringLiteral("Element not found"), Name());
    }
    // quiet_ is held from building the item until it is placed, so none of this raises
    // onNodeCheck.
    const bool was = std::exchange(quiet_, true);
    auto* item = new QTreeWidgetItem();
    item->setText(0, text);
    item->setData(0, TreeKeyRole, key);
    if (checkboxes_)
        item->setCheckState(0, Qt::Unchecked);
    // The anchor's siblings live under its parent; null means top level.
    QTreeWidgetItem* parentItem = anchor ? anchor->parent() : nullptr;
    auto insertAt = [&](QTreeWidgetItem* under, int at) {
        if (under)
            under->insertChild(at, item);
        else
            insertTopLevelItem(at, item);
    };
    auto indexIn = [&](QTreeWidgetItem* under, QTreeWidgetItem* child) {
        return under ? under->indexOfChild(child) : indexOfTopLevelItem(child);
    };
    auto countIn = [&](QTreeWidgetItem* under) { return under ? under->childCount() : topLevelItemCount(); };
    // Example with the anchor at index 2 among its siblings: tvwNext inserts at 3, tvwPrevious at
    // 2 (the anchor moves to 3), tvwFirst at 0, any other relationship at the end. With no anchor
    // the node goes first or last among top-level items.
    if (anchor && relationship == tvwChild)
        anchor->addChild(item);
    else if (anchor && relationship == tvwNext)
        insertAt(parentItem, indexIn(parentItem, anchor) + 1);
    else if (anchor && relationship == tvwPrevious)
        insertAt(parentItem, indexIn(parentItem, anchor));
    else if (anchor && relationship == tvwFirst)
        insertAt(parentItem, 0);
    else if (anchor)
        insertAt(parentItem, countIn(parentItem));
    else
        insertAt(nullptr, relationship == tvwFirst ? 0 : topLevelItemCount());
    quiet_ = was;
    // Unkeyed items are only counted, since they cannot be looked up.
    if (key.isEmpty())
        ++unkeyed_;
    else
        keys_.insert(key, item);
    return Node(this, item);
}

Node TreeView::Nodes(const QString& key)
{
    QTreeWidgetItem* item = keys_.value(key);
    if (!item)
        throw vb::VbError(35601, QStringLiteral("Element not found"), Name());
    return Node(this, item);
}

void TreeView::forget(QTreeWidgetItem* item)
{
    // Children are handled first so every descendant's key leaves keys_ before the delete frees
    // the subtree.
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    const QString key = item->data(0, TreeKeyRole).toString();
    if (key.isEmpty())
        --unkeyed_;
    else
        keys_.remove(key);
}

void TreeView::Remove(const QString& key)
{
    QTreeWidgetItem* item = Nodes(key).item_;
    forget(item);
    // Deleting the item removes it from the tree together with its children.
    delete item;
}

void TreeView::Clear()
{
    // The map and count are reset with the items, so no stale key survives.
    clear();
    keys_.clear();
    unkeyed_ = 0;
}

Node TreeView::SelectedItem()
{
    QTreeWidgetItem* item = currentItem();
    // The current item is used, not isSelected; with none the Node is empty.
    return item ? Node(this, item) : Node();
}

} // namespace ui
