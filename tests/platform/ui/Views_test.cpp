// Common controls: keyed tree and list views, image lists, tab strips, toolbars, scroll bars, up-downs.
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/testing/Driver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <tuple>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// Writes the tree as one line per node in depth-first order, with a dot for each ancestor before
// the key. A leaf under subr1 under root1 has two parents above it and comes out as "..leaf", so
// one list comparison checks both order and nesting.
QStringList outline(const TreeView& tree)
{
    QStringList lines;
    // The iterator takes a non-const tree; the cast is needed for that, and the loop changes
    // nothing.
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(&tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        lines << QString(depth, QLatin1Char('.')) + TreeView::NodeKey(*it);
    }
    return lines;
}

// An empty relative with Last appends at the top level. Previous and Next place a node directly
// beside the relative, while First and Last go to the ends of the relative's own siblings: subr0
// is added relative to subr3 yet lands before subr1, and subr9 is added relative to subr0 yet
// lands after subr3.
TEST(TreeView, NodesGoWhereTheirRelationSaysAndKeysAreUnique)
{
    TreeView tree;
    ASSERT_NE(tree.AddNode({}, Relation::Last, QStringLiteral("root1"), QStringLiteral("Root")), nullptr);
    tree.AddNode(QStringLiteral("root1"), Relation::Child, QStringLiteral("subr2"), QStringLiteral("B"));
    tree.AddNode(QStringLiteral("subr2"), Relation::Previous, QStringLiteral("subr1"), QStringLiteral("A"));
    tree.AddNode(QStringLiteral("subr2"), Relation::Next, QStringLiteral("subr3"), QStringLiteral("C"));
    tree.AddNode(QStringLiteral("subr3"), Relation::First, QStringLiteral("subr0"), QStringLiteral("First"));
    tree.AddNode(QStringLiteral("subr0"), Relation::Last, QStringLiteral("subr9"), QStringLiteral("Last"));
    tree.AddNode(QStringLiteral("subr1"), Relation::Child, QStringLiteral("leaf"), QStringLiteral("Leaf"));
    tree.AddNode({}, Relation::Last, QStringLiteral("root2"), QStringLiteral("Second root"));
    EXPECT_EQ(outline(tree),
        (QStringList { "root1", ".subr0", ".subr1", "..leaf", ".subr2", ".subr3", ".subr9", "root2" }));
    // A key already in use and an unknown relative both give a null node, and the node count at
    // the end shows that neither call added anything.
    EXPECT_EQ(tree.AddNode({}, Relation::Last, QStringLiteral("root1"), QStringLiteral("again")), nullptr);
    EXPECT_EQ(tree.AddNode(QStringLiteral("nothing"), Relation::Child, QStringLiteral("x"), QStringLiteral("x")), nullptr);

    // Eight nodes stand here. Removing subr1 takes its leaf too and leaves six; the key "leaf" is
    // then free again, and adding it under root2 makes seven.
    tree.RemoveNode(QStringLiteral("subr1"));
    EXPECT_EQ(tree.Node(QStringLiteral("leaf")), nullptr) << "children's keys go with their parent";
    EXPECT_NE(tree.AddNode(QStringLiteral("root2"), Relation::Child, QStringLiteral("leaf"), QStringLiteral("L")), nullptr);
    EXPECT_EQ(tree.NodeCount(), 7);
}

// Selecting "a" from code is silent. The first click on "b" moves the selection and the second
// does not, yet each reports once, so the signal cannot hang on selection changes alone. The Up
// key moves back to "a" and counts as a user's choice too.
TEST(TreeView, NodeClickFiresOncePerUserClickAndNotForCode)
{
    Form form;
    auto* tree = new TreeView(&form);
    tree->resize(200, 200);
    form.Show();
    tree->AddNode({}, Relation::Last, QStringLiteral("a"), QStringLiteral("Alpha"));
    tree->AddNode({}, Relation::Last, QStringLiteral("b"), QStringLiteral("Beta"));
    QStringList clicks;
    QObject::connect(tree, &TreeView::NodeClick, tree, [&](QTreeWidgetItem* n) { clicks << TreeView::NodeKey(n); });
    tree->setSelectedItem(tree->Node(QStringLiteral("a")));
    // The item's rectangle is in viewport coordinates while the click goes to the tree, hence the
    // mapTo below.
    const QPoint b = tree->visualItemRect(tree->Node(QStringLiteral("b"))).center();
    drv::click(tree, tree->viewport()->mapTo(tree, b));
    drv::click(tree, tree->viewport()->mapTo(tree, b));
    drv::press(tree, Qt::Key_Up);
    EXPECT_EQ(clicks, (QStringList { "b", "b", "a" }));
    EXPECT_EQ(tree->SelectedItem(), tree->Node(QStringLiteral("a")));
}

