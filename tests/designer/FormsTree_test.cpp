/*
 * Drives the designer's tree of forms and its sheet tabs with real mouse events and checks what
 * gets selected, built or offered. The fixture adds a third form, so the tree holds a root with
 * the key xxxx0 and the nodes form0 to form2, numbered by table index and not by form id. Left
 * clicks are judged by the canvas and the designer state. Right clicks are judged by the menu
 * items visible at the moment the pop-up opens.
 */
#include "SelectionFixture.h"

#include "base/LanguageTexts.h"
#include "designer/model/DesignerState.h"
#include "forms/FormTabs.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <QMenu>

namespace korva::testing {
namespace {

class FormsTree : public SelectionFixture {
protected:
    void SetUp() override
    {
        SelectionFixture::SetUp();
        // A fatal failure in the base SetUp merely returns from that function, so it has to be
        // asked for here, before the designer is used.
        ASSERT_FALSE(HasFatalFailure());
        formAt(2) = form(3, "Supplier", { field(301, "Supplier name", ElText) });
        formAt(2).Width = 5000;
        formAt(2).Height = 3000;
        formAt(2).IconKey = QStringLiteral("<ico>record");
        // The slot is filled before it is counted, and the list is rebuilt last, because it shows
        // the forms as they stand at that moment.
        gDatabase.head.FormCount = 3;
        designer->SetFormsList();
    }

    void TearDown() override
    {
        // Slot 2 belongs to this fixture, so it is emptied here for the tests that follow.
        formAt(2) = FormDef {};
        SelectionFixture::TearDown();
    }

    ui::TreeView& tree() const { return *designer->FormsList; }

    // A point on the node's text, in the tree's pixels.
    QPoint pointOn(const QString& key) const
    {
        // The rectangle is in viewport coordinates, which is why the clicks go to the tree's
        // viewport and not to the tree itself. The 24 pixels lead past the node's left edge.
        const QRect rect = tree().visualItemRect(tree().Node(key));
        return rect.topLeft() + QPoint(24, rect.height() / 2);
    }

    // Right-clicks at the point and answers which Forms menu items the pop-up offered; empty when
    // no menu showed.
    QStringList offeredOnRightClick(QPoint at)
    {
        QStringList offered;
        QMenu* menu = designer->mnuForms->menu();
        // Visibility is read as the menu is about to show, when the designer has chosen the items
        // for the clicked node. Afterwards all three are visible again, so a later look would tell
        // nothing.
        const auto connection = QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
            for (int16_t i = 0; i < 3; ++i)
                if ((*designer->mnuForm2)(i)->action()->isVisible())
                    offered << QString::number(i);
        });
        // The answer is queued ahead of the click, because an open pop-up holds up the code that
        // raised it. The empty text picks no item.
        ui::testing::answerNextPopup(QString());
        ui::testing::click(tree().viewport(), at, Qt::RightButton);
        // The handler writes into the local list by reference, so it must not stay connected once
        // this method returns.
        QObject::disconnect(connection);
        // If no menu came up the queued answer is still waiting, and it would close some later
        // pop-up.
        ui::testing::dropAnswers();
        return offered;
    }
};

TEST_F(FormsTree, ListsTheFormsByIndexUnderTheRoot)
{
    QTreeWidgetItem* root = tree().Node(QStringLiteral("xxxx0"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), txGetText(145, 1));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 3);
    const char* names[] = { "Item", "Part", "Supplier" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui::TreeView::NodeKey(root->child(i)), QStringLiteral("form%1").arg(i));
        EXPECT_EQ(root->child(i)->text(0), QLatin1String(names[i]));
    }
    EXPECT_FALSE(root->child(2)->icon(0).isNull()) << "the form's icon";
    EXPECT_EQ(tree().SelectedItem(), root->child(0)) << "the form on the canvas";
}

TEST_F(FormsTree, ClickingAFormBuildsItAndShowsItsProperties)
{
    // An element is selected first, so that the click has a selection to clear.
    selectElement(itemElementId(ElText));
    ui::testing::click(tree().viewport(), pointOn(QStringLiteral("form2")));
    EXPECT_EQ(gCurFormIndex, 2);
    EXPECT_EQ(gDesignerState.selElementKind, -1);
    EXPECT_EQ(gDesignerState.propObjectId, -3);
    EXPECT_EQ(gDesignerState.propFormIndex, 2);
    EXPECT_EQ(ui::TreeView::NodeKey(tree().SelectedItem()), QStringLiteral("form2"));
    // Widths are in twips, 15 to a pixel, so the tolerance of 150 allows the canvas to be 10
    // pixels off.
    EXPECT_NEAR(designer->MainPic->Width(), 5000, 150);

    ui::testing::click(tree().viewport(), pointOn(QStringLiteral("xxxx0")));
    EXPECT_EQ(gCurFormIndex, 2) << "the root switches nothing";
}

TEST_F(FormsTree, RightClickingOffersTheFormsMenuWithoutSwitching)
{
    EXPECT_EQ(offeredOnRightClick(pointOn(QStringLiteral("xxxx0"))), QStringList { QStringLiteral("0") })
        << "the root offers only Add Form";
    EXPECT_EQ(offeredOnRightClick(pointOn(QStringLiteral("form1"))), (QStringList { QStringLiteral("1"), QStringLiteral("2") }))
        << "a form offers Clone Form and Delete Form";
    EXPECT_EQ(gCurFormIndex, 0) << "a right-click selects nothing";
    EXPECT_EQ(ui::TreeView::NodeKey(tree().SelectedItem()), QStringLiteral("form0"));
    // A point 40 pixels below the last node lies on no item at all.
    const QRect last = tree().visualItemRect(tree().Node(QStringLiteral("form2")));
    EXPECT_TRUE(offeredOnRightClick(QPoint(10, last.bottom() + 40)).isEmpty()) << "empty space offers nothing";
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_TRUE((*designer->mnuForm2)(i)->Visible()) << i;
}

TEST_F(FormsTree, OnlyALeftPressOnASheetTabSwitchesTheSheet)
{
    ui::PictureBox* strip = designer->FormsSwitch;
    if (strip->Height() == 0) // as the window's loading makes it
        strip->Move(0, 0, strip->Width(), 375);
    pvDrawFormTabs(designer, gDatabase.curRecord);
    // The second tab lies where moving the pointer makes it the hot one.
    int secondTab = -1;
    // The tab positions are not known here, so the pointer is moved along the strip in steps of 4
    // pixels until the strip's Tag names tab 1 as the hot one.
    for (int x = 0; x < strip->width() && secondTab < 0; x += 4) {
        ui::testing::mouseMoveTo(strip, QPoint(x, strip->height() / 2));
        if (strip->Tag() == QStringLiteral("1"))
            secondTab = x;
    }
    ASSERT_GE(secondTab, 0);
    const QPoint onTab(secondTab + 4, strip->height() / 2);
    // The right press comes first, while sheet 0 is still shown; after the left press a wrong
    // switch could no longer be told from a right one.
    ui::testing::click(strip, onTab, Qt::RightButton);
    EXPECT_EQ(shownSheet(), 0);
    ui::testing::click(strip, onTab);
    EXPECT_EQ(shownSheet(), 1);
}

} // namespace
} // namespace korva::testing
