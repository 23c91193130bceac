// The menus that follow the open database: the Folder menu by the shown folder and the user's
// rights, the table-style and Add-record items built from the forms, the record's user
// operations and the captions of the record operations.
#include "OpenWindowFixture.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/FormMenus.h"
#include "folderview/RecordUserMenu.h"
#include "mainwindow/RecordGrids.h"
#include "mainwindow/RecordOpMenus.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NewObjects.h"
#include "store/NewRecord.h"
#include "store/RecordValues.h"
#include "store/TableStyleDefaults.h"
#include "store/UsersGroups.h"
#include "tableview/TableStyleForms.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// The tests write forms, rights and settings straight into the open database and program state,
// then show a folder or call a menu builder and read back what the items show. Nothing updates by
// itself in between: a change counts only after the next showing or building.
class FolderMenus : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gProgram.mayEditFolders = true;
    }

    // Shows the folder with its first record, as the tree does; showing sets the Folder menu.
    static void show(int32_t folderId) { frSetRoot(folderId, 0, false); }

    // The folder's settings changed in memory, as the folder views read them.
    void showWith(const QString& folderParams)
    {
        // A new folder is made on each call, so the settings of one case cannot carry over into
        // the next.
        const int32_t id = addFolder(mainFolderId, QStringLiteral("Shown"), folderParams);
        show(id);
    }

    // Forms: element kinds listed give fields 1, 2, ... of the form.
    static FormDef& setForm(
        int32_t index, int32_t id, const QString& name, std::initializer_list<int16_t> kinds = {})
    {
        gDatabase.head.FormCount = std::max<int32_t>(gDatabase.head.FormCount, index + 1);
        FormDef& form = formAt(index);
        // Clearing the place first drops the parameters of an earlier form, such as a hidden Add
        // item.
        form = FormDef {};
        form.Id = id;
        form.Name = name;
        int32_t field = 0;
        for (int16_t kind : kinds) {
            ElementDef element;
            // Every kind takes the next number, labels and buttons included: text, label, text
            // gives the fields 1, 2 and 3.
            element.Id = ++field;
            element.Kind = kind;
            form.Elements.push_back(element);
        }
        // The element count is kept beside the vector; entries past it do not count as fields.
        form.ElementCount = int16_t(form.Elements.size());
        return form;
    }

    // The main window's picture with the menu of the menu bar open; the open menu is a window of
    // its own, drawn onto the picture where it stands.
    QPixmap withMenuOpen(ui::Menu* title)
    {
        QMenu* menu = title->menu();
        const QRect place = form->MenuBar()->actionGeometry(title->action());
        // popup() returns at once, unlike exec(), so the test goes on while the menu is open. The
        // events are then run to let it be laid out and painted before it is grabbed.
        menu->popup(form->MenuBar()->mapToGlobal(place.bottomLeft()));
        ui::testing::runEvents();
        QPixmap picture = form->grab();
        QPainter painter(&picture);
        // The menu's position is on the screen, the picture's origin is the window's corner, so
        // the one is taken from the other. A menu at (310, 250) over a window at (300, 200) is
        // drawn at (10, 50).
        painter.drawPixmap(menu->pos() - form->mapToGlobal(QPoint(0, 0)), menu->grab());
        // The painter has to let go of the picture before it is returned.
        painter.end();
        menu->hide();
        return picture;
    }

    // Surplus items stay in the array but hidden, so the array's count can be higher than the
    // number of captions returned here.
    QStringList visibleCaptions(const ui::ControlArray<ui::Menu>& items) const
    {
        QStringList captions;
        for (ui::Menu* item : items.members())
            if (item->Visible())
                captions << item->Caption();
        return captions;
    }
};