TEST(TreeView, HitTestFindsANodeOnItsTextOnlyAndDropsAreOfferedInTwips)
{
    Form form;
    auto* tree = new TreeView(&form);
    tree->resize(300, 200);
    form.Show();
    QTreeWidgetItem* alpha = tree->AddNode({}, Relation::Last, QStringLiteral("a"), QStringLiteral("Alpha"));
    // Three points probe the hit test: five pixels into the text, five pixels in from the row's
    // far end and so past the short word, and pixel 190, far below the single row. Each is
    // multiplied by 15 because HitTest takes twips.
    const QRect row = tree->visualItemRect(alpha);
    const QPoint onText = tree->viewport()->mapTo(tree, QPoint(row.left() + 5, row.center().y()));
    const QPoint beside = tree->viewport()->mapTo(tree, QPoint(row.right() - 5, row.center().y()));
    const double twips = 15;
    EXPECT_EQ(tree->HitTest(onText.x() * twips, onText.y() * twips), alpha);
    EXPECT_EQ(tree->HitTest(beside.x() * twips, beside.y() * twips), nullptr);
    EXPECT_EQ(tree->HitTest(onText.x() * twips, 190 * twips), nullptr);

    tree->setDropHighlight(alpha);
    EXPECT_EQ(tree->DropHighlight(), alpha);
    // Removing the highlighted node must also clear the highlight, or DropHighlight would hand out
    // a deleted item.
    tree->RemoveNode(QStringLiteral("a"));
    EXPECT_EQ(tree->DropHighlight(), nullptr);

    QStringList offered;
    QObject::connect(tree, &TreeView::DragOverData, tree, [&](const QMimeData* data, double x, double y) {
        offered << QStringLiteral("over %1 %2,%3").arg(data->text()).arg(x).arg(y);
    });
    QObject::connect(tree, &TreeView::DragDropData, tree, [&](const QMimeData* data, double x, double y) {
        offered << QStringLiteral("drop %1 %2,%3").arg(data->text()).arg(x).arg(y);
    });
    QMimeData data;
    data.setText(QStringLiteral("t"));
    // The point is mapped from the viewport to the tree, whose frame may shift it, so the expected
    // twips are computed from the mapped point and not written as 150,300.
    const QPoint at = tree->viewport()->mapTo(tree, QPoint(10, 20));
    drv::drop(tree, at, data);
    const QString where = QStringLiteral("%1,%2").arg(at.x() * twips).arg(at.y() * twips);
    // One drop through the driver is seen as two drag-over reports followed by the drop, at the
    // same position.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("over t ") + where, QStringLiteral("over t ") + where,
                           QStringLiteral("drop t ") + where}));
}

TEST(TreeView, LabelEditReportsConfirmedEditsAndHonoursCancel)
{
    QStringList edits; // outlives the form: an edit still open commits as the form goes
    int16_t refuse = 0;
    Form form;
    auto* tree = new TreeView(&form);
    tree->resize(200, 200);
    form.Show();
    tree->AddNode({}, Relation::Last, QStringLiteral("a"), QStringLiteral("Alpha"));
    tree->setSelectedItem(tree->Node(QStringLiteral("a")));
    // The handler answers through its reference argument: 0 lets the new text stand and -1 rejects
    // it.
    QObject::connect(tree, &TreeView::AfterLabelEdit, tree, [&](int16_t& Cancel, const QString& NewString) {
        edits << NewString;
        Cancel = refuse;
    });
    // Opens the editor with F2, replaces the text and ends with the given key. It returns false
    // when no editor came up; the ancestor check keeps a line edit elsewhere from being taken for
    // the tree's own.
    const auto edit = [&](const QString& text, Qt::Key end) {
        drv::press(tree, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !tree->isAncestorOf(editor))
            return false;
        editor->selectAll();
        drv::type(editor, text);
        drv::press(editor, end);
        return true;
    };

    EXPECT_FALSE(edit(QStringLiteral("Off"), Qt::Key_Return)); // users may not edit by default
    tree->setLabelEdit(true);
    ASSERT_TRUE(edit(QStringLiteral("Books"), Qt::Key_Return));
    EXPECT_EQ(tree->Node(QStringLiteral("a"))->text(0), QStringLiteral("Books"));
    ASSERT_TRUE(edit(QStringLiteral("Films"), Qt::Key_Escape));
    refuse = -1;
    ASSERT_TRUE(edit(QStringLiteral("Maps"), Qt::Key_Return));
    // Films was ended with Escape and is not reported. Maps was confirmed and reported but then
    // refused, so the node still reads Books.
    EXPECT_EQ(edits, (QStringList { "Books", "Maps" }));
    EXPECT_EQ(tree->Node(QStringLiteral("a"))->text(0), QStringLiteral("Books"));

    // StartLabelEdit opens the editor even while LabelEdit is off, which bars only the user's own
    // way in. Events run first so that the focus has moved.
    tree->setLabelEdit(false);
    tree->StartLabelEdit();
    drv::runEvents();
    const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_TRUE(editor && tree->isAncestorOf(editor));
}

