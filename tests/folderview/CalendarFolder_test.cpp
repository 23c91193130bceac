// A calendar folder's records shown as events of the main window's calendar, and the user's
// moves and resizes written back into the records.
#include "CalendarFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderViewState.h"
#include "store/RuleSets.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>

#include <algorithm>

namespace korva {
namespace {

using calendar::CalendarEvent;
using calendar::ViewType;
using testing::at;
using testing::CalendarFolder;
namespace driver = ui::testing;

// Seven records are made and four become events. The other three each miss one condition: a start
// date, the right form, or a place in the folder's record set.
TEST_F(CalendarFolder, RecordsBecomeEventsFromTheFieldsTheFolderNames)
{
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:30:00", "2026-05-12", "12:00:00");
    const int32_t trip = appointment("Fair", "2026-05-13", "09:00:00", "2026-05-15", "17:00:00");
    const int32_t noEnd = appointment("Call", "2026-05-14", "08:00:00", "", "bad time");
    // Two fallbacks in one record: the empty start time gives midnight, and the end date that does
    // not read gives way to the start date, while its end time still counts. The event runs on the
    // 14th from 00:00 to 13:00.
    const int32_t badEnd = appointment("Lunch", "2026-05-14", "", "next week", "13:00:00");
    const int32_t noStart = appointment("Some day", "", "10:00:00", "2026-05-20", "11:00:00");
    // Lies in the diary but has another form than the one named by xcal_form.
    const int32_t otherForm = addListedRecordOfForm(diary, formIdAt(0), {{1, QStringLiteral("Not an appointment")}});
    // Has the right form and good dates but lies outside the diary, the only folder in the record
    // set.
    const int32_t elsewhere = appointment("Elsewhere", "2026-05-14", "10:00:00", "2026-05-14", "11:00:00",
        addFolder(mainFolderId, QStringLiteral("Other")));

    // The subject is taken from the room field, so "Blue room" below cannot be the record's title
    // by accident. The body is plain text and appears as written.
    show(calendarFolder({{"xcal_date1", id(date1)}, {"xcal_time1", id(time1)}, {"xcal_date2", id(date2)},
        {"xcal_time2", id(time2)}, {"xcal_subject", id(room)}, {"xcal_body", QStringLiteral("Body text")}}));
    EXPECT_FALSE(main->xCal->isHidden());
    EXPECT_EQ(eventCount(), 4);
    const struct {
        int32_t record;
        QDateTime start;
        QDateTime end;
    } cases[] = {
        {meeting, at(12, 10, 30), at(12, 12)},
        {trip, at(13, 9), at(15, 17)},
        {noEnd, at(14, 8), at(14)}, // no end date: the start date; a time that does not read: midnight
        {badEnd, at(14), at(14, 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const CalendarEvent* e = event(c.record);
        // Ends the test here if the event is missing, before the lines below use the pointer.
        ASSERT_NE(e, nullptr);
        // Naming time fields makes every event a timed one, even the lunch, which has no start
        // time of its own.
        EXPECT_FALSE(e->allDay);
        EXPECT_EQ(e->start, c.start);
        EXPECT_EQ(e->end, c.end);
        EXPECT_EQ(e->subject, QStringLiteral("Blue room"));
        EXPECT_EQ(e->body, QStringLiteral("Body text"));
        EXPECT_EQ(e->label, 0);
    }
    // Asking for each skipped record by id shows which one slipped in; the count above would only
    // show that one did.
    for (const int32_t skipped : {noStart, otherForm, elsewhere})
        EXPECT_EQ(event(skipped), nullptr) << skipped;
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(gFolderViewState.calFilling);
}

TEST_F(CalendarFolder, WithoutTimeFieldsEventsLastWholeDaysAndTheTitleIsTheSubject)
{
    // Has times in its record, but the folder names no time fields, so 09:00 and 17:00 must not
    // show up in the event.
    const int32_t trip = appointment("Fair", "2026-05-13", "09:00:00", "2026-05-15", "17:00:00");
    const int32_t day = appointment("Holiday", "2026-05-18", "", "", "");
    show(calendarFolder({{"xcal_date1", id(date1)}, {"xcal_date2", id(date2)}}));
    ASSERT_EQ(eventCount(), 2);
    EXPECT_TRUE(event(trip)->allDay);
    EXPECT_EQ(event(trip)->start, at(13));
    // The end of a whole-day event is the last day itself, at midnight: the 15th, not the 16th.
    EXPECT_EQ(event(trip)->end, at(15));
    EXPECT_EQ(event(trip)->subject, QStringLiteral("Fair"));
    EXPECT_EQ(event(day)->start, at(18));
    // No end date in the record: the end is the start day.
    EXPECT_EQ(event(day)->end, at(18));

    // With only the start date and no end date of its own, an event is one day long.
    show(calendarFolder({{"xcal_date1", id(date1)}}));
    // The record still holds 2026-05-15 as its end date. It is ignored because the folder no
    // longer names the field.
    EXPECT_EQ(event(trip)->end, at(13));
}

// A colour rule of column 1 of the folder: records whose room is the text get the colours.
QString colorRule(int32_t formId, int32_t roomField, int index, const QString& roomName, int32_t colorA, int32_t colorB)
{
    RuleSet set;
    frInitRuleSet(set, formId, -1);
    // The first entry carries only the comment parameter; the comparison is in the second one.
    Rule head;
    ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
    Rule sameRoom;
    sameRoom.Field = roomField;
    sameRoom.Operator = opEqual;
    sameRoom.Right = QStringLiteral("1") + roomName; // a text to compare with
    set.Rules = {head, sameRoom};
    // Counts both entries, the head included, and has to be kept in step with the list by hand.
    set.RuleCount = 2;
    QString keys;
    const QString n = QString::number(index);
    ParSet(keys, QStringLiteral("cr_1_rule") + n, frRuleSetToText(set));
    ParSet(keys, QStringLiteral("cr_1_cola") + n, QString::number(colorA));
    ParSet(keys, QStringLiteral("cr_1_colb") + n, QString::number(colorB));
    return keys;
}

TEST_F(CalendarFolder, ColourRulesColourTheEventsThroughLabels)
{
    // The colours have red in the lowest byte and blue in the highest: 0x0000FF is red and becomes
    // QColor(255, 0, 0).
    constexpr int32_t red = 0x0000FF, white = 0xFFFFFF, blue = 0xFF0000, black = 0;
    // Two records share the red room, to show that events of the same colour share one label.
    const int32_t first = appointment("First", "2026-05-12", "", "", "", 0, QStringLiteral("Red room"));
    const int32_t second = appointment("Second", "2026-05-13", "", "", "", 0, QStringLiteral("Red room"));
    const int32_t third = appointment("Third", "2026-05-14", "", "", "", 0, QStringLiteral("Blue room"));
    const int32_t plain = appointment("Plain", "2026-05-15", "", "", "", 0, QStringLiteral("Green room"));
    // Two rules, with the indexes 0 and 1 added below.
    const int32_t folder = calendarFolder({{"xcal_date1", id(date1)}, {"cr_1_n", QStringLiteral("2")}});
    // Each rule is a whole parameter text and not a single pair, so it is merged in after the
    // folder has been made.
    changeFolder(folder, [&](FolderInfo& info) {
        ParMerge(colorRule(formId, room, 0, QStringLiteral("Red room"), red, white), info.Params);
        ParMerge(colorRule(formId, room, 1, QStringLiteral("Blue room"), blue, black), info.Params);
    });
    show(folder);
    ASSERT_EQ(eventCount(), 4);
    // The label's number is the colour value itself: red is label 255.
    EXPECT_EQ(event(first)->label, red);
    EXPECT_EQ(event(second)->label, red);
    EXPECT_EQ(event(third)->label, blue);
    // No rule fits the green room, so the event keeps label 0.
    EXPECT_EQ(event(plain)->label, 0);
    const calendar::CalendarModel& model = *main->xCal->dataProvider();
    EXPECT_EQ(model.labelColor(red), QColor(255, 0, 0));
    EXPECT_EQ(model.labelColor(blue), QColor(0, 0, 255));
    // The second colour of a rule is noted too: white comes only from the red rule's second
    // colour.
    for (const int32_t color : {red, white, blue})
        EXPECT_EQ(ParGet(gFolderViewState.calLabelColors, QString::number(color)), QStringLiteral("1"))
            << color;
    // Black, the third event's second colour, leaves label 0 the plain colour of the fourth.
    EXPECT_EQ(ParGet(gFolderViewState.calLabelColors, QString::number(black)), QString());
    // Compared with a fresh model, so the test does not depend on what the plain colour is. Black
    // has the value 0 and would otherwise recolour every event without a rule.
    EXPECT_EQ(model.labelColor(0), calendar::CalendarModel().labelColor(0));
}

TEST_F(CalendarFolder, BadSettingsShowNothingAndChangeNothing)
{
    // A sound record in the diary, so that an empty calendar below is due to the settings and not
    // to a lack of records.
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:30:00", "2026-05-12", "12:00:00");
    // These keys go over the ones calendarFolder() sets itself, which is how the form and the
    // record set are spoiled. An empty list leaves the start date unnamed.
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, QString>> keys;
    } cases[] = {
        {"no form of that id", {{"xcal_form", QStringLiteral("999")}, {"xcal_date1", id(date1)}}},
        {"no start-date field", {}},
        {"a start-date field the form does not have", {{"xcal_date1", QStringLiteral("999")}}},
        {"a record set that names no folder", {{"xcal_date1", id(date1)}, {"xcal_recs", QStringLiteral("9 F 0")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(calendarFolder(c.keys));
        EXPECT_EQ(eventCount(), 0);
        // Settings that cannot work leave the calendar empty without a word, unlike an unreadable
        // date in a record, which brings a message.
        EXPECT_TRUE(takeMessages().isEmpty());
    }
    EXPECT_EQ(stored(meeting, date1), QStringLiteral("2026-05-12"));
}

TEST_F(CalendarFolder, AStartDateThatDoesNotReadStopsTheFillingWithAMessage)
{
    const int32_t first = appointment("First", "2026-05-12", "10:00:00", "", "11:00:00");
    // The middle one of three. The first stays in the calendar and the last is never reached,
    // which shows that filling stops here and does not just pass over the record.
    const int32_t broken = appointment("Broken", "12 May", "10:00:00", "", "11:00:00");
    const int32_t after = appointment("After", "2026-05-14", "10:00:00", "", "11:00:00");
    const int32_t folder = calendarFolder({{"xcal_date1", id(date1)}, {"xcal_time1", id(time1)}});
    // The two steps of show() are done separately, so that messages from opening the folder can be
    // thrown away and only those from filling are compared.
    frSetRoot(folder, 0, true);
    takeMessages();
    VarStore vars;
    frSetCalendar(vars);
    // The message names the field that could not be read, by its name in the form.
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(3080, 0), QStringLiteral("Starts on"))});
    EXPECT_NE(event(first), nullptr);
    EXPECT_EQ(event(broken), nullptr);
    EXPECT_EQ(event(after), nullptr);
    // The text that does not read stays in the record as it was.
    EXPECT_EQ(stored(broken, date1), QStringLiteral("12 May"));
}

TEST_F(CalendarFolder, TheDefaultViewIsAppliedOnceUntilTheCachesAreCleared)
{
    // Neither folder names a start date, so no events appear; the view settings are applied all
    // the same.
    const int32_t month = calendarFolder({{"xcal_defview", QStringLiteral("2")}});
    // 7 is not the number of any view.
    const int32_t none = calendarFolder({{"xcal_defview", QStringLiteral("7")}, {"xcal_hideviewswitch", "1"}});
    show(month);
    EXPECT_EQ(main->xCal->viewType(), ViewType::Month);
    EXPECT_TRUE(main->xCal->viewSwitchVisible());
    // Plays the user's choice. Showing the same folder again must not undo it, because its default
    // has been applied already.
    main->xCal->setViewType(ViewType::Day);
    show(month);
    EXPECT_EQ(main->xCal->viewType(), ViewType::Day) << "the user's view stays";
    // Clearing the caches resets the flag, so the next folder shown may apply its default again.
    neClearCaches();
    EXPECT_FALSE(main->xCalDefViewSet);
    show(none);
    // The unknown number leaves the view alone, yet the flag is set afterwards: the default counts
    // as applied. Hiding the view switch does not depend on the number.
    EXPECT_EQ(main->xCal->viewType(), ViewType::Day);
    EXPECT_FALSE(main->xCal->viewSwitchVisible());
    EXPECT_TRUE(main->xCalDefViewSet);

    const struct {
        int defview;
        ViewType view;
    } views[] = {{0, ViewType::Day}, {1, ViewType::FullWeek}, {2, ViewType::Month}, {3, ViewType::Week},
        {4, ViewType::WorkWeek}};
    for (const auto& v : views) {
        // Without this only the first pass would apply its default, and the other four would keep
        // that view.
        main->xCalDefViewSet = false;
        show(calendarFolder({{"xcal_defview", QString::number(v.defview)}}));
        EXPECT_EQ(main->xCal->viewType(), v.view) << v.defview;
    }
}

// A time that cannot be read becomes midnight, and a date that cannot be read becomes 1 January
// 1960 with the time kept: "" and "08:15:00" give 1960-01-01 08:15. The result does not tell that
// a part was missing, so a caller who cares has to look at the date text first.
TEST_F(CalendarFolder, JoiningDateAndTimeTexts)
{
    const struct {
        const char* date;
        const char* time;
        QDateTime joined;
    } cases[] = {
        {"2026-05-12", "10:30:00", at(12, 10, 30)},
        {"2026-05-12", "", at(12)},
        {"2026-05-12", "25:00:00", at(12)},
        {"2026-05-12", "noon", at(12)},
        {"", "08:15:00", QDateTime(QDate(1960, 1, 1), QTime(8, 15))},
        {"someday", "", QDateTime(QDate(1960, 1, 1), QTime(0, 0))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frJoinDateTime(QString::fromLatin1(c.date), QString::fromLatin1(c.time)), c.joined) << c.date << c.time;
}

TEST_F(CalendarFolder, AnEventDraggedToAnotherDayIsSavedInItsRecord)
{
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:30:00", "2026-05-12", "12:00:00");
    // Ends at 00:00 on the 15th, so it fills the 13th and the 14th and none of the 15th.
    const int32_t trip = appointment("Fair", "2026-05-13", "09:00:00", "2026-05-15", "00:00:00");
    show(calendarFolder({{"xcal_date1", id(date1)}, {"xcal_time1", id(time1)}, {"xcal_date2", id(date2)},
        {"xcal_time2", id(time2)}, {"xcal_defview", QStringLiteral("2")}, {"xcal_dragmove", QStringLiteral("1")}}));
    ASSERT_EQ(main->xCal->viewType(), ViewType::Month);

    // A month cell has no hours: the drop changes the day from the 12th to the 20th and the time
    // stays 10:30.
    driver::drag(main->xCal, boxOf(meeting).center(), cellPoint(QDate(2026, 5, 20)));
    EXPECT_EQ(event(meeting)->start, at(20, 10, 30));
    // Ending at midnight with an end-time field, the trip ends on the day before in the month view.
    driver::drag(main->xCal, QPoint(boxOf(trip).left() + 12, boxOf(trip).center().y()), cellPoint(QDate(2026, 5, 8)));
    // The trip was taken 12 pixels from its left end, inside its first day. The middle of a
    // two-day box lies on the border between the days, which would leave open which day lands on
    // the 8th.
    EXPECT_EQ(event(trip)->start, QDateTime(QDate(2026, 5, 8), QTime(9, 0)));
    EXPECT_TRUE(takeMessages().isEmpty());

    // Opens the database from its file again, so the texts below come from the disk and not from
    // memory.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(stored(meeting, date1), QStringLiteral("2026-05-20"));
    EXPECT_EQ(stored(meeting, date2), QStringLiteral("2026-05-20"));
    EXPECT_EQ(stored(meeting, time1), QStringLiteral("10:30:00"));
    EXPECT_EQ(stored(meeting, time2), QStringLiteral("12:00:00"));
    EXPECT_EQ(stored(trip, date1), QStringLiteral("2026-05-08"));
    // The trip moved back five days, from the 13th to the 8th. Its end date is written as the 9th,
    // the last day the month view shows for it, and not as the 10th.
    EXPECT_EQ(stored(trip, date2), QStringLiteral("2026-05-09"));
}

TEST_F(CalendarFolder, ResizingInTheTimeGridWritesTheNewEndTime)
{
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:00:00", "2026-05-12", "11:00:00");
    show(calendarFolder({{"xcal_date1", id(date1)}, {"xcal_time1", id(time1)}, {"xcal_date2", id(date2)},
        {"xcal_time2", id(time2)}, {"xcal_defview", QStringLiteral("1")}, {"xcal_dragresize", QStringLiteral("1")},
        {"xcal_dragmove", QStringLiteral("1")}}));
    ASSERT_EQ(main->xCal->viewType(), ViewType::FullWeek);
    // The lower edge of this box is the handle for the end time; one pixel above it still takes
    // hold of the end and not of the whole event.
    const QRect box = boxOf(meeting);
    driver::drag(main->xCal, QPoint(box.center().x(), box.bottom() - 1), slotPoint(QDate(2026, 5, 12), 13));
    // The end goes to the close of the slot it is dropped in: the 13:00 slot ends at 14:00.
    EXPECT_EQ(event(meeting)->end, at(12, 14));
    EXPECT_EQ(stored(meeting, time2), QStringLiteral("14:00:00"));
    EXPECT_EQ(stored(meeting, time1), QStringLiteral("10:00:00"));

    // Moved to 15:00 the next day: the seconds are written as "00".
    driver::drag(main->xCal, boxOf(meeting).topLeft() + QPoint(10, 8), slotPoint(QDate(2026, 5, 13), 15));
    EXPECT_EQ(stored(meeting, date1), QStringLiteral("2026-05-13"));
    EXPECT_EQ(stored(meeting, time1), QStringLiteral("15:00:00"));
    // The move keeps the length. The meeting lasted from 10:00 to 14:00 after the resize, so from
    // 15:00 it lasts until 19:00.
    EXPECT_EQ(stored(meeting, time2), QStringLiteral("19:00:00"));
}

TEST_F(CalendarFolder, EditsTheFolderDoesNotAllowAreRefused)
{
    const int32_t meeting = appointment("Budget meeting", "2026-05-12", "10:00:00", "2026-05-12", "11:00:00");
    // Moving depends on xcal_dragmove alone. Resizing needs xcal_dragresize and also an end field,
    // where either the date or the time is enough.
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, QString>> keys;
        bool move;
        bool resize;
    } cases[] = {
        {"moving off", {{"xcal_dragresize", QStringLiteral("1")}, {"xcal_date2", id(date2)}}, false, true},
        {"moving on, resizing off", {{"xcal_dragmove", QStringLiteral("1")}, {"xcal_time2", id(time2)}}, true, false},
        // Without an end field of its own, an event has no end to drag.
        {"no end field", {{"xcal_dragmove", QStringLiteral("1")}, {"xcal_dragresize", QStringLiteral("1")}}, true,
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(calendarFolder(c.keys));
        // Operation 2 follows the setting for moving, 3 and 4 both follow the one for resizing,
        // and 7 is refused in all three cases.
        for (const auto& [operation, allowed] :
            {std::pair{2, c.move}, std::pair{3, c.resize}, std::pair{4, c.resize}, std::pair{7, false}}) {
            bool cancel = false;
            // The signal is emitted directly, without an event in the calendar, as these folders
            // name no start date. The handler answers through the reference, and cancel starts as
            // false, so a refusal has to be set by it.
            Q_EMIT main->xCal->BeforeEdit(operation, cancel);
            EXPECT_EQ(cancel, !allowed) << operation;
        }
    }

    // Through the mouse: a refused move leaves the event and the record where they were.
    main->xCalDefViewSet = false;
    show(calendarFolder({{"xcal_date1", id(date1)}, {"xcal_time1", id(time1)}, {"xcal_defview", QStringLiteral("2")}}));
    driver::drag(main->xCal, boxOf(meeting).center(), cellPoint(QDate(2026, 5, 20)));
    EXPECT_EQ(event(meeting)->start, at(12, 10));
    // The folder has no xcal_dragmove, so the drop on the 20th must leave the stored date alone.
    EXPECT_EQ(stored(meeting, date1), QStringLiteral("2026-05-12"));
}

TEST_F(CalendarFolder, ScreenshotsOfTheMonthAndTheWeekViews)
{
    appointment("Budget meeting", "2026-05-12", "10:30:00", "2026-05-12", "12:00:00", 0, QStringLiteral("Red room"));
    appointment("Supplier call", "2026-05-12", "11:00:00", "2026-05-12", "11:30:00");
    appointment("Spring fair", "2026-05-13", "09:00:00", "2026-05-15", "17:00:00", 0, QStringLiteral("Red room"));
    appointment("Stock count", "2026-05-14", "08:00:00", "2026-05-14", "10:00:00");
    appointment("Staff lunch", "2026-05-14", "12:00:00", "2026-05-14", "13:30:00", 0, QStringLiteral("Green room"));
    appointment("Delivery", "2026-05-20", "07:00:00", "2026-05-20", "08:00:00");
    appointment("Inventory review", "2026-05-27", "14:00:00", "2026-05-27", "16:00:00", 0, QStringLiteral("Red room"));
    const int32_t folder = calendarFolder({{"xcal_date1", id(date1)}, {"xcal_time1", id(time1)},
        {"xcal_date2", id(date2)}, {"xcal_time2", id(time2)}, {"xcal_showdates", QStringLiteral("1")},
        {"xcal_body", QStringLiteral("Room")}, {"cr_1_n", QStringLiteral("1")}});
    changeFolder(folder, [&](FolderInfo& info) {
        // With red in the lowest byte this is a light red, 240, 144, 144. The second colour is
        // black.
        ParMerge(colorRule(formId, room, 0, QStringLiteral("Red room"), 0x9090F0, 0), info.Params);
    });
    const struct {
        const char* file;
        ViewType view;
    } shots[] = {{"calendar-month.png", ViewType::Month}, {"calendar-week.png", ViewType::Week},
        {"calendar-full-week.png", ViewType::FullWeek}};
    for (const auto& shot : shots) {
        // Shown anew for each picture; the view is then set by hand, since the folder names no
        // default.
        show(folder);
        main->xCal->setViewType(shot.view);
        // Lets the calendar lay itself out in the new view before the boxes are checked and the
        // picture is taken.
        driver::runEvents();
        ASSERT_FALSE(main->xCal->isHidden());
        EXPECT_FALSE(main->xDates->isHidden());
        // The date picker must have at least the width it needs, or its days would be cut off in
        // the picture.
        EXPECT_GE(main->xDates->width(), main->xDates->minimumSizeHint().width()) << main->xDates->sizeHint().width();
        // Counts all events held, not those in sight: the ones on the 20th and the 27th are
        // outside the week views but still belong to the seven.
        EXPECT_EQ(eventCount(), 7);
        EXPECT_FALSE(main->xCal->layout().boxes.empty());
        driver::screenshot(main, testing::shotDir() + QLatin1Char('/') + QString::fromLatin1(shot.file));
    }
}

// The language chosen in the View menu names the calendar's views, weekdays and months, and
// the information bar's stand-in for a missing description.
TEST_F(CalendarFolder, TheChosenLanguageNamesViewsDaysMonthsAndTheEmptyDescription)
{
    suLoadLanguage(); // as at start-up, which lists the languages
    // Takes the way a user would: the menu is announced, as Qt does before it opens one, the
    // language is looked up by its code, and the menu entry at the same position is triggered. The
    // list and the menu entries must therefore be in the same order.
    const auto choose = [this](const char* code) {
        Q_EMIT main->mnuLang->menu()->aboutToShow();
        const auto& menu = gProgram.languageMenu;
        const auto found = std::find_if(menu.cbegin(), menu.cend(),
            [code](const LanguageMenuItem& item) { return item.tag == QLatin1String(code); });
        ASSERT_NE(found, menu.cend()) << code;
        main->mnuLang2(int16_t(found - menu.cbegin()))->action()->trigger();
        // Drops messages from the change of language, so they do not mix with later ones.
        takeMessages();
    };
    appointment("Meeting", "2026-05-12", "10:30:00", "2026-05-12", "12:00:00");
    const int32_t folder = calendarFolder({});
    // Chosen before the folder is shown; the change back to English further down is made with the
    // calendar already on screen.
    choose("spa");
    show(folder);
    main->xCal->setViewType(ViewType::Month);
    driver::runEvents();
    // The order is day, work week, week, month, full week, so index 1 used at the end is the work
    // week.
    EXPECT_EQ(main->xCal->viewSwitchTexts(),
        (QStringList{QStringLiteral("Día"), QStringLiteral("Semana laboral"), QStringLiteral("Semana"),
            QStringLiteral("Mes"), QStringLiteral("Semana completa")}));
    EXPECT_EQ(main->xCal->captionText(), QStringLiteral("mayo 2026"));
    // Qt counts weekdays from 1 for Monday.
    EXPECT_EQ(main->xCal->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
    EXPECT_EQ(main->xDates->locale().language(), QLocale::Spanish);
    driver::screenshot(main, testing::shotDir() + QStringLiteral("/calendar-month-spanish.png"));

    // The bar without a description looks as it does with "Comentarios:" written as one.
    const QImage withoutInfo = driver::grab(main->RootInfPic);
    // Set in the current folder in memory and drawn again at once. The bar is painted, so its text
    // cannot be asked for; the two pictures are compared instead.
    ParSet(gDatabase.curFolder.Params, QStringLiteral("info"), QStringLiteral("Comentarios:"));
    frDrawFolderInfo();
    EXPECT_EQ(driver::grab(main->RootInfPic), withoutInfo);

    choose("eng");
    // No new show() in between: a calendar already on screen takes over the new names by itself.
    EXPECT_EQ(main->xCal->viewSwitchTexts().at(1), QStringLiteral("Work Week"));
}

} // namespace
} // namespace korva
