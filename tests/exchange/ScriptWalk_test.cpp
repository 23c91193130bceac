// The script walk: the places it lists, reading and writing one place by its key, and the
// variables it makes global.
#include "exchange/ScriptWalk.h"

#include "actions/ActionLine.h"
#include "actions/StoredScript.h"
#include "actions/Timers.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/StoredFolders.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// Packs one action with up to two parameters into its stored text; parameters left out stay empty.
QString action(const QString& code, const QString& p1 = {}, const QString& p2 = {})
{
    ActionLine line;
    line.Code = code;
    line.P[0] = p1;
    line.P[1] = p2;
    return pvBuildActionLine(line);
}

// A script is itself an action, with the code "script": its first parameter holds the packed lines
// and the second the names of its variables. Texts from action() can therefore be nested in it.
QString script(std::initializer_list<QString> actionLines, const QString& names = {})
{
    std::vector<ScriptLine> lines;
    for (const QString& text : actionLines)
        lines.push_back({ScriptLineKind::Action, text, {}});
    return action(QStringLiteral("script"), pvBuildScript(int32_t(lines.size()), lines), names);
}

// Sets up one script in each kind of place the walk visits: a form's menu, an element, the
// notification, a user function and a folder.
class ScriptWalkTest : public testing::DatabaseFixture {
protected:
    ScriptWalkTest()
        : DatabaseFixture(Start::FolderTree)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // This global carries the walk's text in both directions, so nothing from an earlier test
        // may be left in it.
        gScriptWalkText.clear();
        FormDef& form = formAt(0);
        form = FormDef{};
        form.Name = QStringLiteral("Items");
        form.Params = testing::params({{"pmenu_n", "1"}, {"pmenu_0_name", "Print"}});
        ParSet(form.Params, QStringLiteral("pmenu_0_script"), script({action("t_log", "menu")}));
        // An action that is not a script, so the walk must leave this place out of its list.
        ParSet(form.Params, QStringLiteral("onsel"), action("t_log", "plain action, no script"));
        ElementDef button;
        button.Name = QStringLiteral("Price");
        ParSet(button.Params, QStringLiteral("action"), script({action("t_log", "click")}));
        ParSet(button.Params, QStringLiteral("onchange"), script({action("t_log", "change")}));
        form.Elements = {button};
        form.ElementCount = 1;
        gFormCount = 1;
        ParSet(gDbHead.Params, QStringLiteral("notify_script"), script({action("t_log", "note")}));
        // The 41 is the function's id, which ends its key.
        gUserFuncs = {UserFunction{41, QStringLiteral("Tax"), script({action("var_set", "rate")}), {}}};
        gUserFuncCount = 1;
        folderId = addFolder(mainFolderId, QStringLiteral("Projects"));
        changeFolder(folderId, [](FolderInfo& folder) {
            ParSet(folder.Params, QStringLiteral("root_script"), script({action("t_log", "folder")}));
        });
    }
    // Returns the keys in the order the walk lists them. It overwrites gScriptWalkText, so a
    // script to be written must be put there after this call.
    QStringList listed()
    {
        gScriptWalkText.clear();
        ieScriptWalk(QStringLiteral("generate_list"));
        QStringList keys = gScriptWalkText.split(QChar(5));
        // Each key is followed by the separator, so splitting leaves one empty piece at the end,
        // which is checked and dropped.
        EXPECT_EQ(keys.takeLast(), QString());
        return keys;
    }
    int32_t folderId = 0;
};

TEST_F(ScriptWalkTest, ListsEveryScriptPlaceOnceInOrderWithKeysOfTheirOwn)
{
    const QStringList keys = listed();
    // Built at run time because the folder's id is assigned when the folder is added.
    const QString folderKey = txGetText(1799, 6) + u"::Projects - " + txGetText(3955, 0) + u"::" + QString::number(folderId);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Items::Menu Print::pmenu::0::-1"),
                        QStringLiteral("Items::Price::form_el::0::0"), QStringLiteral("Items::Price::form_el::0::0::onchange"),
                        txGetText(4930, 0) + u"::" + txGetText(4930, 1), txGetText(1799, 4) + u"::Tax::uf::41", folderKey}));
}

TEST_F(ScriptWalkTest, ReadsWritesAndDeletesOnePlaceByItsKey)
{
    const QString notifyKey = txGetText(4930, 0) + u"::" + txGetText(4930, 1);
    // The script was stored without variable names, so those checked below are added by the walk
    // when it reads this place.
    ieScriptWalk(QStringLiteral("get_script"), notifyKey);
    // The notification script gets the names of the variables the program hands it.
    EXPECT_EQ(pvParseActionLine(gScriptWalkText).P[1], QStringLiteral("text btext pars"));

    const QString changeKey = QStringLiteral("Items::Price::form_el::0::0::onchange");
    // To write a place, the new script goes into the global first and the key then says where it
    // belongs.
    gScriptWalkText = script({action("t_log", "changed")});
    ieScriptWalk(QStringLiteral("set_script"), changeKey);
    EXPECT_EQ(ParGet(formAt(0).Elements[0].Params, QStringLiteral("onchange")), gScriptWalkText);
    // Both places belong to the same button and their keys differ only in the last part, so the
    // click script must be untouched.
    EXPECT_EQ(ParGet(formAt(0).Elements[0].Params, QStringLiteral("action")), script({action("t_log", "click")}));

    // A folder's place is saved with the folder.
    const QString folderKey = listed().last();
    // The folder's place is the last one listed.
    gScriptWalkText = script({action("t_log", "new folder script")});
    ieScriptWalk(QStringLiteral("set_script"), folderKey);
    // Compares with the folder as stored, since changing only a copy in memory would lose the
    // script.
    EXPECT_EQ(ParGet(testing::storedFolder(folderId).Params, QStringLiteral("root_script")), gScriptWalkText);

    ieScriptWalk(QStringLiteral("delete_script"), changeKey);
    EXPECT_FALSE(listed().contains(changeKey));
    // One of the six places is gone and the others are still listed.
    EXPECT_EQ(listed().size(), 5);
}

} // namespace
} // namespace korva