// Columns, rows and column clicks count from 1 here, while Qt's own columnWidth and header
// sections count from 0. Widths are given in twips, so 1500 becomes 1500 / 15 = 100 pixels.
TEST(ListView, KeyedRowsWithSubItemsColumnsAndSorting)
{
    Form form;
    auto* list = new ListView(&form);
    list->resize(300, 200);
    form.Show();
    EXPECT_EQ(list->AddColumn(QStringLiteral("Name"), 1500), 1);
    EXPECT_EQ(list->AddColumn(QStringLiteral("Size"), 900, 1), 2);
    EXPECT_EQ(list->columnWidth(0), 100);
    for (const auto& [key, name, size] : { std::tuple { "k1", "pear", "3" }, { "k2", "apple", "10" }, { "k3", "fig", "2" } }) {
        QTreeWidgetItem* row = list->AddItem(QString::fromLatin1(key), QString::fromLatin1(name));
        ListView::setSubItem(row, 1, QString::fromLatin1(size));
    }
    EXPECT_EQ(list->AddItem(QStringLiteral("k2"), QStringLiteral("dup")), nullptr);
    EXPECT_EQ(ListView::SubItem(list->Item(QStringLiteral("k2")), 1), QStringLiteral("10"));
    // Sorting by the first column orders the names apple, fig, pear, that is k2, k3, k1. Item and
    // ItemIndex follow that sorted order and not the order of adding, so k1 is now third.
    list->setSortKey(0);
    list->setSorted(true);
    EXPECT_EQ(ListView::ItemKey(list->Item(1)), QStringLiteral("k2"));
    EXPECT_EQ(list->ItemIndex(list->Item(QStringLiteral("k1"))), 3);
    QList<int> columns;
    QObject::connect(list, &ListView::ColumnClick, list, [&](int c) { columns << c; });
    const QRect sizeHeader(list->header()->sectionViewportPosition(1), 0, list->header()->sectionSize(1),
        list->header()->height());
    // The click goes to the header's viewport, which is what receives mouse events in a scroll
    // area. Qt's section 1 is reported as column 2.
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, sizeHeader.center());
    EXPECT_EQ(columns, QList<int> { 2 });

    // A ghosted row takes the palette's disabled text colour, checked on its second column as
    // well, and the colour noted here must come back when the ghosting ends.
    QTreeWidgetItem* fig = list->Item(QStringLiteral("k3"));
    const QColor normal = fig->foreground(0).color();
    list->setGhosted(fig, true);
    EXPECT_TRUE(ListView::Ghosted(fig));
    EXPECT_EQ(fig->foreground(1).color(), list->palette().color(QPalette::Disabled, QPalette::Text));
    list->setGhosted(fig, false);
    EXPECT_FALSE(ListView::Ghosted(fig));
    EXPECT_EQ(fig->foreground(0).color(), normal);

    list->RemoveItem(1);
    EXPECT_EQ(list->Item(QStringLiteral("k2")), nullptr);
    EXPECT_EQ(list->ItemCount(), 2);
}