TEST_F(FolderMenus, FolderCommandsFollowTheRightsAndTheGroupsPermission)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Plain"));
    // Rename, access and the two property items go with right 20, Delete and the sub-folder sort
    // with right 21. Neither alone brings Clone. The separator shows as soon as one of the two
    // groups does. The layout menu heeds none of these rights, but disappears with the rest when
    // the group may not change folders.
    const struct {
        const char* name;
        std::vector<int> rightsOff;
        bool mayEdit;
        // Visible: mnuRootAct 0, 1, 2, 4, 5, 6, 7; mnuSubRoot 0 and 1; mnuFolderLayout.
        bool separator, renameGroup, clone, remove, subSort, layout;
    } cases[] = {
        { "administrator", {}, true, true, true, true, true, true, true },
        { "without rights 20, 21 and 51", { 20, 21, 51 }, true, false, false, false, false, false, true },
        { "right 21 alone", { 20, 51 }, true, true, false, false, true, true, true },
        { "right 20 alone", { 21, 51 }, true, true, true, false, false, false, true },
        { "group may not change folders", {}, false, false, false, false, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rights are switched on again first, so those taken away in one case do not stay away
        // in the next.
        gProgram.rightEnabled.fill(1);
        for (int right : c.rightsOff)
            gProgram.rightEnabled[size_t(right)] = 0;
        gProgram.mayEditFolders = c.mayEdit;
        // Showing the folder sets the menu anew from the rights just written; without it the items
        // would still stand as in the case before.
        show(folder);
        EXPECT_EQ(form->mnuRootAct(0)->Visible(), c.separator);
        for (int16_t i : { 1, 2, 4, 5 })
            EXPECT_EQ(form->mnuRootAct(i)->Visible(), c.renameGroup) << "item " << i;
        EXPECT_EQ(form->mnuRootAct(6)->Visible(), c.clone);
        EXPECT_EQ(form->mnuRootAct(7)->Visible(), c.remove);
        EXPECT_EQ(form->mnuSubRoot(0)->Visible(), c.subSort);
        EXPECT_EQ(form->mnuSubRoot(1)->Visible(), c.subSort);
        EXPECT_EQ(form->mnuFolderLayout->Visible(), c.layout);
        EXPECT_FALSE(form->mnuRootAct(8)->Visible()) << "not the recycle bin";
    }
}

TEST_F(FolderMenus, RecycleBinOffersEmptyingOnlyWhenItHoldsSomething)
{
    // Visible and enabled are told apart here: an empty bin still shows the item for emptying, but
    // greyed.
    show(gDatabase.head.RecycleBinId);
    EXPECT_TRUE(form->mnuRootAct(8)->Visible());
    EXPECT_FALSE(form->mnuRootAct(8)->Enabled()) << "nothing to empty";
    EXPECT_FALSE(form->mnuRootAct(7)->Enabled()) << "the bin itself is not deleted";

    addFolder(gDatabase.head.RecycleBinId, QStringLiteral("Thrown away"));
    // The menu takes in the new sub-folder only when the bin is shown again.
    show(gDatabase.head.RecycleBinId);
    EXPECT_TRUE(form->mnuRootAct(8)->Enabled());

    // An ordinary folder after the bin has to bring Delete back, so the bin's disabled state may
    // not stick.
    show(addFolder(mainFolderId, QStringLiteral("Elsewhere")));
    EXPECT_FALSE(form->mnuRootAct(8)->Visible());
    EXPECT_TRUE(form->mnuRootAct(7)->Enabled());
    EXPECT_TRUE(form->mnuRootAct(7)->Visible());

    // Only an administrator may empty it, so nobody else is offered it.
    gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Staff"), 2, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(90, QStringLiteral("clerk"), 90);
    loginAs(gUserCount - 1);
    show(gDatabase.head.RecycleBinId);
    // Makes sure the clerk really has the bin on view. Had the showing been refused, a missing
    // item would prove nothing about the user's level.
    ASSERT_EQ(gDatabase.curFolder.Id, gDatabase.head.RecycleBinId);
    EXPECT_FALSE(form->mnuRootAct(8)->Visible());
}

