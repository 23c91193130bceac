/*
 * Tests the panel's editors for the separate element kinds: list texts, folder and form pickers,
 * relation sets, length limits, image import and calculation mode. A test sets keys in an
 * element's Params, loads them into the panel with show or selectElement, and works the buttons.
 * Answers to the dialogs are queued beforehand, because a modal dialog holds up the code that
 * opens it. Some editors write to Params or the database at once, while others keep the choice in
 * a control's Tag until edStoreKindProperties runs. The flag panelLoading keeps the filling of
 * controls from being stored as if the user had changed them.
 */
#include "SelectionFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerState.h"
#include "designer/model/KindProperties.h"
#include "designer/model/PanelLoad.h"
#include "forms/FormHost.h"
#include "options/ImageImportPage.h"
#include "options/OptionsForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "records/SelectFieldForm.h"
#include "records/SelectRootForm.h"
#include "store/RecordLinks.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"

namespace korva::testing {
namespace {

namespace driver = ui::testing;

class KindEditors : public SelectionFixture {
protected:
    // Items are addressed by index here, and the tests pass the kind constants as that index.
    ElementDef& element(int16_t index) { return formAt(0).Elements[size_t(index)]; }
    QString& params(int16_t index) { return element(index).Params; }

    void set(int16_t index, const char* key, const QString& value)
    {
        ParSet(params(index), QLatin1String(key), value);
    }

    // Shows the element at that index in the panel, its frame open, as selecting it does.
    void show(int16_t index)
    {
        // The frame for a kind has the index of the kind plus 2. The others are hidden, so that
        // one frame is open at a time.
        for (int16_t i = 2; i <= 16; ++i)
            (*designer->PrivateFrame)(i)->setVisible(i == element(index).Kind + 2);
        // These fields tell the loader and the buttons' handlers which element they work on, so
        // they must be set before the load.
        gDesignerState.propFormIndex = 0;
        gDesignerState.propElementIndex = index;
        gDesignerState.propElementType = element(index).Kind;
        gDesignerState.propControlIndex = 0;
        gDesignerState.propObjectId = element(index).Id;
        // The loader takes this by reference; what it leaves there is not used here.
        bool secondColour = true;
        // Filling the controls raises their change events, and handlers that store at once would
        // write half-loaded values back. The flag must be cleared again, or later real changes
        // would not be stored either.
        gDesignerState.panelLoading = true;
        edLoadKindProperties(secondColour);
        gDesignerState.panelLoading = false;
    }

    static void answerListText(const QString& text, QString* shown = nullptr)
    {
        // The handler runs later, when the dialog opens, so the text is captured by value, and the
        // string behind shown must live until then.
        driver::answerNextModal([text, shown](QWidget* w) {
            auto* editor = qobject_cast<SelectFieldForm*>(w);
            ASSERT_NE(editor, nullptr) << "the list text editor";
            // Read before the new text goes in, so the caller sees what the editor was opened
            // with.
            if (shown)
                *shown = editor->ListText->Text();
            editor->ListText->setText(text);
            driver::click(editor->OkButt);
        });
    }

