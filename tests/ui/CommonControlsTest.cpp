/*
 * Tests the common-control wrappers: a tab strip with one page per tab, a toolbar with dropdown
 * button menus, status panels, a progress bar, a report-style list view and a tree view. Events
 * fire for the user's actions and for real changes, but not when code merely sets state. Items are
 * found by index or by a key that ignores case. Tab numbers start at 0, while list, toolbar and
 * menu indexes start at 1. Bad indexes, duplicate or unknown keys and out-of-range values throw
 * vb::VbError.
 */
#include "platform/ui/Colors.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "platform/variant/VbError.h"

#include <QTabBar>
#include <cmath>
#include <gtest/gtest.h>

#include "Printers.h"

namespace {

TEST(TabStrip, SwitchingRaisesClickWithThePreviousTab)
{
    ui::Form form("frmTabs", 6000, 4000);
    ui::TabStrip tabs(&form, 5);
    tabs.Move(0, 0, 6000, 4000);
    for (int i = 0; i < 5; ++i)
        tabs.setTabCaption(i, QStringLiteral("T%1").arg(i));
    auto* onPage2 = new ui::TextBox(tabs.Page(2));
    onPage2->Move(120, 600, 1200, 300);
    std::vector<int> previous;
    // Each entry is PreviousTab times 10 plus the new current tab, so 24 records a move from tab 2
    // to tab 4.
    tabs.onTabClick = [&](int PreviousTab) { previous.push_back(PreviousTab * 10 + tabs.Tab()); };

    // Moving from the starting tab 0 records 0*10+2 = 2.
    tabs.setTab(2);
    tabs.setTab(2); // same tab: nothing
    EXPECT_TRUE(tabs.Page(2)->isVisibleTo(&tabs));
    EXPECT_FALSE(tabs.Page(0)->isVisibleTo(&tabs));
    EXPECT_TRUE(onPage2->isVisibleTo(&form));
    // Controls of a tab keep twips from the control's corner, strip included.
    EXPECT_EQ(onPage2->mapTo(&tabs, QPoint(0, 0)), QPoint(ui::toPixelsX(120), ui::toPixelsY(600)));

    // The user's choice on the strip raises the same event.
    tabs.tabBar()->setCurrentIndex(4);
    // A change made on the bar itself updates Tab and records 24.
    EXPECT_EQ(tabs.Tab(), 4);

    // Hiding tabs removes them from the strip; hiding the current one moves on.
    tabs.setTabVisible(1, false);
    // Hiding tab 4, the current one, moves to tab 0 and records 40. Tab 1 was hidden first, so the
    // bar keeps T0, T2 and T3, and T2 sits at bar index 1.
    tabs.setTabVisible(4, false);
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_EQ(tabs.tabBar()->count(), 3);
    EXPECT_EQ(tabs.tabBar()->tabText(1), "T2");
    EXPECT_EQ(previous, (std::vector<int>{2, 24, 40}));

    // A disabled tab cannot be chosen by the user, but code may still choose it.
    tabs.setTabEnabled(3, false);
    // With tabs 1 and 4 hidden, bar index 2 is tab 3, so bar positions and tab numbers differ.
    EXPECT_FALSE(tabs.tabBar()->isTabEnabled(2));
    tabs.setTab(3);
    EXPECT_EQ(tabs.Tab(), 3);
    // Only tabs 0 to 4 exist.
    EXPECT_THROW(tabs.setTab(5), vb::VbError);
}

TEST(Toolbar, ButtonsAndButtonMenusRaiseTheirEvents)
{
    ui::Form form("frmBar", 6000, 4000);
    ui::ImageList images;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add("rojo", red);
    ui::Toolbar bar(&form);
    bar.setImageList(&images);
    QStringList seen;
    bar.onButtonClick = [&](ui::ToolbarButton& b) { seen << "button " + b.Key(); };
    bar.onButtonMenuClick
        = [&](ui::ButtonMenu& m) { seen << QStringLiteral("menu %1 %2").arg(m.Key()).arg(m.Index()); };
    // The last argument picks ImageList image 1, the red one, which the icon check below confirms.
    ui::ToolbarButton& find = bar.AddButton("BUSCAR", {}, ui::ToolbarButton::tbrDropdown, 1);
    find.setToolTipText("Buscar");
    find.AddMenu("ActualPage", "  Buscar en Página Actual");
    find.AddMenu("AllPage", "  Buscar en todas las Páginas");
    bar.AddButton("", {}, ui::ToolbarButton::tbrSeparator);
    bar.AddButton("ACTUALIZAR", "Actualizar");
    // Keys are compared without case, so "buscar" clashes with BUSCAR.
    EXPECT_THROW(bar.AddButton("buscar"), vb::VbError);

    bar.Button("buscar").Click();
    // ClickMenu raises onButtonMenuClick with the menu's Index. AllPage is the second menu added,
    // giving "menu AllPage 2".
    find.ClickMenu("AllPage");
    // Index 3 is ACTUALIZAR because the separator takes index 2. Clicking a disabled button raises
    // nothing.
    bar.Button(3).setEnabled(false);
    bar.Button(3).Click();
    EXPECT_EQ(seen, (QStringList{"button BUSCAR", "menu AllPage 2"}));
    // Menu(1) and Menu("ActualPage") reach the same entry.
    find.Menu(1).setText("» Buscar en Página Actual");
    EXPECT_EQ(find.Menu("ActualPage").Text(), "» Buscar en Página Actual");
    EXPECT_FALSE(find.action()->icon().isNull());
    EXPECT_THROW(bar.Button(9), vb::VbError);
}

TEST(StatusAndProgress, PanelsAndRange)
{
    ui::Form form("frmStatus", 6000, 4000);
    ui::StatusBar status(&form, 2);
    status.setPanelText(1, " Orden: NOMBRE");
    EXPECT_EQ(status.PanelText(1), " Orden: NOMBRE");
    // With two panels, index 3 is out of range.
    EXPECT_THROW(status.setPanelText(3, "x"), vb::VbError);

    ui::ProgressBar bar(&form);
    bar.setValue(70);
    EXPECT_EQ(bar.Value(), 70);
    // 101 is outside the bar's range, so it is refused.
    EXPECT_THROW(bar.setValue(101), vb::VbError);
}

TEST(ListView, ReportWithSubItemsChecksAndSort)
{
    ui::Form form("frmList", 6000, 4000);
    ui::ListView list(&form);
    list.AddColumn("Archivo", 3000);
    list.AddColumn("Fecha", 1200, 1);
    // Widths pass through pixels, so the stored value is 3000 twips converted to pixels and back,
    // then rounded.
    EXPECT_EQ(list.ColumnWidth(1), static_cast<int>(std::lround(ui::toTwipsX(ui::toPixelsX(3000)))));
    list.setCheckboxes(true);
    std::vector<QString> ticked;
    list.onItemCheck = [&](ui::ListItem item) { ticked.push_back(item.Text()); };
    for (const char* name : {"beta", "Alfa", "gamma"})
        list.AddItem(name, QStringLiteral("k") + name).setSubItems(1, QString(name).toUpper());
    EXPECT_THROW(list.AddItem("x", "KBETA"), vb::VbError); // keys are blind to case
    // The list has two columns, so only sub-item 1 exists.
    EXPECT_THROW(list.Item(1).setSubItems(2, "no such column"), vb::VbError);

    list.Item("kgamma").setChecked(true);                // code: no ItemCheck
    list.topLevelItem(0)->setCheckState(0, Qt::Checked); // the user
    // Only the user's tick raised onItemCheck. "beta" is top-level item 0 because an unsorted list
    // keeps insertion order.
    EXPECT_EQ(ticked, std::vector<QString>{"beta"});
    EXPECT_TRUE(list.Item("kgamma").Checked());

    list.setSortKey(0);
    list.setSortOrder(1);
    list.setSorted(true); // text order, blind to case
    // Descending order that ignores case gives gamma, beta, Alfa.
    EXPECT_EQ(list.Item(1).Text() + list.Item(2).Text() + list.Item(3).Text(), "gammabetaAlfa");
    list.AddItem("Delta", "kdelta"); // a sorted list places new items in order
    list.AddItem("zeta", "kzeta");
    // After the two inserts the order is zeta, gamma, Delta, beta, Alfa.
    EXPECT_EQ(list.Item(1).Text() + list.Item(3).Text(), "zetaDelta");
    // Indexes shift after each removal: this removes zeta, and the next line removes Delta, which
    // leaves gamma, beta, Alfa.
    list.RemoveItem(1);
    list.RemoveItem(2);
    // A key that is gone gives a null item instead of throwing.
    EXPECT_TRUE(list.Item("kdelta").isNull());
    list.Item(2).setBold(true);
    list.Item(2).setForeColor(ui::vbRed);
    EXPECT_TRUE(list.Item("kbeta").Bold());
    EXPECT_EQ(list.Item("kbeta").ForeColor(), ui::vbRed);
    EXPECT_EQ(list.Item("kbeta").SubItems(1), "BETA");
    // Removing gamma leaves beta and Alfa, so gamma's key now gives a null item.
    list.RemoveItem(1);
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_TRUE(list.Item("kgamma").isNull());

    // Choosing a row from code leaves it the only selected one.
    list.Item(1).setSelected(true);
    // Selecting a second row from code clears the first.
    list.Item(2).setSelected(true);
    EXPECT_FALSE(list.Item(1).Selected());
    EXPECT_EQ(list.SelectedItem().Index(), 2);
    // Column 2 starts where column 1 ends.
    EXPECT_EQ(list.ColumnLeft(2) - list.ColumnLeft(1), list.ColumnWidth(1));
}

TEST(TreeView, NodesByKeyAndRelationship)
{
    ui::Form form("frmTree", 6000, 4000);
    ui::TreeView tree(&form);
    tree.setCheckboxes(true);
    // A node added with only a key and a text becomes a root.
    ui::Node root = tree.Add("A", "Consulta...");
    root.setExpanded(true);
    tree.Add("A", ui::TreeView::tvwChild, "A01", "01 - Uno");
    tree.Add("A", ui::TreeView::tvwChild, "A03", "03 - Tres");
    // tvwPrevious places A02 just before its sibling A03, so it becomes child 1 of A.
    tree.Add("A03", ui::TreeView::tvwPrevious, "A02", "02 - Dos");
    tree.Add("A02", ui::TreeView::tvwChild, "A0201", "0201 - Dos uno");
    // Adding an existing key throws, as does naming a relative key that does not exist.
    EXPECT_THROW(tree.Add("A", ui::TreeView::tvwChild, "A01", "again"), vb::VbError);
    EXPECT_THROW(tree.Add("ZZ", ui::TreeView::tvwChild, "B", "orphan"), vb::VbError);

    EXPECT_EQ(root.Children(), 3);
    EXPECT_EQ(tree.topLevelItem(0)->child(1)->text(0), "02 - Dos");
    EXPECT_EQ(tree.Nodes("A0201").Parent().Key(), "A02");
    // The count covers every level: A, A01, A02, A03 and A0201.
    EXPECT_EQ(tree.NodeCount(), 5);

    std::vector<QString> checked;
    tree.onNodeCheck = [&](ui::Node n) { checked.push_back(n.Key()); };
    tree.Nodes("A01").setChecked(true);                            // code: no NodeCheck
    // Child 2 is A03 because A02 was inserted before it.
    tree.topLevelItem(0)->child(2)->setCheckState(0, Qt::Checked); // the user
    EXPECT_EQ(checked, std::vector<QString>{"A03"});

    tree.Remove("A02"); // with its children
    // Removing A02 also removes its child A0201: 5 - 2 = 3.
    EXPECT_EQ(tree.NodeCount(), 3);
    // Unlike ListView.Item, Nodes throws for a key that is not there.
    EXPECT_THROW(tree.Nodes("A0201"), vb::VbError);
    tree.Add("A", ui::TreeView::tvwChild, "A02", "02 - Dos"); // its key is free again
}

} // namespace