// Index 0 stands for "none": Add returns it for a key already taken and IndexOf for an unknown
// key, so Picture(0) is a null image. The refused third picture leaves two, which is why
// Picture(3) is null as well. The text "2" is no key here, so icon reads it as an index.
TEST(ImageList, PicturesByKeyOrOneBasedIndex)
{
    ImageList images;
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    EXPECT_EQ(images.Add(red, QStringLiteral("red")), 1);
    EXPECT_EQ(images.Add(blue, QStringLiteral("blue")), 2);
    EXPECT_EQ(images.Add(blue, QStringLiteral("red")), 0) << "a key is added once";
    EXPECT_EQ(images.IndexOf(QStringLiteral("blue")), 2);
    EXPECT_EQ(images.IndexOf(QStringLiteral("none")), 0);
    EXPECT_EQ(images.Picture(1).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(images.Picture(0).isNull());
    EXPECT_TRUE(images.Picture(3).isNull());
    EXPECT_FALSE(images.icon(QStringLiteral("2")).isNull());
}

// Inserting Start at position 1 moves gen to 2 and fld to 3. Qt's tab bar selects the first tab
// added to it by itself, and that must not count as a click. Afterwards one selection from code
// and one by mouse make two clicks; tabRect counts from 0, so tabRect(1) is the tab at position 2,
// gen.
TEST(TabStrip, TabsFromOneAndClickOnEveryChangeOfSelection)
{
    Form form;
    auto* tabs = new TabStrip(&form);
    tabs->resize(300, 30);
    form.Show();
    int clicks = 0;
    QObject::connect(tabs, &TabStrip::Click, tabs, [&] { ++clicks; });
    EXPECT_EQ(tabs->AddTab(QStringLiteral("General"), QStringLiteral("gen")), 1);
    EXPECT_EQ(tabs->AddTab(QStringLiteral("Fields"), QStringLiteral("fld")), 2);
    EXPECT_EQ(tabs->AddTab(QStringLiteral("Start"), QStringLiteral("start"), 1), 1);
    EXPECT_EQ(tabs->AddTab(QStringLiteral("again"), QStringLiteral("gen")), 0);
    EXPECT_EQ(clicks, 0) << "adding tabs is no choice";
    EXPECT_EQ(tabs->TabIndex(QStringLiteral("fld")), 3);
    tabs->setSelectedIndex(3);
    drv::click(tabs, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->SelectedIndex(), 2);
    EXPECT_EQ(tabs->TabKey(tabs->SelectedIndex()), QStringLiteral("gen"));
    EXPECT_EQ(clicks, 2);
}

// A key already on the bar gives 0 and no second button. ButtonClick carries the key, so a handler
// need not know the position, and one click leaves the "bold" button, added with style 1, switched
// on.
TEST(Toolbar, ButtonClickNamesTheKey)
{
    Form form;
    auto* bar = new Toolbar(&form);
    bar->resize(300, 30);
    form.Show();
    bar->AddButton(QStringLiteral("new"), QStringLiteral("New"));
    bar->AddButton(QStringLiteral("sep"), {}, {}, 3);
    bar->AddButton(QStringLiteral("bold"), QStringLiteral("B"), {}, 1);
    EXPECT_EQ(bar->AddButton(QStringLiteral("new"), QStringLiteral("again")), 0);
    QStringList keys;
    QObject::connect(bar, &Toolbar::ButtonClick, bar, [&](const QString& key) { keys << key; });
    drv::click(bar->widgetForAction(bar->Button(QStringLiteral("bold"))));
    drv::click(bar->widgetForAction(bar->Button(QStringLiteral("new"))));
    EXPECT_EQ(keys, (QStringList { "bold", "new" }));
    EXPECT_TRUE(bar->ButtonValue(QStringLiteral("bold")));
}

TEST(ScrollBar, ChangeFiresByUserAndCodeAndMaxMayBeBelowMin)
{
    Form form;
    auto* bar = new ScrollBar(Qt::Horizontal, &form);
    bar->resize(200, 17);
    form.Show();
    bar->setMin(0);
    bar->setMax(100);
    bar->setLargeChange(10);
    QList<int> values;
    QObject::connect(bar, &ScrollBar::Change, bar, [&] { values << bar->Value(); });
    bar->setValue(50);
    drv::click(bar, QPoint(150, 8)); // right of the thumb: a large step towards Max
    EXPECT_EQ(values, (QList<int> { 50, 60 }));
    // Qt's slider does not keep a minimum above its maximum, so the reversed pair has to be
    // remembered apart and shown by inverting the bar. The recorded values were compared before
    // this point, so what the range change itself reports does not matter.
    bar->setMin(100);
    bar->setMax(0);
    EXPECT_EQ(bar->Min(), 100);
    EXPECT_EQ(bar->Max(), 0);
    EXPECT_TRUE(bar->invertedAppearance());
}

TEST(UpDown, StepsWithinItsRangeOrWrapsAndKeepsTheBuddy)
{
    Form form;
    auto* text = new TextBox(&form);
    auto* updown = new UpDown(&form);
    updown->move(100, 0);
    form.Show();
    updown->setMin(1);
    updown->setMax(3);
    updown->setBuddy(text);
    int changes = 0;
    // Connecting after the range and buddy are set keeps the set-up out of the count. From 1 the
    // button gives 2 and stepUp gives 3; the next stepUp stays at 3 without a report, and with
    // wrapping on it goes round to 1.
    QObject::connect(updown, &UpDown::Change, updown, [&] { ++changes; });
    drv::click(updown->findChild<QToolButton*>(QStringLiteral("Up")));
    updown->stepUp();
    updown->stepUp();
    EXPECT_EQ(updown->Value(), 3);
    EXPECT_EQ(text->Text(), QStringLiteral("3"));
    EXPECT_EQ(changes, 2) << "held at Max, no change";
    updown->setWrap(true);
    updown->stepUp();
    EXPECT_EQ(updown->Value(), 1);
}

} // namespace
} // namespace korva::ui