    static void cancelFolderPicker()
    {
        driver::answerNextModal([](QWidget* w) {
            auto* picker = qobject_cast<SelectRootForm*>(w);
            // The cast gives null for any other dialog, so a wrong one fails here instead of being
            // cancelled by mistake.
            ASSERT_NE(picker, nullptr) << "the folder picker";
            driver::click(picker->CancelButt);
        });
    }
};

TEST_F(KindEditors, WholeListTextOfADependentCombo)
{
    QString p;
    ParSet(p, QStringLiteral("liststr_A"), QStringLiteral("x"));
    ParSet(p, QStringLiteral("liststr_B"), QStringLiteral("y\r\nz"));
    // The items come from the first argument and their sub-lists from the liststr_ keys. C has no
    // key and still gets a header, so that a sub-list can be typed under it.
    const QString whole = designer->ComboBaseOnConvertToOld(QStringLiteral("A\r\nB\r\nC"), p);
    EXPECT_EQ(whole, QStringLiteral("::A::\r\nx\r\n::B::\r\ny\r\nz\r\n::C::\r\n"));

    // Each text is split at its ::item:: headers, and the lines below a header become that item's
    // sub-list. Lines ahead of the first header count for an item with no name, hence the bare key
    // liststr_. Blanks around a header are ignored, and a header that names no listed item is
    // stored all the same.
    const struct {
        const char* name;
        const char* text;
        const char* key;
        const char* stored;
    } cases[] = {
        { "unchanged text", "::A::\r\nx\r\n::B::\r\ny\r\nz\r\n::C::\r\n", "liststr_A", "x" },
        { "an item without a sub-list gets no key", "::A::\r\nx\r\n::C::\r\n", "liststr_C", "(absent)" },
        { "an edited block", "::A::\r\nx\r\nw\r\n::B::\r\ny", "liststr_A", "x\r\nw" },
        { "an emptied block clears its sub-list (fault 9)", "::A::\r\n::B::\r\ny", "liststr_A", "" },
        { "an empty line opening a block adds nothing", "::B::\r\n\r\nq", "liststr_B", "q" },
        { "lines before the first header", "orphan\r\n::A::\r\nx", "liststr_", "orphan" },
        { "a header of an unknown item", " ::D:: \r\nd", "liststr_D", "d" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so the keys written by one do not show up in the next.
        QString q = p;
        designer->ComboBaseOnConvertToNew(QString::fromLatin1(c.text), q);
        const QString key = QLatin1String(c.key);
        // ParGet also sets gParFound, so it has to run before the flag is read. The flag is what
        // tells a key stored empty, as for the emptied block, from a key that is not there.
        const QString value = ParGet(q, key);
        EXPECT_EQ(gParFound ? value : QStringLiteral("(absent)"), QLatin1String(c.stored));
    }
}

TEST_F(KindEditors, ComboListEditorOpensTheWholeListOrOneSubList)
{
    // The combo's list depends on the value of the list element.
    set(ElList, "liststr", QStringLiteral("A\r\nB"));
    set(ElCombo, "combo_type", QStringLiteral("1"));
    set(ElCombo, "base_on", QString::number(itemElementId(ElList)));
    set(ElCombo, "liststr_A", QStringLiteral("x"));
    show(ElCombo);

    ShownList offered;
    // The keys count the entries offered: ffff0 is the whole list, ffff1 is A and ffff2 is B. The
    // list is answered first and the text editor second, in the order they open.
    answerList(QStringLiteral("ffff0"), &offered);
    QString shown;
    answerListText(QStringLiteral("::A::\r\nx\r\n::B::\r\nb1"), &shown);
    designer->EditComboList();
    EXPECT_EQ(
        offered.captions, (QStringList { txGetText(5490, 1), QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_EQ(shown, QStringLiteral("::A::\r\nx\r\n::B::\r\n"));
    // B had no sub-list before; typing below its header creates the key.
    EXPECT_EQ(ParGet(params(ElCombo), QStringLiteral("liststr_B")), QStringLiteral("b1"));

    answerList(QStringLiteral("ffff2"));
    answerListText(QStringLiteral("b2"), &shown);
    designer->EditComboList();
    EXPECT_EQ(shown, QStringLiteral("b1")) << "only B's sub-list";
    EXPECT_EQ(ParGet(params(ElCombo), QStringLiteral("liststr_B")), QStringLiteral("b2"));
    // Editing one sub-list must leave the others as they were.
    EXPECT_EQ(ParGet(params(ElCombo), QStringLiteral("liststr_A")), QStringLiteral("x"));

    // An empty key stands for a cancelled pick. No editor answer is queued, so an editor opening
    // anyway would be reported as a problem.
    answerList(QString());
    designer->EditComboList();
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "a cancelled pick opens no editor";

    // An own list is edited as it stands.
    set(ElCombo, "combo_type", QStringLiteral("0"));
    set(ElCombo, "liststr", QStringLiteral("one"));
    // No list answer is queued here, because a combo with its own list goes straight to the text
    // editor.
    answerListText(QStringLiteral("one\r\ntwo"), &shown);
    designer->EditComboList();
    EXPECT_EQ(ParGet(params(ElCombo), QStringLiteral("liststr")), QStringLiteral("one\r\ntwo"));
}

// A cancelled folder chooser answers no folder: the setting keeps the one it had.
TEST_F(KindEditors, CancelledFolderChoosersChangeNothing)
{
    set(ElValueButton, "doing", QStringLiteral("3"));
    set(ElValueButton, "rel_root", QStringLiteral("4"));
    // Loading puts the stored folder 4 into the button's Tag, which is where a choice would be
    // replaced.
    show(ElValueButton);
    cancelFolderPicker();
    driver::click((*designer->BButt)(0));
    EXPECT_EQ((*designer->BButt)(0)->Tag(), QStringLiteral("4"));
    // A default folder for new records must not appear as a by-product of the cancelled choice.
    EXPECT_FALSE(params(ElValueButton).contains(QStringLiteral("inputrec_rootid")));

    set(ElRelationGrid, "rel_root", QStringLiteral("4"));
    show(ElRelationGrid);
    cancelFolderPicker();
    // The grid has a chooser button of its own, which has to treat a cancelled pick in the same
    // way.
    driver::click((*designer->BButt)(4));
    EXPECT_EQ((*designer->BButt)(4)->Tag(), QStringLiteral("4"));
    EXPECT_FALSE(params(ElRelationGrid).contains(QStringLiteral("inputrec_rootid")));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(KindEditors, RelationToADeletedFormAsksForAFormFirst)
{
    set(ElValueButton, "doing", QStringLiteral("3"));
    set(ElValueButton, "rel_rectype", QStringLiteral("77"));
    set(ElValueButton, "rel_recfield", QStringLiteral("5"));
    // No form has the id 77, so there are no fields to choose from, and the forms have to be
    // offered first.
    show(ElValueButton);
    ShownList offered;
    answerList(QString(), &offered);
    driver::click((*designer->BButt)(1));
    EXPECT_EQ(offered.captions, (QStringList { QStringLiteral("Item"), QStringLiteral("Part") }));
    EXPECT_EQ((*designer->BButt)(1)->Tag(), QStringLiteral("77")) << "cancelling stores nothing";
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no field picker follows";
}

TEST_F(KindEditors, SecondGridOnTheSameSetIsReported)
{
    ElementDef other = element(ElRelationGrid);
    other.Id = 50;
    // The copy gets its own id and name, so that it counts as another grid and can be recognised
    // in the message.
    other.Name = QStringLiteral("Orders");
    ParSet(other.Params, QStringLiteral("link_id"), QStringLiteral("3"));
    FormDef& item = formAt(0);
    // The vector may already have spare entries past ElementCount. Taking the larger size adds
    // room when it is needed and does not cut off entries that exist.
    item.Elements.resize(std::max(item.Elements.size(), size_t(item.ElementCount) + 1));
    item.Elements[size_t(item.ElementCount++)] = other;
    // Sets are named for a pair of forms and a number, here set 3 between Item and Part.
    neSetRelSetName(itemForm, partForm, 3, QStringLiteral("Suppliers"));
    show(ElRelationGrid);

    // The set is chosen and named; the check then names the grid that uses it already (the
    // question is answered No).
    takeMessages();
    // The key ends in the number of the set, so ffff3 picks set 3, the one the Orders grid uses.
    answerList(QStringLiteral("ffff3"));
    answerInputBox(QStringLiteral("Suppliers"));
    driver::click(designer->RelSetLab);
    // Answering No does not undo the choice: the Tag holds 3, and the store below writes it to
    // link_id.
    EXPECT_EQ(designer->RelSetLab->Tag(), QStringLiteral("3"));
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Orders"))) << messages[0];
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Suppliers"))) << messages[0];
    edStoreKindProperties();
    EXPECT_EQ(ParGet(params(ElRelationGrid), QStringLiteral("link_id")), QStringLiteral("3"));

    // A set no other grid uses passes, and a cancelled name box keeps the set's name.
    answerList(QStringLiteral("ffff5"));
    // No value stands for a cancelled box, which differs from an empty name typed in.
    answerInputBox(std::nullopt);
    driver::click(designer->RelSetLab);
    EXPECT_EQ(designer->RelSetLab->Caption(), neRelSetName(itemForm, partForm, 5));
    EXPECT_EQ(driver::takeProblems(), QStringList());
}

TEST_F(KindEditors, SmallEditorsChangeTheirControls)
{
    // A plain text field has no value format.
    set(ElText, "ttype", QStringLiteral("0"));
    // Type 0 is plain text, so the format button answers with a message and opens no editor.
    show(ElText);
    takeMessages();
    driver::click((*designer->TFormatButt)(0));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1614, 0) });

    // The icon is cleared; the rich-text tool bar setting goes into the database at once.
    set(ElButton, "ico", QStringLiteral("<ico>save"));
    show(ElButton);
    // Button 1 clears the icon, while the icon's key is held in the Tag of button 0.
    driver::click((*designer->RBButt2)(1));
    EXPECT_TRUE((*designer->RBButt2)(0)->Tag().isEmpty());
    ui::ComboBox* buttons = (*designer->RTFCombo)(1);
    // Position 1 exists only if the combo has at least two entries, so it is filled up as far as
    // needed.
    while (buttons->ListCount() < 2)
        buttons->AddItem(QStringLiteral("item"));
    // Going to 0 first makes the step to 1 a real change, which is what raises the event that
    // stores the setting.
    buttons->setListIndex(0);
    buttons->setListIndex(1);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("rtfbox_butt")), QStringLiteral("1"));

    // A flag on the canvas does not toggle.
    ui::CheckBox* flag = designer->Host->SomeFlag(0);
    ASSERT_NE(flag, nullptr);
    driver::click(flag);
    EXPECT_EQ(flag->Value(), 0);

    // The length limit of a text field is a whole number once the box is left.
    designer->TSizeText->setText(QStringLiteral("12.7"));
    // The signal is sent by hand, since setting the text moves no focus. The fraction is cut off
    // and not rounded, so 12.7 gives 12.
    Q_EMIT designer->TSizeText->events()->LostFocus();
    EXPECT_EQ(designer->TSizeText->Text(), QStringLiteral("12"));

    // A double click on a label asks its name.
    show(ElLabel);
    designer->NameTxt->setText(QStringLiteral("el1"));
    answerInputBox(QStringLiteral("Heading"));
    // The name typed into the input box lands in the panel's name box, replacing el1.
    designer->ElementDblClick(ElLabel, 0);
    EXPECT_EQ(designer->NameTxt->Text(), QStringLiteral("Heading"));
    EXPECT_EQ(driver::takeProblems(), QStringList());
}

// A maximum length that is no whole number from 1 to 32767 is said, and the box shows the
// length the field keeps; a whole number in range passes without a word.
TEST_F(KindEditors, AMaximumLengthThatIsNoLengthIsSaid)
{
    show(ElMultiLine);
    // Values are pulled to the nearer end of the range: 0 goes to 1 and 99999 to 32767. Text that
    // is no number counts as the smallest, 1.
    const struct {
        const char* typed;
        const char* kept;
        bool said;
    } cases[]
        = { { "abc", "1", true }, { "0", "1", true }, { "99999", "32767", true }, { "2000", "2000", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        takeMessages();
        designer->MText1->setText(QString::fromLatin1(c.typed));
        Q_EMIT designer->MText1->events()->LostFocus();
        EXPECT_EQ(designer->MText1->Text(), QString::fromLatin1(c.kept));
        // The limit is already in Params once the box is left, with no call to
        // edStoreKindProperties.
        EXPECT_EQ(ParGet(params(ElMultiLine), QStringLiteral("tlimit")), QString::fromLatin1(c.kept));
        // The message quotes what was typed and not the length that was kept.
        const QStringList expected = c.said
            ? QStringList { glFillPlaceholder(txGetText(6851, 0), QString::fromLatin1(c.typed)) }
            : QStringList {};
        EXPECT_EQ(takeMessages(), expected);
    }
}

TEST_F(KindEditors, ImageImportSettingsComeBackIntoTheFrame)
{
    set(ElImage, "imjpeg", QStringLiteral("0"));
    show(ElImage);
    // The handler must be queued before the button is clicked, because the options dialog is open
    // for the whole of that click.
    driver::answerNextModal([](QWidget* w) {
        auto* form = qobject_cast<OptionsForm*>(w);
        ASSERT_NE(form, nullptr);
        form->imageImport->JPEGOption(2)->setValue(true);
        form->imageImport->SizeOption(2)->setValue(true);
        form->imageImport->ImSizeText->setText(QStringLiteral("640"));
        form->OkButt->click();
    });
    driver::click((*designer->ImFButt)(0));
    // The choices come back as Tags: the JPEG option on the button, the size option on the first
    // label and the size itself on the second. They reach the element's keys only with the store
    // below.
    EXPECT_EQ((*designer->ImFButt)(0)->Tag(), QStringLiteral("2"));
    EXPECT_EQ((*designer->ILab2)(0)->Tag(), QStringLiteral("2"));
    EXPECT_EQ((*designer->ILab2)(1)->Tag(), QStringLiteral("640"));
    edStoreKindProperties();
    EXPECT_EQ(ParGet(params(ElImage), QStringLiteral("imresizeto")), QStringLiteral("640"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(KindEditors, CalculationModeStoresAtOnceButNotWhileLoading)
{
    set(ElText, "ttype", QStringLiteral("2"));
    set(ElText, "mathstatic", QStringLiteral("1"));
    // Selected in the designer and not through show, so the panel is loaded the way a user's click
    // loads it.
    selectElement(itemElementId(ElText));
    ui::ComboBox& mode = *(*designer->TMathCombo)(0);
    // The combo must start at 1, or setting it to 0 would be no change and raise no event.
    ASSERT_EQ(mode.ListIndex(), 1);
    mode.setListIndex(0);
    EXPECT_EQ((*designer->TLabel2)(1)->Caption(), txGetText(1044, 0));
    EXPECT_EQ(ParGet(params(ElText), QStringLiteral("mathstatic")), QStringLiteral("0"));

    // With the flag up the caption still follows the combo, but the element keeps the 0 stored
    // before. The flag is lowered before the checks, so a failed one cannot leave it set.
    gDesignerState.panelLoading = true;
    mode.setListIndex(1);
    gDesignerState.panelLoading = false;
    EXPECT_EQ((*designer->TLabel2)(1)->Caption(), txGetText(1044, 1));
    EXPECT_EQ(ParGet(params(ElText), QStringLiteral("mathstatic")), QStringLiteral("0"))
        << "nothing stored while loading";
}

} // namespace
} // namespace korva::testing
