// The form's own settings on the designer's panel: its pop-up menu items (added, renamed,
// scripted, moved and deleted), its title field and the folder for its new records.
#include "DesignerFixture.h"

#include "common/ParItemList.h"
#include "common/ParamString.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/FormPopupMenu.h"
#include "designer/model/FormProperties.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"
#include "support/RecordPickerAnswers.h"
#include "support/ScriptEditorAnswers.h"

#include <QAction>

namespace korva::testing {
namespace {

namespace driver = ui::testing;

// Runs with the form itself selected and the menu group open on the panel. Problems are collected
// before the base class tears down, so a dialog problem fails the test that caused it.
class FormMenuEditors : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        glSelectDesignerObject(-1, 0);
        choosePanelGroup(*designer, "tooltiptext");
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        DesignerFixture::TearDown();
    }
    // Gives the form these named items and loads it into the panel.
    void loadItems(const QStringList& names)
    {
        // Writes just the count and the names, as pmenu_n and pmenu_0_name onwards; showForm()
        // then reads them into the panel's list.
        QString& params = formAt(0).Params;
        ParSet(params, QStringLiteral("pmenu_n"), QString::number(names.size()));
        for (int i = 0; i < names.size(); ++i)
            ParSet(params, QStringLiteral("pmenu_%1_name").arg(i), names[i]);
        showForm();
    }
    void press(const char* key) const { designer->FormPopupButts->Button(QLatin1String(key))->trigger(); }
    bool enabled(const char* key) const { return designer->FormPopupButts->Button(QLatin1String(key))->isEnabled(); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < designer->FormPopupMenuList->ListCount(); ++i)
            names << designer->FormPopupMenuList->List(i);
        return names;
    }
    // Writes the list being edited into an empty parameter string and reads the key from there, so
    // it shows what would be saved and not what the form's Params hold at the moment.
    static QString stored(const QString& key)
    {
        QString params;
        gFormPopupMenuList.ApplyToParSS(params);
        return ParGet(params, key);
    }
};

TEST_F(FormMenuEditors, TheEditorsShowByTheNumberOfItems)
{
    // The hint label takes the place of the list, the name box and the script button while there
    // are no items. Deleting needs one item, moving needs two.
    const struct {
        QStringList names;
        bool hint, del, move;
    } cases[] = {
        { {}, true, false, false },
        { { "One" }, false, true, false },
        { { "One", "Two" }, false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.size());
        loadItems(c.names);
        EXPECT_EQ((*designer->FormPopupMenuLabel)(0)->Visible(), c.hint);
        EXPECT_EQ(designer->FormPopupMenuList->Visible(), !c.hint);
        EXPECT_EQ(designer->FormPopupMenuText->Visible(), !c.hint);
        EXPECT_EQ((*designer->FormPopupMenuButt)(0)->Visible(), !c.hint);
        EXPECT_EQ(enabled("del"), c.del);
        EXPECT_EQ(enabled("up"), c.move);
        EXPECT_EQ(enabled("down"), c.move);
    }
    // Relies on the last case of the table, whose two items are still loaded.
    EXPECT_EQ(designer->FormPopupMenuText->Text(), QStringLiteral("One")) << "the first item is selected";
    driver::screenshot((*designer->PrivateFrame)(201), QStringLiteral(KORVA_SCREENSHOT_DIR "/sheets_popupmenu.png"));
}

TEST_F(FormMenuEditors, AddingAsksForTheNameAndTheScriptAndACancelAddsNothing)
{
    loadItems({ QStringLiteral("One") });
    QString proposed;
    // The callback reads the proposed name before the box is cancelled. With one item in the list
    // the proposal ends in 2.
    answerInputBox(std::nullopt, [&proposed](InputForm& box) { proposed = box.Text1->Text(); });
    press("add");
    EXPECT_EQ(proposed, txGetText(4610, 1) + QStringLiteral(" 2")) << "numbered one past the items";
    EXPECT_EQ(gFormPopupMenuList.ItemN, 1);

    // The name is asked before the script, so here a name has already been given when the script
    // editor is cancelled, and it must not leave a half-made item.
    answerInputBox(QStringLiteral("Print"));
    answerScriptEditor(std::nullopt);
    press("add");
    EXPECT_EQ(gFormPopupMenuList.ItemN, 1) << "a cancelled script adds nothing";

    answerInputBox(QStringLiteral("Print"));
    answerScriptEditor(QStringLiteral("Beep"));
    press("add");
    EXPECT_EQ(listed(), (QStringList { "One", "Print" }));
    EXPECT_EQ(designer->FormPopupMenuList->ListIndex(), 1);
    EXPECT_EQ(stored(QStringLiteral("pmenu_n")), QStringLiteral("2"));
    // The script is stored as an action line, so both sides are parsed and their first parts
    // compared instead of the raw strings.
    EXPECT_EQ(pvParseActionLine(stored(QStringLiteral("pmenu_1_script"))).P[0],
        pvParseActionLine(editedScript(QStringLiteral("Beep"))).P[0]);
    EXPECT_TRUE(enabled("up"));
}

