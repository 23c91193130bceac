/*
 * Checks the designer window as a whole: its captions and icons, its layout at extreme sizes, what
 * closing does to the forms, and the title field list built with a form. The fixture has already
 * prepared and shown the window, so a test that closes it calls dmPrepareDesigner and show again
 * before going on. Closing sorts the elements and, after changes, asks whether to keep them,
 * depending on the "nomessages" setting in gDbHead.Params.
 */
#include "DesignerFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "forms/FormBuild.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "support/DialogAnswers.h"

#include <QAction>
#include <QMessageBox>

namespace korva::testing {
namespace {

using DesignerWindow = DesignerFixture;

// Goes by ElementCount, which decides how many entries of Elements belong to the form.
QStringList elementNames(const FormDef& form)
{
    QStringList names;
    for (int16_t i = 0; i < form.ElementCount; ++i)
        names << form.Elements[size_t(i)].Name;
    return names;
}

void setTabOrder(ElementDef& element, const char* tabo)
{
    ParSet(element.Params, QStringLiteral("tabo"), QString::fromLatin1(tabo));
}

TEST_F(DesignerWindow, CaptionsItsBarsAndMenusWhenItLoads)
{
    EXPECT_EQ((*designer->EditorLab)(3)->Caption(), txGetText(134, 3));
    EXPECT_EQ((*designer->EditorLab)(6)->Caption(), txGetText(3900, 1));
    EXPECT_EQ((*designer->EditorBar)(0)->Button(QStringLiteral("elma3"))->toolTip(), txGetText(260, 3));
    EXPECT_EQ((*designer->EditorBar)(6)->Button(QStringLiteral("elmb16"))->toolTip(), txGetText(6500, 0));
    EXPECT_EQ((*designer->EditorBar)(3)->Button(QStringLiteral("fdown"))->toolTip(), txGetText(73, 2));
    EXPECT_EQ(designer->mnuEditOpt2->Caption(), txGetText(23, 0) + QStringLiteral("..."));
    // The menu text drops its last character before the dots are added, so a text of ten
    // characters keeps its first nine.
    const QString rule = txGetText(2647, 1);
    EXPECT_EQ((*designer->mnuOther2)(1)->Caption(), rule.left(rule.size() - 1) + QStringLiteral("..."));
    EXPECT_EQ((*designer->mnuFrEdit2)(1)->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));

    EXPECT_EQ((*designer->RTFCombo)(0)->ListCount(), 3);
    EXPECT_EQ((*designer->RTFCombo)(1)->ListCount(), 2);

    // Every palette and operation button has its icon.
    for (int16_t bar = 0; bar < designerToolBars; ++bar) {
        for (QAction* button : (*designer->EditorBar)(bar)->actions()) {
            // Separators are actions of the bar too but carry no icon.
            if (!button->isSeparator()) {
                EXPECT_FALSE(button->icon().isNull()) << button->data().toString().toStdString();
            }
        }
    }
    ui::testing::runEvents();
    screenshot(QStringLiteral("designer_window"));
    ui::testing::screenshot(designer, QStringLiteral(KORVA_SCREENSHOT_DIR "/designer_window.png"));
}

TEST_F(DesignerWindow, KeepsTheCanvasAreaBetweenItsLimitsForAnyWindowSize)
{
    // Sizes go in as pixels and limits come out in twips: the tiny window would leave less than
    // 300 for the area, the huge one more than 20000, so both ends of the range are reached.
    const struct {
        const char* what;
        QSize pixels;
        double backWidth, backHeight;
    } cases[] = { { "tiny", { 120, 40 }, 300, 300 }, { "huge", { 3000, 2200 }, 20000, 20000 } };
    const QSize usual = designer->size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        designer->resize(c.pixels);
        // The layout follows the resize event, so events run before anything is measured.
        ui::testing::runEvents();
        // Within a pixel: the area is placed in whole pixels.
        EXPECT_NEAR(designer->BackPic->Width(), c.backWidth, gProgram.twipsPerPixelX);
        EXPECT_NEAR(designer->BackPic->Height(), c.backHeight, gProgram.twipsPerPixelY);
        EXPECT_GE(designer->FormsList->Height(), 0) << "the tree's height is never negative";
        // The label stays on the window's lower edge: its top plus its height equals the client
        // height turned into twips.
        EXPECT_EQ(designer->FormRTLab->Top() + designer->FormRTLab->Height(),
            designer->clientSize().height() * gProgram.twipsPerPixelY);
    }
    designer->resize(usual);
}

