// The Record menu as a pop-up: what it offers for the shown record or a grid's selection, by the
// user's rights and the folder's settings; the Tag its commands leave; the picture menu's words.
#include "CanvasFixture.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "mainwindow/RecordGrids.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Timer.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RecordSetData.h"
#include "store/ValueType.h"
#include "store/TypedValues.h"
#include "support/RecordGridRows.h"

#include <QAction>
#include <QDir>

#include <map>
#include <set>

namespace korva::testing {
namespace {

// The tests open the menu by a right click or through PopUpRecordMenu(), after queuing the caption
// to choose or an empty answer that chooses nothing, and PopupWatch notes the names of the items
// shown. What the menu offers depends on the rights in gProgram, the current folder and
// gActiveGridFacts. A chosen command may leave its work in RecordOpRequest and the menu's Tag for
// the timer, which stays off during a test so that both can be read.
class RecordPopupMenu : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        form->pvTimer->setEnabled(false); // the deferred commands wait for the test
    }
    void TearDown() override
    {
        form->pvTimer->setEnabled(true);
        // The grid facts are global and would change what the next test's menu offers. The request
        // and the Tag are cleared because the timer, now running again, would act on them.
        gActiveGridFacts = RecordGridFacts {};
        form->RecordOpRequest = 0;
        form->mnuRecord->setTag(QString());
        CanvasFixture::TearDown();
    }

    // The record operations among the shown items.
    static std::set<int> operations(const QStringList& names)
    {
        // Turns item names into operation numbers: "mnuRecOp(2)" gives 2, and other names such as
        // "mnuAtts" are passed over.
        std::set<int> found;
        for (int i = 0; i <= 7; ++i)
            if (names.contains(QStringLiteral("mnuRecOp(%1)").arg(i)))
                found.insert(i);
        return found;
    }
};

