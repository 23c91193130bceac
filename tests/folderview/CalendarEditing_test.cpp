// The main window's calendar handlers: new records from an empty slot, a change the user may
// not make, and the folder's actions on an event's record.
#include "CalendarFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "dialogs/RecordEditor.h"
#include "folderview/FolderViewState.h"
#include "store/ActionLine.h"
#include "store/RecordLocks.h"
#include "store/RecordMoves.h"
#include "store/RecordSetData.h"
#include "support/FileSizeLimit.h"

namespace korva {
namespace {

using calendar::ViewType;
using testing::at;
using testing::CalendarFolder;
namespace driver = ui::testing;

// Each test here calls showTimed() to put a calendar folder on screen, works main->xCal with the
// mouse, then compares three things: the event in the calendar, the texts stored in the record and
// the messages shown. The records have to exist before the folder is shown, because showing it is
// what fills the calendar.
class CalendarEditing : public CalendarFolder {
protected:
    // A timed calendar in the full-week view with the keys given added.
    void showTimed(std::initializer_list<std::pair<const char*, QString>> keys)
    {
        // A folder's default view is applied only while this flag is false. Clearing it lets
        // xcal_defview "1" below take effect on every call, whatever view an earlier folder in the
        // same test left behind.
        main->xCalDefViewSet = false;
        const int32_t folder = calendarFolder({{"xcal_date1", id(date1)}, {"xcal_time1", id(time1)},
            {"xcal_date2", id(date2)}, {"xcal_time2", id(time2)}, {"xcal_defview", QStringLiteral("1")}});
        // The caller's keys come as a list that cannot be joined to the braced list above, so they
        // are written into the folder's Params in a second step. That has to happen before show()
        // reads the folder.
        changeFolder(folder, [&](FolderInfo& info) {
            for (const auto& [key, value] : keys)
                ParSet(info.Params, QString::fromLatin1(key), value);
        });
        show(folder);
        // The tests aim with slotPoint(), which needs day columns for the dates used. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(main->xCal->viewType(), ViewType::FullWeek);
    }

