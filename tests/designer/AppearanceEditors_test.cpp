/*
 * Drives the handlers behind the designer's anchor buttons, colour and font choosers, edit menu,
 * alignment box and form background directly, without mouse events. A test first writes the stored
 * element or form, then shows it so that the controls load from it, then calls the handler and
 * compares the stored definition, and where it matters the live control, with the expected value.
 * Handlers that open a modal dialog need their answer queued beforehand, because the call does not
 * return until the dialog is closed. Selection lives in the shared gDesignerState, so two tests
 * put it back at their end.
 */
#include "DesignerFixture.h"

#include "designer/model/DesignerState.h"
#include "forms/ElementControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include <QColorDialog>
#include <QScopedValueRollback>
#include <QFontDialog>

namespace korva::testing {
namespace {

using AppearanceEditors = DesignerFixture;

// Queues a rejection for the next modal dialog, so it must be called before the handler that opens
// the dialog.
void cancelNextDialog()
{
    // A failed assertion here leaves only this callback, not the test that queued it.
    ui::testing::answerNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
}

// Joins the tags of three neighbouring buttons in the order near margin, size, far margin; first
// is 0 for the horizontal direction and 3 for the vertical one. "110" means that near margin and
// size are fixed and the far margin is free.
QString anchorTags(DesignerForm& d, int16_t first)
{
    return (*d.ScButt)(first)->Tag() + (*d.ScButt)(int16_t(first + 1))->Tag() + (*d.ScButt)(int16_t(first + 2))->Tag();
}

// At most two of the three anchors stay fixed. With "110", clicking the far margin would fix all
// three, so the near margin is freed and "011" remains.
TEST_F(AppearanceEditors, FixingTheThirdAnchorOfADirectionFreesTheFirstOtherOne)
{
    // When a third anchor is fixed, the first other one in button order gives way: "101" with a
    // click on the size frees the near margin, not the far one.
    const struct {
        const char* before;
        int16_t clicked; // 0..2 within the direction
        const char* after;
    } cases[] = {
        { "110", 2, "011" }, // fixing the far margin frees the near margin
        { "011", 0, "101" }, // fixing the near margin frees the size
        { "101", 1, "011" },
        { "110", 1, "100" }, // freeing changes no other anchor
        { "000", 0, "100" },
    };
    // Both directions follow the same table; in the vertical one a click on position 2 goes to
    // button 5.
    for (const int16_t first : { int16_t(0), int16_t(3) }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("direction %1, %2 + click %3").arg(first).arg(QLatin1String(c.before)).arg(c.clicked));
            // A reference to the stored element, so the check after the click reads what the
            // handler wrote.
            ElementDef& el = itemElement(ElText);
            QString nearTag, sizeTag, farTag;
            const QString before = QLatin1String(c.before);
            (first == 0 ? el.AnchorX : el.AnchorY) = scaleModeOfTags(before.mid(0, 1), before.mid(1, 1), before.mid(2, 1));
            // The buttons take their tags from the stored mode, so it has to be set first; the
            // assertion below proves the starting state before the click.
            showElement(ElText);
            ASSERT_EQ(anchorTags(*designer, first), before);

            designer->ScButt_Click(int16_t(first + c.clicked));
            const QString after = QLatin1String(c.after);
            EXPECT_EQ(anchorTags(*designer, first), after);
            // The expected mode comes from the same conversion as the starting one, so the table
            // needs no numeric mode values.
            EXPECT_EQ(first == 0 ? el.AnchorX : el.AnchorY, scaleModeOfTags(after.mid(0, 1), after.mid(1, 1), after.mid(2, 1)))
                << "the click stores the mode";
        }
    }
}