// Rename and Clone take a change on the folder, Access and Properties full access: a user is
// offered what the level on the folder allows and nothing that the command would refuse.
TEST_F(FolderMenus, FolderCommandsFollowTheLevelOnTheFolder)
{
    gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Readers"), 1, {}, {} });
    gDatabase.groups.push_back(GroupDef { 91, QStringLiteral("Staff"), 2, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(90, QStringLiteral("reader"), 90);
    addUser(91, QStringLiteral("clerk"), 91);
    // The users are named by their places in the list: 0 is the administrator, and after the two
    // additions the reader is last but one and the clerk last.
    const struct {
        const char* name;
        int32_t user;
        bool rename, accessAndProperties, clone;
    } cases[] = {
        { "administrator", 0, true, true, true },
        { "read level", gUserCount - 2, false, false, false },
        { "change level", gUserCount - 1, true, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.user);
        // Set after the login, so that the flag is the same for every user and only the level on
        // the folder tells the cases apart.
        gProgram.mayEditFolders = true;
        show(gDatabase.head.RecycleBinId);
        ASSERT_EQ(gDatabase.curFolder.Id, gDatabase.head.RecycleBinId);
        EXPECT_EQ(form->mnuRootAct(1)->Visible(), c.rename);
        EXPECT_EQ(form->mnuRootAct(2)->Visible(), c.accessAndProperties);
        EXPECT_EQ(form->mnuRootAct(4)->Visible(), c.accessAndProperties);
        EXPECT_EQ(form->mnuRootAct(6)->Visible(), c.clone);
        // The layout is stored with the folder, a change as renaming is.
        EXPECT_EQ(form->mnuFolderLayout->Visible(), c.rename);
        const QString layoutBefore = ParGet(gDatabase.curFolder.Params, QStringLiteral("root_layout"));
        // Item 5 writes layout 2. That has to happen exactly for the users who are offered the
        // layout menu, so triggering the item directly also checks that the command itself refuses
        // the reader.
        form->mnuFolderLayout2(5)->action()->trigger();
        EXPECT_EQ(ParGet(gDatabase.curFolder.Params, QStringLiteral("root_layout")) == QStringLiteral("2"),
            c.rename);
        // The layout is put back in memory and stored. Otherwise the 2 written by the
        // administrator would still be there for the reader and look like a change of his.
        ParSet(gDatabase.curFolder.Params, QStringLiteral("root_layout"), layoutBefore);
        EXPECT_TRUE(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
        // Drops what the refused command may have said, so it does not wait for a later check.
        takeMessages();
    }
}

// A reader's Add that the folder's level refuses leaves the shown record shown, its box filled;
// the refusal names the folder.
TEST_F(FolderMenus, ARefusedAddLeavesTheShownRecordShown)
{
    FormDef& shown = formAt(0);
    // The new element goes in at the place just past the last one, and the count is raised once it
    // has been set up. Its id is read from the element afterwards, since it is not chosen here.
    const auto at = int16_t(shown.ElementCount);
    neInitElement(0, at, ElText);
    ++shown.ElementCount;
    ElementDef& element = shown.Elements[size_t(at)];
    element.Left = 1500;
    element.Top = 2000;
    element.Width = 3000;
    element.Height = 315;
    const int32_t field = element.Id;
    // The element was added by hand, so the field cache is rebuilt and the forms are saved before
    // a record with a value in that field is made.
    ieRebuildFieldCache();
    ASSERT_TRUE(neSaveAllFR());
    const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
    const int32_t hammer = addListedRecordOfForm(stock, shown.Id, { { field, QStringLiteral("Hammer") } });
    gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Readers"), 1, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(90, QStringLiteral("reader"), 90);
    loginAs(gUserCount - 1);
    form->show();
    frSetRoot(stock, hammer, false);
    ui::testing::runEvents();
    // Collects the texts of the boxes that are visible within the window and not empty. With one
    // filled field the list is exactly "Hammer"; a cleared view would give an empty list.
    const auto shownTexts = [this] {
        QStringList texts;
        for (ui::TextBox* box : form->findChildren<ui::TextBox*>())
            if (box->isVisibleTo(form) && !box->Text().isEmpty())
                texts << box->Text();
        return texts;
    };
    ASSERT_EQ(shownTexts(), QStringList { QStringLiteral("Hammer") });
    takeMessages();
    // The reader has level 1 on the folder, so the add is refused, which shows as a record id of 0
    // or less.
    EXPECT_LE(qeNewRecord(stock, shown.Id, gCurUser, false, false, QString(), false).Id, 0);
    // Lets any redraw that was put off take place, so the checks see the final state of the
    // window.
    ui::testing::runEvents();
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(2530, 1), QStringLiteral("Stock")) });
    // The record in memory, the box on the form and the value read through the field all have to
    // agree that Hammer is still the one shown.
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    EXPECT_EQ(shownTexts(), QStringList { QStringLiteral("Hammer") });
    EXPECT_EQ(qeGetData(gDatabase.curRecord, field), QStringLiteral("Hammer"));
}