    std::vector<int32_t> diaryRecords() const
    {
        // The folder is loaded anew on each call, so two calls around a mouse action show what the
        // action added.
        FolderInfo folder;
        neLoadRoot(diary, folder, true);
        // RecordCount says how many ids count, not the size of RecordIds, so the copy stops there.
        return {folder.RecordIds.begin(), folder.RecordIds.begin() + folder.RecordCount};
    }
};

TEST_F(CalendarEditing, ADoubleClickOnAnEmptySlotCreatesARecordForIt)
{
    // Creating takes both keys: one allows it, the other names the folder that receives the
    // record. The diary is also the folder the calendar's record set reads, which is why the new
    // record comes back as an event.
    showTimed({{"xcal_create", QStringLiteral("1")}, {"xcal_create_root", QString::number(diary)}});
    // The folder's time scale is 60 minutes, so the slot hit at 15:00 runs to 16:00. Both ends are
    // written into the record, the end date being the same day.
    driver::doubleClick(main->xCal, slotPoint(QDate(2026, 5, 14), 15));
    const std::vector<int32_t> made = diaryRecords();
    // Stops the test before made[0] is read from an empty list.
    ASSERT_EQ(made.size(), 1u);
    const int32_t record = made[0];
    EXPECT_EQ(stored(record, date1), QStringLiteral("2026-05-14"));
    EXPECT_EQ(stored(record, date2), QStringLiteral("2026-05-14"));
    EXPECT_EQ(stored(record, time1), QStringLiteral("15:00:00"));
    EXPECT_EQ(stored(record, time2), QStringLiteral("16:00:00"));
    ASSERT_NE(event(record), nullptr);
    EXPECT_EQ(event(record)->start, at(14, 15));
    EXPECT_EQ(event(record)->end, at(14, 16));

    // A right click on an empty slot does the same; other buttons do nothing.
    driver::click(main->xCal, slotPoint(QDate(2026, 5, 15), 9), Qt::RightButton);
    // The second record is expected at index 1, after the one from the double click. The ASSERT
    // guards that index.
    ASSERT_EQ(diaryRecords().size(), 2u);
    EXPECT_EQ(stored(diaryRecords()[1], time1), QStringLiteral("09:00:00"));
    driver::click(main->xCal, slotPoint(QDate(2026, 5, 15), 11), Qt::MiddleButton);
    EXPECT_EQ(diaryRecords().size(), 2u);
    // Counts the events in the calendar, where the lines above count records in the store: both
    // new records must be in both places.
    EXPECT_EQ(eventCount(), 2);
}

TEST_F(CalendarEditing, NoRecordIsCreatedWhereTheFolderDoesNotAllowIt)
{
    // With creating switched off the click is ignored in silence. With it switched on but no
    // folder able to take the record, the user gets one message.
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, QString>> keys;
        int messages;
    } cases[] = {
        {"creating off", {{"xcal_create_root", QString::number(diary)}}, 0},
        // The calendar folder itself takes no records: the store says so.
        {"no receiving folder", {{"xcal_create", QStringLiteral("1")}}, 1},
        {"a receiving folder that is not one", {{"xcal_create", QStringLiteral("1")}, {"xcal_create_root", "99999"}},
            1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass adds a calendar folder of its own, so no keys are left over from the case
        // before.
        showTimed(c.keys);
        driver::doubleClick(main->xCal, slotPoint(QDate(2026, 5, 14), 15));
        EXPECT_TRUE(diaryRecords().empty());
        EXPECT_EQ(eventCount(), 0);
        // Taking the messages also empties the list. The second and third case each expect 1,
        // which would be 2 in the third if the earlier message were still there.
        EXPECT_EQ(takeMessages().size(), c.messages);
    }
}

TEST_F(CalendarEditing, AUserWhoMayOnlyReadTheRecordSeesTheEventGoBack)
{
    // Made while the administrator is still logged in, since the reader's group may not change
    // records.
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:00:00", "2026-05-12", "11:00:00");
    testing::loginAs(1);
    // Moving is allowed by the folder, so the refusal tested here comes from the user's rights and
    // not from the folder's settings.
    showTimed({{"xcal_dragmove", QStringLiteral("1")}});
    // The grab point lies 10 pixels in and 8 down from the corner, well inside the box and away
    // from its lower edge, where a drag would change the end time instead of moving the event.
    driver::drag(main->xCal, boxOf(meeting).topLeft() + QPoint(10, 8), slotPoint(QDate(2026, 5, 13), 15));
    EXPECT_EQ(event(meeting)->start, at(12, 10));
    EXPECT_EQ(event(meeting)->end, at(12, 11));
    EXPECT_EQ(takeMessages().size(), 1);
    // The event going back is not enough: the record is read as well, to show that neither the
    // date nor the time was written.
    EXPECT_EQ(stored(meeting, date1), QStringLiteral("2026-05-12"));
    EXPECT_EQ(stored(meeting, time1), QStringLiteral("10:00:00"));
}

TEST_F(CalendarEditing, AMoveTheFileRefusesIsToldAndTheEventGoesBack)
{
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:00:00", "2026-05-12", "11:00:00");
    // The appointment and the folder are both set up before the size limit begins, so the drag is
    // the only change that meets it.
    showTimed({{"xcal_dragmove", QStringLiteral("1")}});
    {
        // The limit lives as long as this block. It is gone again before the record is read and
        // the lock is checked.
        const testing::FileSizeLimit fullDisk(0);
        driver::drag(main->xCal, boxOf(meeting).topLeft() + QPoint(10, 8), slotPoint(QDate(2026, 5, 13), 15));
    }
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(stored(meeting, date1), QStringLiteral("2026-05-12"));
    ASSERT_NE(event(meeting), nullptr);
    EXPECT_EQ(event(meeting)->start, at(12, 10));
    EXPECT_EQ(event(meeting)->end, at(12, 11));
    EXPECT_FALSE(neRecBeingChanged(meeting)) << "nobody holds the change: the record is free again";
}

TEST_F(CalendarEditing, TheRecordWindowOpensOnADoubleClickedEventAndTheEventFollowsTheRecord)
{
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:00:00", "2026-05-12", "11:00:00");
    const int32_t lunch = appointment("Lunch", "2026-05-13", "12:00:00", "2026-05-13", "13:00:00");
    const int32_t archive = addFolder(mainFolderId, QStringLiteral("Archive"));
    // The event's text is taken from the subject field, so the edit made in the record window
    // below has something visible to change in the calendar.
    showTimed({{"xcal_actdouble", QStringLiteral("2")}, {"xcal_subject", id(subject)}});

    // The record window changes the meeting's subject, then moves the lunch out of the diary.
    std::vector<int32_t> opened;
    // The function is called while the double click is still being handled, so its changes are in
    // the store before the next check runs. It refers to local variables of this test and may not
    // be called after the test ends.
    setRecordEditorWindow([&](const std::vector<int32_t>& ids, int32_t count, int32_t shown) {
        opened.push_back(shown);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(ids.front(), shown);
        if (shown == meeting) {
            RecordData record;
            // A record that is to be changed is loaded with false, false, then altered with
            // qeSetData() and handed to neCommitRecord(). Loads that only read, as in stored(),
            // pass true, true.
            ASSERT_TRUE(neLoadQeRec(meeting, record, false, false));
            ASSERT_TRUE(qeSetData(record, subject, QStringLiteral("Budget meeting, moved"), false, QString()));
            EXPECT_TRUE(neCommitRecord(record, false, false));
        } else {
            // The call takes a pointer to ids and their number, here the single id in this
            // function's own copy. The archive is not in the calendar's record set, so the move
            // makes the event disappear.
            ASSERT_TRUE(qeMoveRecords(&shown, 1, archive, gCurUser, -1));
        }
    });
    driver::doubleClick(main->xCal, boxOf(meeting).center());
    EXPECT_EQ(event(meeting)->subject, QStringLiteral("Budget meeting, moved"));
    driver::doubleClick(main->xCal, boxOf(lunch).center());
    // Compares the order and the number of openings: one for each double click and no more.
    EXPECT_EQ(opened, (std::vector<int32_t>{meeting, lunch}));
    EXPECT_EQ(event(lunch), nullptr) << "out of the folder's record set";
    EXPECT_FALSE(gFolderViewState.calFilling);

    // Nothing set for a right click: nothing happens.
    driver::click(main->xCal, boxOf(meeting).center(), Qt::RightButton);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(CalendarEditing, ADragActionRunsOnTheRecordAndCanTakeTheEventAway)
{
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:00:00", "2026-05-12", "11:00:00");
    const int32_t lunch = appointment("Lunch", "2026-05-13", "12:00:00", "2026-05-13", "13:00:00");
    const int32_t archive = addFolder(mainFolderId, QStringLiteral("Archive"));
    // The action archives the meeting, which takes it out of the folder's record set.
    std::vector<int32_t> ranOn;
    // The same code stands in three places that have to agree: this definition, the registered
    // function and the action line stored in the folder.
    ActionCommandDef def;
    def.Code = QStringLiteral("test_archive_meeting");
    def.NeedsRecord = 1;
    setActionCommands({def});
    // Runs for both drags. For the lunch it only notes the id, so the second drag shows the course
    // of an action that leaves the record where it is.
    registerAction(QStringLiteral("test_archive_meeting"), [&](ActionContext& context) {
        ranOn.push_back(context.Record.Id);
        // A copy, because qeMoveRecords() wants a pointer to ids; the same id then serves to load
        // the record again after the move.
        int32_t id = context.Record.Id;
        if (id == meeting) {
            // The record handed to the action already carries the date of the drop. It is then
            // committed before the move, because the load that follows fills context.Record from
            // the store and would otherwise bring back 2026-05-12.
            EXPECT_EQ(qeFieldText(context.Record, date1, false, true, QString()), QStringLiteral("2026-05-14"));
            // Like any command that moves the record it runs on: the change made so far is kept.
            EXPECT_TRUE(neCommitRecord(context.Record, false, false));
            EXPECT_TRUE(qeMoveRecords(&id, 1, archive, gCurUser, -1));
            EXPECT_TRUE(neLoadQeRec(id, context.Record, false, false));
        }
        return QStringLiteral("0");
    });
    ActionLine action;
    action.Code = QStringLiteral("test_archive_meeting");
    // The action travels as text: pvBuildActionLine() turns the line into the value of
    // xcal_actdrag_s, and xcal_actdrag goes with it.
    showTimed({{"xcal_dragmove", QStringLiteral("1")}, {"xcal_actdrag", QStringLiteral("1")},
        {"xcal_actdrag_s", pvBuildActionLine(action)}});

    driver::drag(main->xCal, boxOf(meeting).topLeft() + QPoint(10, 8), slotPoint(QDate(2026, 5, 14), 10));
    EXPECT_EQ(event(meeting), nullptr);
    // The event has left the calendar, yet the date from the drag must be in the archived record.
    EXPECT_EQ(stored(meeting, date1), QStringLiteral("2026-05-14"));
    RecordData archived;
    ASSERT_TRUE(neLoadQeRec(meeting, archived, true, true));
    EXPECT_EQ(archived.FolderId, archive);

    // Dropped at the hour it already had, so only the day changes, from the 13th to the 15th.
    driver::drag(main->xCal, boxOf(lunch).topLeft() + QPoint(10, 8), slotPoint(QDate(2026, 5, 15), 12));
    EXPECT_EQ(stored(lunch, date1), QStringLiteral("2026-05-15"));
    ASSERT_NE(event(lunch), nullptr);
    EXPECT_EQ(event(lunch)->start, at(15, 12));
    EXPECT_EQ(ranOn, (std::vector<int32_t>{meeting, lunch}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

} // namespace
} // namespace korva