TEST_F(AppearanceEditors, ACancelledColourChooserChangesNothing)
{
    showElement(ElLabel);
    const int32_t before = designer->ColPic1->BackColor();
    cancelNextDialog();
    designer->ColPic1_Click();
    EXPECT_EQ(designer->ColPic1->BackColor(), before);

    // An accepted colour shows that the handler does work, so the unchanged colour above comes
    // from the cancel.
    answerColour(QColor(0, 0, 255));
    designer->ColPic1_Click();
    EXPECT_EQ(designer->ColPic1->BackColor(), 0xFF0000) << "blue as 0x00BBGGRR";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// Border, alignment and text colour reach both members, while the third element stays as it was.
TEST_F(AppearanceEditors, EditMenuItemsChangeEveryMemberOfAMultiSelection)
{
    FormDef& form = formAt(0);
    const int16_t a = itemElementIndex(ElText), b = itemElementIndex(ElLabel), other = itemElementIndex(ElFlag);
    // Sizes the flags to the form and clears them before the two members are marked.
    gDesignerState.multiSelFlags.assign(size_t(form.ElementCount), false);
    setMultiSelected(a, true);
    setMultiSelected(b, true);
    const int16_t lowest = std::min(a, b), highest = std::max(a, b);
    // The two sizes differ so that the font chooser's starting size tells which member it was
    // taken from.
    form.Elements[size_t(lowest)].Font = FontSpec { QStringLiteral("Liberation Serif"), 14, false, false };
    form.Elements[size_t(highest)].Font = FontSpec { QStringLiteral("Liberation Serif"), 9, false, false };
    form.Elements[size_t(other)].Border = 0;
    designer->msSelPic->show();
    gDesignerState.propFormIndex = 0;

    designer->mnuEpBorder2_Click(2);
    designer->mnuEpTextA2_Click(1);
    EXPECT_EQ(form.Elements[size_t(a)].Border, 2);
    EXPECT_EQ(form.Elements[size_t(b)].Border, 2);
    EXPECT_EQ(form.Elements[size_t(a)].TextAlign, 1);
    EXPECT_EQ(form.Elements[size_t(other)].Border, 0) << "not a member";

    const int32_t backBefore = form.Elements[size_t(a)].BackColor;
    cancelNextDialog();
    designer->mnuEpMisc_Click(1);
    EXPECT_EQ(form.Elements[size_t(a)].BackColor, backBefore);
    answerColour(QColor(255, 0, 0));
    designer->mnuEpMisc_Click(0);
    // Colours are stored with red in the lowest byte, so pure red is 0x0000FF.
    EXPECT_EQ(form.Elements[size_t(a)].ForeColor, 0x0000FF);
    EXPECT_EQ(form.Elements[size_t(b)].ForeColor, 0x0000FF);

    // The font chooser starts from the font of the member with the lowest index.
    int startSize = 0;
    // Runs inside mnuEpFont_Click while the chooser is open; startSize stays 0 if no chooser
    // appears.
    ui::testing::answerNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        startSize = dialog->currentFont().pointSize();
        dialog->reject();
    });
    designer->mnuEpFont_Click();
    EXPECT_EQ(startSize, 14);
    EXPECT_EQ(form.Elements[size_t(highest)].Font.Size, 9) << "a cancelled font chooser changes nothing";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
    designer->msSelPic->hide();
}

TEST_F(AppearanceEditors, AlignmentReachesATextFieldsControlInPlaceButNotWhileLoading)
{
    const int16_t index = itemElementIndex(ElText);
    gDesignerState.selElementKind = ElText;
    // The selection is set by hand, and the control index is derived from the element's index in
    // the form.
    gDesignerState.selControlIndex = frCtlIndexOfElement(0, ElText, index);
    showElement(ElText);
    auto* box = dynamic_cast<ui::TextBox*>(frGetElementObj(designer, index));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Alignment(), 0);

    {
        // The flag returns to its former value at the end of this block, before the next change of
        // the list.
        const QScopedValueRollback loading(gDesignerState.panelLoading, true);
        designer->AlignCombo->setListIndex(2);
    }
    EXPECT_EQ(box->Alignment(), 0) << "a change made while loading touches nothing";
    EXPECT_EQ(itemElement(ElText).TextAlign, 0);

    // The list already stands at 2 from the loading step, so 1 is a real change. The box fetched
    // at the start must show it, which proves that the control was not replaced.
    designer->AlignCombo->setListIndex(1);
    EXPECT_EQ(box->Alignment(), 1);
    EXPECT_EQ(itemElement(ElText).TextAlign, 1);
    gDesignerState.selElementKind = -1;
}

TEST_F(AppearanceEditors, TheFormsFontButtonChangesTheDatabasesElementFont)
{
    showForm();
    // A copy, not a reference, so the later comparison is with the state before the click.
    const FormDef before = formAt(0);
    answerFont(QFont(QStringLiteral("Liberation Mono"), 11));
    designer->FontButt_Click();
    EXPECT_EQ(gDatabase.head.DefaultFont.Size, 11);
    EXPECT_EQ(formAt(0).Elements[0].Font, before.Elements[0].Font);
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(AppearanceEditors, RemovingTheFormsBackgroundDisablesTheRemoveButton)
{
    // Set before the form is shown, because showing it decides whether the remove button is
    // enabled.
    formAt(0).BackPicture = QStringLiteral("sky");
    showForm();
    EXPECT_TRUE(designer->FormDelBack->isEnabled());
    designer->FormDelBack_Click();
    EXPECT_EQ(formAt(0).BackPicture, QString());
    EXPECT_FALSE(designer->FormDelBack->isEnabled());
}

} // namespace
} // namespace korva::testing