TEST_F(FolderMenus, LayoutItemsAreCheckedAndEnabledByTheFolderSettings)
{
    // Under layout 0 the split picks one of the items 0, 1 and 2; a split without an item, such as
    // 7, checks none. Layouts 1 and 2 check item 4 or 5 whatever the split says. Without settings
    // both count as 0, which checks item 0. Content types 1 and 3 disable the whole menu, type 2
    // does not.
    const struct {
        const char* name;
        QString folderParams;
        std::vector<int16_t> checked;
        bool layoutEnabled;
    } cases[] = {
        { "list and form, side by side", params({ { "root_layout", "0" }, { "root_layout_split", "2" } }),
            { 2 }, true },
        { "list and form, first split", {}, { 0 }, true },
        { "list only", params({ { "root_layout", "1" }, { "root_layout_split", "2" } }), { 4 }, true },
        { "form only", params({ { "root_layout", "2" } }), { 5 }, true },
        { "split out of range marks nothing",
            params({ { "root_layout", "0" }, { "root_layout_split", "7" } }), {}, true },
        { "calendar folder", params({ { "root_content_type", "3" } }), { 0 }, false },
        { "query folder", params({ { "root_content_type", "2" } }), { 0 }, true },
        { "html folder", params({ { "root_content_type", "1" } }), { 0 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showWith(c.folderParams);
        for (int16_t i : { 0, 1, 2, 4, 5 }) {
            const bool expected = std::find(c.checked.begin(), c.checked.end(), i) != c.checked.end();
            EXPECT_EQ(form->mnuFolderLayout2(i)->Checked(), expected) << "item " << i;
        }
        EXPECT_EQ(form->mnuFolderLayout->Enabled(), c.layoutEnabled);
    }
}

TEST_F(FolderMenus, ListViewAndSubFolderSortNeedSomethingToWorkOn)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Parent"));
    show(folder);
    // The list view needs a record and a layout that has a list, the sort at least two
    // sub-folders. The steps below add these one at a time.
    EXPECT_FALSE(form->mnuListView1->Enabled()) << "shown without records";
    EXPECT_FALSE(form->mnuSubRoot(1)->Enabled()) << "no sub-folders";

    addListedRecordOfForm(folder, 1, {});
    addFolder(folder, QStringLiteral("One"));
    show(folder);
    EXPECT_TRUE(form->mnuListView1->Enabled());
    EXPECT_FALSE(form->mnuSubRoot(1)->Enabled()) << "one sub-folder has nothing to sort";

    addFolder(folder, QStringLiteral("Two"));
    // The record is still there, so it is the form-only layout alone that disables the list view.
    changeFolder(
        folder, [](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_layout"), QStringLiteral("2")); });
    show(folder);
    EXPECT_TRUE(form->mnuSubRoot(1)->Enabled());
    EXPECT_FALSE(form->mnuListView1->Enabled()) << "form-only layout has no list";
}

TEST_F(FolderMenus, FormMenusListTheFormsAndTheirTableStyles)
{
    // Four kinds of form in turn: an ordinary one, a hidden one, one that hides its Add item by a
    // parameter, and another ordinary one after them, which shows how the places shift.
    setForm(0, 11, QStringLiteral("Contacts"), { ElText, ElLabel, ElText });
    setForm(1, 12, QStringLiteral("Hidden type")).Hidden = 1;
    ParSet(setForm(2, 13, QStringLiteral("Invoices")).Params, QStringLiteral("hide_add_menu"),
        QStringLiteral("1"));
    setForm(3, 14, QStringLiteral("Tasks"));
    // Two styles of a form that was deleted.
    ASSERT_TRUE(tsAddStyle(99, QStringLiteral("Old list")));
    ASSERT_TRUE(tsAddStyle(99, QStringLiteral("Old grid")));
    // Counted after the two styles of the deleted form, so the rise of 4 below is one style per
    // form, the hidden form included.
    const int16_t before = gDbHead.TableStyleCount;

    frBuildFormMenus();

    EXPECT_EQ(gDbHead.TableStyleCount, before + 4) << "each form got its own style";
    ASSERT_EQ(form->mnuLV_TS.Count(), gDbHead.TableStyleCount);
    const QStringList captions = visibleCaptions(form->mnuLV_TS);
    EXPECT_TRUE(captions.contains(QStringLiteral("Old list")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Old grid")));
    // The number in the caption is the count of styles before the build: had there been five, the
    // caption would end in 5.
    const QString contactsStyle
        = QStringLiteral("Contacts: ") + txGetText(12, 5) + QLatin1Char(' ') + QString::number(before);
    EXPECT_TRUE(captions.contains(contactsStyle)) << captions.join(QLatin1Char('|')).toStdString();
    const int16_t last = int16_t(gDbHead.TableStyleCount - 1);
    // The tag carries the whole text of the style, not its number.
    EXPECT_EQ(form->mnuLV_TS(last)->Tag(), gDbHead.TableStyles[size_t(last)]);

    // Hidden forms have no item; a form that hides its item keeps its place.
    ASSERT_EQ(form->mnuAddRec2.Count(), 3);
    EXPECT_EQ(form->mnuAddRec2(1)->Caption(), QStringLiteral("Invoices"));
    EXPECT_FALSE(form->mnuAddRec2(1)->Visible());
    EXPECT_EQ(visibleCaptions(form->mnuAddRec2),
        (QStringList { QStringLiteral("Contacts"), QStringLiteral("Tasks") }));
    EXPECT_EQ(form->mnuAddRec2(2)->Tag(), QStringLiteral("14"));
    EXPECT_TRUE(form->mnuAdd->Visible());
    EXPECT_TRUE(form->mnuLine4273->Visible());

    // Fewer forms later: the surplus items stay loaded but hidden; fewer styles unload items.
    gDatabase.head.FormCount = 1;
    gDbHead.TableStyleCount = int16_t(before + 3); // up to the style of Contacts
    frBuildFormMenus();
    EXPECT_EQ(form->mnuLV_TS.Count(), before + 3);
    EXPECT_EQ(form->mnuAddRec2.Count(), 3);
    EXPECT_EQ(visibleCaptions(form->mnuAddRec2), QStringList { QStringLiteral("Contacts") });
}

TEST_F(FolderMenus, AddMenuFollowsRightEightAndTheFolderPermission)
{
    // The Add menu needs right 8 and something to add, be it a record type or a folder. The folder
    // items follow the folder permission alone, even without right 8. The separator goes only when
    // folders are allowed and no record item is shown, as in the second case.
    const struct {
        const char* name;
        bool right8, mayEdit, addItemShown;
        bool addMenu, folderItems, separator;
    } cases[] = {
        { "all", true, true, true, true, true, true },
        { "no record items, folders allowed", true, true, false, true, true, false },
        { "record items, folders locked", true, false, true, true, false, true },
        { "nothing to add", true, false, false, false, false, true },
        { "without right 8", false, true, true, false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // setForm never lowers the count, so it is set to one form here, whatever the database
        // held before.
        gDatabase.head.FormCount = 1;
        setForm(0, 1, QStringLiteral("Contacts"));
        if (!c.addItemShown)
            ParSet(formAt(0).Params, QStringLiteral("hide_add_menu"), QStringLiteral("1"));
        gProgram.rightEnabled[8] = c.right8 ? 1 : 0;
        gProgram.mayEditFolders = c.mayEdit;
        frBuildFormMenus();
        EXPECT_EQ(form->mnuAdd->Visible(), c.addMenu);
        EXPECT_EQ(form->mnuAddFolder(0)->Visible(), c.folderItems);
        EXPECT_EQ(form->mnuAddFolder(1)->Visible(), c.folderItems);
        EXPECT_EQ(form->mnuLine4273->Visible(), c.separator);
    }
}

TEST_F(FolderMenus, DropMissingColumnsKeepsWhatTheFormStillHas)
{
    // Fields 1 and 2 are a label and a text box (the label is still an element of the form).
    FormDef& form = setForm(0, 7, QStringLiteral("Short"), { ElLabel, ElText });
    // The ids are moved to 3 and 4, so the columns 1 and 2 in the cases name elements that the
    // form no longer has.
    form.Elements[0].Id = 3;
    form.Elements[1].Id = 4;
    // Negative columns belong to the system and stay. Columns 1, 2, 3 come down to 3 alone; 0, 4,
    // -2 keep their order without the 0. When nothing remains, or there was nothing to begin with,
    // the style falls back to -3 and -2.
    const struct {
        const char* name;
        QStringList columns;
        QStringList expected;
    } cases[] = {
        { "two of three lost", { "1", "2", "3" }, { "3" } },
        { "system column kept", { "-3", "1" }, { "-3" } },
        { "nothing left", { "1" }, { "-3", "-2" } },
        { "column 0 removed", { "0", "4", "-2" }, { "4", "-2" } },
        { "no columns at all", {}, { "-3", "-2" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString style;
        ParSet(style, QStringLiteral("ts_form_id"), QStringLiteral("7"));
        ParSet(style, QStringLiteral("ts_col_n"), QString::number(c.columns.size()));
        for (qsizetype i = 0; i < c.columns.size(); ++i)
            ParSet(style, QStringLiteral("ts_col_id") + QString::number(i), c.columns[i]);
        tsDropMissingColumns(style);
        QStringList columns;
        // Read back by the count in the style, so ids left over past the new count do not matter.
        for (int32_t i = 0; i < ParGetNum(style, QStringLiteral("ts_col_n")); ++i)
            columns << ParGet(style, QStringLiteral("ts_col_id") + QString::number(i));
        EXPECT_EQ(columns, c.expected);
    }
}

TEST_F(FolderMenus, FormStyleShowsTheIconAndTheFirstTenDataFields)
{
    // Sixteen elements, of which number 1 is a label and number 4 a button. That leaves fourteen
    // text fields, more than a style takes.
    setForm(0, 5, QStringLiteral("Wide"),
        { ElLabel, ElText, ElText, ElButton, ElText, ElText, ElText, ElText, ElText, ElText, ElText, ElText,
            ElText, ElText, ElText, ElText });
    const int16_t before = gDbHead.TableStyleCount;
    ASSERT_TRUE(tsMakeFormStyle(0, -1));
    ASSERT_EQ(gDbHead.TableStyleCount, before + 1);
    const QString& style = gDbHead.TableStyles[size_t(before)];
    // The icon column -3 plus ten fields makes 11. They are the fields 2, 3 and 5 to 12, so column
    // 3 is already field 5, and the fields 13 to 16 are left out.
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_n")), QStringLiteral("11"));
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_id0")), QStringLiteral("-3"));
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_id1")), QStringLiteral("2")) << "the label is no column";
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_col_id3")), QStringLiteral("5")) << "nor the button";
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_new")), QStringLiteral("1"));
    EXPECT_EQ(tsFindStyleByForm(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, 5), before);
    // A form that has no style, 42 here, gets index 0.
    EXPECT_EQ(tsFindStyleByForm(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, 42), 0);

    // Spare entries past the form's element count are no fields.
    FormDef& narrow = setForm(0, 6, QStringLiteral("Narrow"), { ElText, ElText });
    // The vector now has five entries but the element count is still 2, so the style gets the icon
    // and two fields, 3 columns in all.
    narrow.Elements.resize(narrow.Elements.size() + 3);
    ASSERT_TRUE(tsMakeFormStyle(0, -1));
    EXPECT_EQ(ParGet(gDbHead.TableStyles[size_t(before + 1)], QStringLiteral("ts_col_n")), QStringLiteral("3"));
}

TEST_F(FolderMenus, RecordUserOperationsOnTheMainWindowAndARecordWindow)
{
    FormDef& withOps = setForm(0, 1, QStringLiteral("Orders"));
    withOps.Params
        = params({ { "pmenu_n", "2" }, { "pmenu_0_name", "Send" }, { "pmenu_1_name", "Archive" } });
    setForm(1, 2, QStringLiteral("Notes"));
    RecordData order;
    order.FormId = 1;
    RecordData note;
    note.FormId = 2;

    // Without a menu of their own the operations stand in the Record menu itself, and a separator
    // closes them off from the items below. In the record window they fill a menu of their own,
    // which needs no separator and is shown or hidden as a whole.
    frBuildRecordUserMenu(*form, form->mnuRecUserOp, nullptr, order);
    EXPECT_EQ(visibleCaptions(form->mnuRecUserOp),
        (QStringList { QStringLiteral("Send"), QStringLiteral("Archive"), QStringLiteral("-") }));
    EXPECT_EQ(form->mnuRecord->menu()->actions().value(0), form->mnuRecUserOp(0)->action())
        << "the operations head the Record menu";
    form->mnuRecUserOp(1)->action()->trigger();
    // The item only leaves a request: 2 for a user operation, with the number of the chosen one
    // beside it. Reading by std::exchange clears it again, so nothing is left waiting.
    EXPECT_EQ(std::exchange(form->RecordOpRequest, int16_t(0)), 2) << "the timer runs the operation";
    EXPECT_EQ(form->RecordUserOpItem, 1);

    ui::Form recordWindow;
    recordWindow.setObjectName(QStringLiteral("RecordForm"));
    auto* operations = new ui::Menu(&recordWindow);
    ui::ControlArray<ui::Menu> items { operations, QStringLiteral("mnuRecUserOp") };
    // Hidden beforehand, so that finding the menu visible is the builder's doing.
    operations->setVisible(false);
    frBuildRecordUserMenu(recordWindow, items, operations, order);
    EXPECT_TRUE(operations->Visible());
    EXPECT_EQ(visibleCaptions(items), (QStringList { QStringLiteral("Send"), QStringLiteral("Archive") }));

    // Opening the main window's Record menu builds the shown record's operations.
    gDatabase.curRecord = note;
    Q_EMIT form->mnuRecord->Click();
    EXPECT_TRUE(visibleCaptions(form->mnuRecUserOp).isEmpty());
    gDatabase.curRecord = RecordData{};
    frBuildRecordUserMenu(recordWindow, items, operations, note);
    EXPECT_FALSE(operations->Visible());

    RecordData unknown;
    unknown.FormId = 77;
    // Built for the order first, so the menu is visible and filled when the record of the unknown
    // form 77 comes, and staying that way can be told from being hidden.
    frBuildRecordUserMenu(recordWindow, items, operations, order);
    frBuildRecordUserMenu(recordWindow, items, operations, unknown);
    EXPECT_TRUE(operations->Visible()) << "a record of no known form changes nothing";

    // a damaged count built menu entries past the 16-bit index and crashed.
    withOps.Params = params({ { "pmenu_n", "40000" }, { "pmenu_0_name", "Send" }, { "pmenu_1_name", "Archive" } });
    frBuildRecordUserMenu(*form, form->mnuRecUserOp, nullptr, order);
    EXPECT_EQ(visibleCaptions(form->mnuRecUserOp),
        (QStringList { QStringLiteral("Send"), QStringLiteral("Archive"), QStringLiteral("-") }));
}

TEST_F(FolderMenus, RecordOperationCaptionsNameTheRecordOrTheSelection)
{
    // The captions go by the number of selected rows in the active grid, which is set directly
    // here in place of a real selection.
    gActiveGridFacts.SelectedRows = 1;
    EXPECT_TRUE(pvSetRecordOpMenuCaptions(false));
    EXPECT_FALSE(form->mnuRecOp(5)->Visible()) << "equalize needs several records";
    const QString one = form->mnuRecOp(0)->Caption();

    gActiveGridFacts.SelectedRows = 3;
    // False tells that several rows are selected. It stays false further down, where the
    // one-record captions are asked for while three rows are still selected.
    EXPECT_FALSE(pvSetRecordOpMenuCaptions(false));
    EXPECT_TRUE(form->mnuRecOp(5)->Visible());
    EXPECT_EQ(form->mnuRecOp(0)->Caption(), txGetText(65, 0) + QLatin1Char(' ') + txGetText(62, 0));
    EXPECT_NE(form->mnuRecOp(0)->Caption(), one);
    EXPECT_EQ(form->mnuRecOp(4)->Caption(),
        txGetText(63, 2).replace(
            QStringLiteral("[*]"), frRecordTitle(gDatabase.curRecord) + QLatin1Char(' ')))
        << "the default values are always the shown record's";

    // With true the selection is passed over for the captions: they return to those of a single
    // record, and equalize, which showed a moment ago, is hidden again.
    EXPECT_FALSE(pvSetRecordOpMenuCaptions(true));
    EXPECT_FALSE(form->mnuRecOp(5)->Visible()) << "one-record menu never offers equalize";
    EXPECT_EQ(form->mnuRecOp(0)->Caption(), one);
    // The selection is global state, so it is set back for the tests that follow.
    gActiveGridFacts.SelectedRows = 0;
}

TEST_F(FolderMenus, ScreenshotsOfTheFolderAndAddMenus)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Projects"));
    addFolder(folder, QStringLiteral("Alpha"));
    addFolder(folder, QStringLiteral("Beta"));
    addListedRecordOfForm(folder, 1, {});
    // The tree is filled only once the folders and the record exist, so the picture shows them and
    // the opened folder.
    lstUpdateList();
    qeTreeShowFolder(folder);
    show(folder);
    form->show();
    ui::testing::runEvents();
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    // Saving does not create folders and returns false without one, which would fail the checks
    // below.
    QDir().mkpath(dir);
    EXPECT_TRUE(withMenuOpen(form->mnuFolder).save(dir + QStringLiteral("/main-window-folder-menu.png")));

    setForm(0, 1, QStringLiteral("Contacts"));
    setForm(1, 2, QStringLiteral("Invoices"));
    setForm(2, 3, QStringLiteral("Tasks"));
    // Rebuilds the Add items from the three forms just set; the picture would otherwise show the
    // menu as it was before.
    frBuildFormMenus();
    EXPECT_TRUE(withMenuOpen(form->mnuAdd).save(dir + QStringLiteral("/main-window-add-menu.png")));

    // The recycle bin's Folder menu for a user who may only read it.
    gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Readers"), 1, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(90, QStringLiteral("reader"), 90);
    loginAs(gUserCount - 1);
    // Showing the bin after the login sets the Folder menu for the reader, so the picture has only
    // what that level is offered.
    show(gDatabase.head.RecycleBinId);
    EXPECT_TRUE(withMenuOpen(form->mnuFolder).save(dir + QStringLiteral("/main-window-recycle-bin-menu-reader.png")));
}

} // namespace