TEST_F(FormMenuEditors, TheSelectedItemIsRenamedScriptedMovedAndDeleted)
{
    loadItems({ QStringLiteral("One"), QStringLiteral("Two") });
    designer->FormPopupMenuList->setListIndex(1);
    EXPECT_EQ(designer->FormPopupMenuText->Text(), QStringLiteral("Two"));
    driver::type(designer->FormPopupMenuText, QStringLiteral("!")); // typed at the start
    EXPECT_EQ(listed(), (QStringList { "One", "!Two" })) << "renamed as it is typed";

    designer->FormPopupMenuOneTimeCheck->setValue(1);
    EXPECT_EQ(stored(QStringLiteral("pmenu_1_one_time")), QStringLiteral("1"));
    // Clearing the box writes 0 and does not remove the key.
    designer->FormPopupMenuOneTimeCheck->setValue(0);
    EXPECT_EQ(stored(QStringLiteral("pmenu_1_one_time")), QStringLiteral("0"));

    answerScriptEditor(QStringLiteral("Beep"));
    driver::click((*designer->FormPopupMenuButt)(0));
    EXPECT_EQ(pvParseActionLine(stored(QStringLiteral("pmenu_1_script"))).P[0],
        pvParseActionLine(editedScript(QStringLiteral("Beep"))).P[0]);

    // The item moves with everything it holds: the script set at index 1 is now at index 0, which
    // the deletion below depends on.
    press("up");
    EXPECT_EQ(listed(), (QStringList { "!Two", "One" }));
    EXPECT_EQ(designer->FormPopupMenuList->ListIndex(), 0) << "the selection follows";
    EXPECT_EQ(designer->FormPopupMenuOneTimeCheck->Value(), 0);

    // Deletes the scripted item at index 0, and One moves up into its place. The empty
    // pmenu_0_script shows that One did not inherit the script left at that index.
    press("del");
    EXPECT_EQ(listed(), QStringList { "One" });
    EXPECT_EQ(stored(QStringLiteral("pmenu_n")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("pmenu_0_script")), QString()) << "the script went with its item";
    EXPECT_FALSE(enabled("up"));
}

TEST_F(FormMenuEditors, TheFolderButtonFollowsTheFirstBoxAndKeepsItsFolderOnCancel)
{
    // The folder controls belong to another panel group than the one SetUp() opened.
    choosePanelGroup(*designer, "spec");
    (*designer->FolderCheck)(0)->setValue(0);
    (*designer->FolderCheck)(1)->setValue(1);
    EXPECT_FALSE(designer->FormFolderButt->isEnabled());
    (*designer->FolderCheck)(1)->setValue(0);
    EXPECT_FALSE(designer->FormFolderButt->isEnabled()) << "the second box does not decide";
    (*designer->FolderCheck)(0)->setValue(1);
    EXPECT_TRUE(designer->FormFolderButt->isEnabled());

    const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
    // Marks the button with values of the test's own, so that a cancelled picker can be seen to
    // leave both the id in the tag and the path in the caption alone.
    designer->FormFolderButt->setTag(QStringLiteral("0"));
    designer->FormFolderButt->setCaption(QStringLiteral("before"));
    answerPicker(cancel);
    driver::click(designer->FormFolderButt);
    EXPECT_EQ(designer->FormFolderButt->Tag(), QStringLiteral("0"));
    EXPECT_EQ(designer->FormFolderButt->Caption(), QStringLiteral("before"));

    // After a choice the tag holds the folder's id and the caption its path, and the two have to
    // change together.
    answerPicker([stock](SelectRootForm& picker) { chooseFolder(picker, stock); });
    driver::click(designer->FormFolderButt);
    EXPECT_EQ(designer->FormFolderButt->Tag(), QString::number(stock));
    EXPECT_EQ(designer->FormFolderButt->Caption(), qeFolderPath(stock, false));
}

TEST_F(FormMenuEditors, TheTitleComboSetsTheFormsTitleField)
{
    ui::ComboBox* titles = designer->FormTitleCombo;
    // Refills the list so that the positions are known: 0 is the text field and 1 the flag. The
    // field's id travels as item data, and NewIndex() gives the row just added.
    titles->Clear();
    for (const int16_t kind : { ElText, ElFlag }) {
        titles->AddItem(formAt(0).Elements[size_t(kind)].Name);
        titles->setItemData(titles->NewIndex(), itemElementId(kind));
    }
    // Picks the second row first, so that the step back to row 0 is a real change as well.
    // MainFieldId must receive the id from the item data, not the row number.
    titles->setListIndex(1);
    EXPECT_EQ(formAt(0).MainFieldId, itemElementId(ElFlag));
    titles->setListIndex(0);
    EXPECT_EQ(formAt(0).MainFieldId, itemElementId(ElText));
}

} // namespace
} // namespace korva::testing