TEST_F(DesignerWindow, ClosingPutsElementsInTabOrderAndKeepsTiesInTheirOrder)
{
    // Fault: the tab-order sort placed equal keys in reverse, so every close of the designer
    // reversed the elements without a "tabo" (labels, shapes, static images).
    FormDef& item = formAt(0);
    // The count and the vector are cut together so that they agree; five elements are enough for
    // two keys and three ties.
    item.ElementCount = 5;
    item.Elements.resize(5);
    // Elements without a number come first in their old order, 2, 3, 4; then "3" at index 1 and
    // "12" at index 0. The keys compare as numbers, since as text "12" would come before "3".
    for (const auto& [index, tabo] : { std::pair { 0, "12" }, { 1, "3" }, { 2, "" }, { 3, "" }, { 4, "" } })
        setTabOrder(item.Elements[size_t(index)], tabo);
    // Taken before the close, because the close reorders the elements in place.
    const QStringList before = elementNames(item);
    designer->close();
    ui::testing::runEvents();
    EXPECT_FALSE(designer->isVisible()) << "the close box hides the window";
    EXPECT_EQ(elementNames(formAt(0)), (QStringList { before[2], before[3], before[4], before[1], before[0] }));

    // A second opening and closing leaves the order as it is.
    dmPrepareDesigner(*designer);
    designer->show();
    // The names are read after reopening, so this compares one close with the next and would show
    // ties being reversed again.
    const QStringList sorted = elementNames(formAt(0));
    designer->close();
    EXPECT_EQ(elementNames(formAt(0)), sorted);
}

TEST_F(DesignerWindow, ClosingAfterChangesAsksWhetherToKeepThem)
{
    // Turns message boxes on, so that the question is really shown and can be answered.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    designer->close();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty()) << "nothing changed, nothing asked";
    dmPrepareDesigner(*designer);
    designer->show();

    // The changes touch two forms, a name in one and an element's parameters in the other, so
    // answering No has to put back both.
    const QString oldName = formAt(1).Name;
    formAt(1).Name = QStringLiteral("Renamed");
    ParSet(formAt(0).Elements[0].Params, QStringLiteral("tip"), QStringLiteral("new tip"));

    QString question;
    // The answer is prepared before close(), because close() does not return until the question is
    // answered.
    answerMessage(&question, QMessageBox::Cancel);
    designer->close();
    ui::testing::runEvents();
    EXPECT_EQ(question, txGetText(2551, 0));
    EXPECT_TRUE(designer->isVisible()) << "Cancel stays in the designer";

    // Cancel left the changes in place, so the second close asks again.
    answerMessage(&question, QMessageBox::No);
    designer->close();
    ui::testing::runEvents();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(formAt(1).Name, oldName) << "No puts the forms back";
    EXPECT_EQ(ParGet(formAt(0).Elements[0].Params, QStringLiteral("tip")), QString());
}

TEST_F(DesignerWindow, ClosingWithEveryMessageSwitchedOffKeepsTheChanges)
{
    // A question that cannot be shown would answer Cancel and keep the designer open for good.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    // No answer is prepared here: the close has to finish without a question and keep the new
    // name.
    formAt(1).Name = QStringLiteral("Renamed");
    designer->close();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(formAt(1).Name, QStringLiteral("Renamed"));
}

TEST_F(DesignerWindow, BuildingAFormListsItsValueFieldsForTheTitle)
{
    // The combo is a value field, so it may be the title; its fixture name is "el4".
    formAt(0).MainFieldId = itemElementId(ElCombo);
    frSet(designer, 0, true);
    QStringList listed;
    for (int i = 0; i < designer->FormTitleCombo->ListCount(); ++i)
        listed << designer->FormTitleCombo->List(i);
    EXPECT_FALSE(listed.contains(QStringLiteral("el1"))) << "a label holds no value";
    EXPECT_TRUE(listed.contains(QStringLiteral("el2")));
    EXPECT_EQ(designer->FormTitleCombo->Text(), QStringLiteral("el4"));

    // A title field that is not listed, or none: the first listed field becomes the title.
    for (const int32_t unlisted : { itemElementId(ElLabel), int32_t(0) }) {
        // Building the form also writes to it: the label's id and 0 are both replaced in
        // MainFieldId by the id stored with the combo's first entry.
        formAt(0).MainFieldId = unlisted;
        frSet(designer, 0, true);
        EXPECT_EQ(designer->FormTitleCombo->ListIndex(), 0);
        EXPECT_EQ(formAt(0).MainFieldId, designer->FormTitleCombo->ItemData(0));
    }
}

TEST_F(DesignerWindow, ReopeningDoesNotLoadTheWindowAgain)
{
    // Closing only hides the window, so the next opening meets the same object with its lists
    // already filled; filling them again would raise the count above 3.
    designer->close();
    dmPrepareDesigner(*designer);
    designer->show();
    EXPECT_EQ((*designer->RTFCombo)(0)->ListCount(), 3) << "the lists were not filled a second time";
    EXPECT_EQ(designer->PendingEditCommand, -1);
}

} // namespace
} // namespace korva::testing