// Each case sets the rights, the folder and the selection afresh, prepares the menu bar's menu and
// then opens the pop-up, so no case depends on the one before.
TEST_F(RecordPopupMenu, OffersWhatTheRightsAndTheFolderAllow)
{
    // The first case is the full set for one record, and the others show what a setting takes away
    // or adds. Several selected rows remove operations 3 and 4, the attachments and the links and
    // bring in operation 5. Operation 7 appears just for folder 5. A single selected row gives the
    // same menu as the shown record.
    const struct {
        const char* name;
        int32_t folderId;
        const char* folderParams;
        std::vector<int> rightsOff;
        bool forOneRecord;
        int32_t selectedRows;
        const char* activeGrid;
        std::set<int> offered;
        bool attachments, links;
    } cases[] = {
        { "one record, every right", 0, "", {}, true, 1, "", { 0, 1, 2, 3, 4, 6 }, true, true },
        { "delete blocked", 0, "root_block_delete=1", {}, true, 1, "", { 1, 2, 3, 4, 6 }, true, true },
        { "cloning blocked", 0, "root_block_clone=1", {}, true, 1, "", { 0, 6 }, true, true },
        { "the recycle bin", 5, "", {}, true, 1, "", { 0, 7 }, true, true },
        { "rights 28, 18 and 3 off", 0, "", { 28, 18, 3 }, true, 1, "", { 2, 3, 4, 6 }, true, false },
        { "rights 2 and 35 off", 0, "", { 2, 35 }, true, 1, "", { 0, 1, 2, 3, 4 }, false, true },
        { "three rows of the main grid", 0, "", {}, false, 3, "MainGrid", { 0, 1, 2, 5, 6 }, false, false },
        { "three rows of a result list", 0, "", {}, false, 3, "ReportList", { 2, 5, 6 }, false, false },
        { "one row of a grid", 0, "", {}, false, 1, "MainGrid", { 0, 1, 2, 3, 4, 6 }, true, true },
    };
    // The loop overwrites the id in gDatabase.curFolder, so it is kept for the cases with folder 0
    // and for restoring it at the end.
    const int32_t shownFolder = gDatabase.curFolder.Id;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gProgram.rightEnabled.fill(1);
        for (int right : c.rightsOff)
            gProgram.rightEnabled[size_t(right)] = 0;
        gDatabase.curFolder.Id = c.folderId ? c.folderId : shownFolder;
        gDatabase.curFolder.Params.clear();
        if (c.folderParams[0]) {
            // "root_block_delete=1" becomes the parameter root_block_delete with the value 1.
            const QStringList pair = QString::fromLatin1(c.folderParams).split(QLatin1Char('='));
            ParSet(gDatabase.curFolder.Params, pair[0], pair[1]);
        }
        gActiveGridFacts.SelectedRows = c.selectedRows;
        gActiveGridFacts.Name = QString::fromLatin1(c.activeGrid);
        form->PopUpRecordMenu(false, true); // as showing a folder prepares the menu bar's menu

        PopupWatch watch(*form);
        // Must be queued before the menu opens. The empty answer closes the pop-up without
        // choosing a command.
        driver::answerNextPopup(QString());
        form->PopUpRecordMenu(c.forOneRecord, false);
        // Stops the test if no menu came, since the checks below read shown[0].
        ASSERT_EQ(watch.shown.size(), 1u);
        EXPECT_EQ(operations(watch.shown[0]), c.offered);
        EXPECT_EQ(watch.shown[0].contains(QStringLiteral("mnuAtts")), c.attachments);
        for (const char* item : { "mnuAddLink", "mnuRecLinks" })
            EXPECT_EQ(watch.shown[0].contains(QLatin1String(item)), c.links) << item;
        EXPECT_FALSE(watch.shown[0].contains(QStringLiteral("mnuMainField")));
        EXPECT_EQ(form->mnuRecord->Tag(), QString()) << "nothing chosen: the Tag is empty again";
        // Afterwards the menu bar's Record menu fits the selection, unless a grid's pop-up for
        // one record left it as that record's.
        const bool leftForTheRecord = !c.forOneRecord && c.selectedRows < 2;
        // Operation 4 tells the two states apart, as it is offered for one record but not for
        // several. With one row of a grid, leftForTheRecord is true and the item stays visible.
        // After a pop-up for the shown record, or with three rows selected, it is false and the
        // item must be hidden.
        EXPECT_EQ(form->mnuRecOp(4)->Visible(), leftForTheRecord && c.offered.count(4));
    }
    gDatabase.curFolder.Id = shownFolder;
    gDatabase.curFolder.Params.clear();
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// The grid is placed, shown and raised so that the click at (100, 100) lands on it and not on the
// canvas beneath.
TEST_F(RecordPopupMenu, ARightClickInTheMainGridOpensTheMenuForTheGrid)
{
    form->MainGrid->setGeometry(10, 60, 300, 200);
    form->MainGrid->show();
    form->MainGrid->raise();
    showRecordRows(*form->MainGrid, { 11, 12, 13, 14, 15, 16 }, { 11, 12, 13, 14, 15, 16 });
    PopupWatch watch(*form);
    driver::answerNextPopup(QString());
    driver::click(form->MainGrid, QPoint(100, 100), Qt::RightButton);
    ASSERT_EQ(watch.shown.size(), 1u);
    // The test sets no grid facts itself, so the name must come from the click.
    EXPECT_EQ(gActiveGridFacts.Name, QStringLiteral("MainGrid"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// Right 28 is switched off as well to leave a trace: operation 0 is hidden while operation 1 stays
// visible, which shows that the items were set by the rights although no menu appeared.
TEST_F(RecordPopupMenu, WithoutRight9NothingPopsUpButTheMenuIsPrepared)
{
    gProgram.rightEnabled[9] = 0;
    gProgram.rightEnabled[28] = 0;
    PopupWatch watch(*form);
    driver::click(form->MainPic, QPoint(200, 200), Qt::RightButton);
    EXPECT_TRUE(watch.shown.empty());
    EXPECT_FALSE(form->mnuRecOp(0)->Visible());
    EXPECT_TRUE(form->mnuRecOp(1)->Visible());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// Changing the type is put off to the timer, so the Tag "onlyone" has to outlive the menu to tell
// the timer that just the shown record is meant. A command that does not wait leaves no Tag
// behind, or the next command would find it.
TEST_F(RecordPopupMenu, TheChangeOfRecordTypeKeepsActingOnTheShownRecordAlone)
{
    // The driver picks an item by its full caption, which is the record's title, a space and the
    // command's text.
    const QString prefix = frRecordTitle(gDatabase.curRecord) + QLatin1Char(' ');
    driver::answerNextPopup(prefix + txGetText(63, 3));
    driver::click(form->MainPic, QPoint(200, 200), Qt::RightButton);
    EXPECT_EQ(form->RecordOpRequest, 1) << "the timer changes the type once the menu has closed";
    EXPECT_EQ(form->mnuRecord->Tag(), QStringLiteral("onlyone"));

    // Clears what the first choice left, so that the Tag checked below can only come from the
    // second.
    form->RecordOpRequest = 0;
    form->mnuRecord->setTag(QString());
    driver::answerNextPopup(prefix + txGetText(63, 0));
    driver::click(form->MainPic, QPoint(200, 200), Qt::RightButton);
    EXPECT_EQ(form->mnuRecord->Tag(), QString()) << "any other command clears the Tag at once";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(RecordPopupMenu, TheMenuBarsRecordMenuNamesTheShownRecord)
{
    // Opened from the menu bar it read "- Delete", without the record's name.
    const QString title = frRecordTitle(gDatabase.curRecord);
    ASSERT_FALSE(title.isEmpty());
    // Blanked first, so that the captions read below must have been written when the menu was
    // about to show.
    for (int16_t i : { 0, 1, 2 })
        form->mnuRecOp(i)->setCaption(QString());
    // Emitting the signal runs the menu's preparation without opening a window that would have to
    // be closed again.
    Q_EMIT form->mnuRecord->menu()->aboutToShow();
    EXPECT_EQ(form->mnuRecOp(0)->Caption(), title + QLatin1Char(' ') + txGetText(62, 0));
    EXPECT_EQ(form->mnuRecOp(1)->Caption(), title + QLatin1Char(' ') + txGetText(63, 0));
    EXPECT_EQ(form->mnuRecOp(2)->Caption(), title + QLatin1Char(' ') + txGetText(63, 3));
}

// A menu shows a title's "&" as it stands; the caption alone would take it for a shortcut mark.
TEST_F(RecordPopupMenu, ATitleWithAnAmpersandShowsWhole)
{
    // The record's title is taken from its type's main field, so writing that field changes the
    // title.
    const FormDef& recordType = formAt(frFormIndex(gDatabase.curRecord.FormId));
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, recordType.MainFieldId, QStringLiteral("Müller & Söhne"), true, QString()));
    ASSERT_EQ(frRecordTitle(gDatabase.curRecord), QStringLiteral("Müller & Söhne"));
    Q_EMIT form->mnuRecord->menu()->aboutToShow();
    // With no icon text set, Qt derives iconText() from the action's text, taking out single "&"
    // marks and turning "&&" into "&". The title comes out whole only if its "&" was doubled in
    // the text.
    for (int16_t i : { 0, 1, 2 })
        EXPECT_TRUE(form->mnuRecOp(i)->action()->iconText().startsWith(QStringLiteral("Müller & Söhne ")))
            << form->mnuRecOp(i)->action()->iconText().toStdString();
}

// The record holds two plain values, a file value and a value under a negative field id, besides
// the text "Oak table" it already has. The command must take the three plain values, and the old
// default for field 9 must go.
TEST_F(RecordPopupMenu, DefaultValuesTakeTheShownRecordsPlainValues)
{
    int16_t position = -1;
    qePutData(gDatabase.curRecord, 2, QStringLiteral("Oak"), position);
    qePutData(gDatabase.curRecord, 4, neMakeFileValue(QStringLiteral("/tmp/a.txt"), 99), position);
    qePutData(gDatabase.curRecord, -5, QStringLiteral("owner"), position);
    qePutData(gDatabase.curRecord, 6, QStringLiteral("1"), position);
    FormDef& shownForm = formAt(0);
    // DefaultCount says how many entries of the two lists are in use. Here it is 1, so the second
    // slot is spare, and the loop below stops at the count for the same reason.
    shownForm.DefaultCount = 1;
    shownForm.DefaultFieldIds = { 9, 0 };
    shownForm.DefaultTexts = { QStringLiteral("old"), QString() };

    form->mnuRecOp(4)->action()->trigger();
    // Collected in a map, so that the order in which the defaults were stored does not matter.
    std::map<int32_t, QString> defaults;
    for (int16_t i = 0; i < shownForm.DefaultCount; ++i)
        defaults[shownForm.DefaultFieldIds[size_t(i)]] = shownForm.DefaultTexts[size_t(i)];
    const std::map<int32_t, QString> expected { { 2, QStringLiteral("Oak") },
        { fieldOf(ElText), QStringLiteral("Oak table") }, { 6, QStringLiteral("1") } };
    EXPECT_EQ(defaults, expected) << "no file, no special field, nothing of the old list";
}

// The ten entries are three commands, a separator at 3, three commands, a separator at 7 and two
// commands. The positions in the table below count the separators too, so "jpg" is at 4 and "show"
// at 8.
TEST_F(RecordPopupMenu, PictureItemsNameTheirCommandInTheMenusTag)
{
    QStringList order;
    for (QAction* action : form->mnPic->menu()->actions())
        order << (action->isSeparator() ? QStringLiteral("-") : QString());
    EXPECT_EQ(order.size(), 10);
    EXPECT_EQ(order.indexOf(QStringLiteral("-")), 3);
    EXPECT_EQ(order.lastIndexOf(QStringLiteral("-")), 7);
    const struct {
        ui::Menu* item;
        const char* word;
        int position;
    } items[] = {
        { form->mnuPicChange, "change", 0 },
        { form->mnuPicClip, "clip", 1 },
        { form->mnuPicScan, "scan", 2 },
        { form->mnuPicJPG, "jpg", 4 },
        { form->mnuPicEdit, "edit", 5 },
        { form->mnuPicClipTo, "clip_to", 6 },
        { form->mnuPicFullsize, "show", 8 },
        { form->mnuPicDelete, "del", 9 },
    };
    // The menu as an image element pops it up; drawn before the driver closes it.
    QMenu* menu = form->mnPic->menu();
    driver::answerNextPopup(QString());
    // popup() returns at once, so the menu can be drawn while it is open. The queued answer closes
    // it when runEvents() lets the driver act.
    menu->popup(QPoint(40, 40));
    const QString shot
        = QDir(QStringLiteral(KORVA_SCREENSHOT_DIR)).filePath(QStringLiteral("picture-menu.png"));
    // Saving a picture does not create missing directories.
    QDir().mkpath(QFileInfo(shot).path());
    EXPECT_TRUE(menu->grab().save(shot, "PNG"));
    driver::runEvents();
    EXPECT_FALSE(menu->isVisible());
    for (const auto& c : items) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(form->mnPic->menu()->actions().indexOf(c.item->action()), c.position);
        // Emptied before each command, so that an item that leaves no word is seen as such and
        // does not show the word of the one before.
        form->mnPic->setTag(QString());
        c.item->action()->trigger();
        EXPECT_EQ(form->mnPic->Tag(), QLatin1String(c.word));
    }
}

// The names come in the order of the menu, so comparing indexes checks the grouping: attachments,
// mnuLine54123, the link items, and mnuLine6302 ahead of the record operations.
TEST_F(RecordPopupMenu, ScreenshotOfTheOneRecordPopup)
{
    PopupWatch watch(
        *form, QDir(QStringLiteral(KORVA_SCREENSHOT_DIR)).filePath(QStringLiteral("record-popup.png")));
    driver::answerNextPopup(QString());
    driver::click(form->MainPic, QPoint(200, 200), Qt::RightButton);
    ASSERT_EQ(watch.shown.size(), 1u);
    const QStringList& names = watch.shown[0];
    // Separators stand between the groups, never at the ends.
    EXPECT_NE(names.front(), QStringLiteral("mnuLine6302"));
    EXPECT_LT(names.indexOf(QStringLiteral("mnuAtts")), names.indexOf(QStringLiteral("mnuLine54123")));
    EXPECT_LT(names.indexOf(QStringLiteral("mnuLine54123")), names.indexOf(QStringLiteral("mnuAddLink")));
    EXPECT_LT(names.indexOf(QStringLiteral("mnuLine6302")), names.indexOf(QStringLiteral("mnuRecOp(0)")));
}

} // namespace
} // namespace korva::testing
