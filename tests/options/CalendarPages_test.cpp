// The calendar view pages of a calendar folder's properties: loading the folder's "xcal_" keys,
// saving them on OK, Cancel, the record-type change and its questions, a new calendar folder.
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/FormActivation.h"
#include "options/CalendarPages.h"
#include "options/FolderGeneralPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Record types: meetings with a date and time at each end, trips with two dates, notes with
// no date at all.
constexpr int32_t meetingForm = 1;
// The trip type has two dates and no times, which shows what a record type change picks when the
// old choices have no match.
constexpr int32_t tripForm = 2;
// With a single text field this type has nothing that could serve as a date, which leads to the
// warning.
constexpr int32_t noteForm = 3;
// The ids are what the "xcal_" keys store and what the lists carry as item data. The caption is a
// label and must not turn up in a list.
constexpr int32_t titleField = 1, dayField = 2, beginsField = 3, endDayField = 4, endsField = 5, captionField = 6;
constexpr int32_t tripNameField = 21, leavesField = 22, returnsField = 23;
constexpr int32_t noteTextField = 31;

// Builds one element of a record type. The type goes into the "ttype" parameter, "3" for the dates
// and "4" for the times of these tests; an empty type leaves the parameter out, as for plain text
// fields.
ElementDef field(int32_t id, const char* name, const char* type, ElementKind kind = ElText)
{
    ElementDef element;
    element.Id = id;
    element.Kind = kind;
    element.Name = QString::fromUtf8(name);
    if (*type)
        ParSet(element.Params, QStringLiteral("ttype"), QString::fromUtf8(type));
    return element;
}

FormDef form(int32_t id, const char* name, int32_t mainField, std::vector<ElementDef> elements)
{
    FormDef def;
    def.Id = id;
    def.Name = QString::fromUtf8(name);
    def.MainFieldId = mainField;
    def.Elements = std::move(elements);
    // Counted on the stored list, since the parameter has been moved from by now.
    def.ElementCount = int16_t(def.Elements.size());
    return def;
}

// The entries of a list as "text#item data".
QStringList entries(const ui::ComboBox& list)
{
    // The item data is the field's id, so the title reads "Title#1" and the entry for no field
    // reads "#0".
    QStringList all;
    for (int i = 0; i < list.ListCount(); ++i)
        all << list.List(i) + u'#' + QString::number(list.ItemData(i));
    return all;
}

// Selects the tab of the key, as the user would.
void showTab(OptionsForm& form, const char* key)
{
    // The tab strip's rectangles count from 0.
    driver::click(form.MainTab, form.MainTab->tabRect(form.MainTab->TabIndex(QString::fromUtf8(key)) - 1).center());
    // Makes sure that the click really switched the page. A failed assertion leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(form.selectedTabKey(), QString::fromUtf8(key));
}

// Tells two cases apart: -1 means that nothing is selected, 0 that the empty entry is selected.
int32_t chosen(const ui::ComboBox& list)
{
    return list.ListIndex() < 0 ? -1 : list.ItemData(list.ListIndex());
}

// Creates the folder if needed, so that a screenshot can be saved on the first run.
QString shotPath(const char* name)
{
    const QString folder = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder + u'/' + QString::fromUtf8(name);
}

// Sets up three record types, a folder Trips with one trip in it and an empty Inbox. A test makes
// a calendar folder from a set of keys, works in its properties through openProperties and
// compares the keys in gDatabase.curFolder with those read back from the database.
class CalendarPagesTest : public DatabaseFixture {
protected:
    CalendarPagesTest()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gDatabase.users.clear();
        loginAdministrator({}, {});
        // The count has to agree with the three slots filled below; TearDown empties the same
        // three slots and sets it to 0.
        gDatabase.head.FormCount = 3;
        formAt(0) = form(meetingForm, "Meeting", titleField,
            { field(titleField, "Title", ""), field(dayField, "Day", "3"), field(beginsField, "Begins", "4"),
                field(endDayField, "Ends on", "3"), field(endsField, "Ends at", "4"),
                field(captionField, "Caption", "", ElLabel) });
        formAt(1) = form(tripForm, "Trip", tripNameField,
            { field(tripNameField, "Destination", ""), field(leavesField, "Leaves", "3"),
                field(returnsField, "Returns", "3") });
        formAt(2) = form(noteForm, "Note", noteTextField, { field(noteTextField, "Text", "") });
        // Has to come after the record types are in place, since the cache is built from them.
        ieRebuildFieldCache();
        // The pages' questions are answered by the tests.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));

        // Trips holds one record and Inbox none. A new calendar can take its type from the first
        // and has to ask for one with the second.
        tripsFolder = addFolder(mainFolderId, QStringLiteral("Trips"));
        addListedRecordOfForm(tripsFolder, tripForm, { { tripNameField, QStringLiteral("Oslo") } });
        inbox = addFolder(mainFolderId, QStringLiteral("Inbox"));
    }

    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            formAt(i) = FormDef {};
        gDatabase.head.FormCount = 0;
        // Collected after the test body, so that trouble inside a dialog callback, which returns
        // nothing to the test, still makes the test fail.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        DatabaseFixture::TearDown();
    }

    // A calendar folder with the keys, made the current folder.
    int32_t makeCalendar(const QString& keys)
    {
        // Worked on as a copy, so the caller's keys stay as they were.
        QString params = keys;
        ParSet(params, QStringLiteral("root_content_type"), QStringLiteral("3"));
        const int32_t id = addFolder(mainFolderId, QStringLiteral("Diary"), params);
        // The properties work on the current folder, so the new one is loaded into it rather than
        // only stored.
        neLoadRoot(id, gDatabase.curFolder, true);
        return id;
    }

    // The folder's properties; `work` runs inside the shown dialog and closes it.
    static void openProperties(const std::function<void(OptionsForm&)>& work, bool calendarTab = false)
    {
        OptionsForm* window = suGetFreeOptionsForm();
        ASSERT_NE(window, nullptr);
        // Set before the dialog is activated, because the set-up reads the flag and clears it.
        window->SetFocusOnCalendarTab = calendarTab;
        // Registered before the activation below, which shows the dialog and returns when it has
        // closed.
        driver::answerNextModal([work](QWidget* w) {
            auto* dialog = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
            // A callback may end without closing the dialog; Cancel then closes it, so that the
            // modal call can return without saving.
            if (dialog->isVisible())
                driver::click(dialog->CancelButt);
        });
        suActivateForm(*window, 4);
    }

    // The folder's keys as stored in the database.
    static QString storedParams(int32_t folderId)
    {
        // Read into a separate object, so that the answer comes from the database and not from the
        // current folder in memory.
        FolderInfo stored;
        neLoadRoot(folderId, stored, true);
        return stored.Params;
    }

    int32_t tripsFolder = 0;
    int32_t inbox = 0;
};

// A complete set of keys for the meeting type. The values of the date, time and subject keys are
// field ids: the start is field 2 at the time in field 3, the end is field 4, and 0 for
// "xcal_time2" means no end time. Some action lines hold text although their action is off, to
// show that saving keeps them.
const char* const meetingKeys[][2] = {
    { "xcal_form", "1" },
    { "xcal_recs", "" }, // the trips folder, set by the test
    { "xcal_date1", "2" },
    { "xcal_time1", "3" },
    { "xcal_date2", "4" },
    { "xcal_time2", "0" },
    { "xcal_subject", "1" },
    { "xcal_body", "[Title] at [Begins]" },
    { "xcal_body2", "" },
    { "xcal_showdates", "1" },
    { "xcal_defview", "2" },
    { "xcal_dragmove", "1" },
    { "xcal_dragresize", "0" },
    { "xcal_hideviewswitch", "0" },
    { "xcal_create", "1" },
    { "xcal_create_root", "" }, // the inbox, set by the test
    { "xcal_actright", "0" },
    { "xcal_actdouble", "1" },
    { "xcal_actdrag", "0" },
    { "xcal_timescale", "30" },
    { "xcal_actright_s", "" },
    { "xcal_actdouble_s", "script|x = 1" },
    { "xcal_actdrag_s", "msg|kept" },
};

QString meetingParams(int32_t sourceFolder, int32_t createFolder)
{
    QString params;
    for (const auto& [key, value] : meetingKeys)
        ParSet(params, QString::fromUtf8(key), QString::fromUtf8(value));
    // The folder ids are known only once the fixture has run, so the two empty values are replaced
    // here. A source folder with the id 12 gives "9 F 12".
    ParSet(params, QStringLiteral("xcal_recs"), QStringLiteral("9 F ") + QString::number(sourceFolder));
    ParSet(params, QStringLiteral("xcal_create_root"), QString::number(createFolder));
    return params;
}

} // namespace

TEST(CalendarTimeScale, TheListHoldsTenScalesAndMatchesStoredNumbers)
{
    // An entry begins with its number of minutes and a blank, and that number is what gets stored.
    const QStringList scales = calendarTimeScaleEntries();
    ASSERT_EQ(scales.size(), 10);
    EXPECT_TRUE(scales[0].startsWith(u"1 "));
    EXPECT_TRUE(scales[9].startsWith(u"120 "));
    const struct {
        const char* stored;
        int entry;
    } cases[] = { { "1", 0 }, { "60", 8 }, { "120", 9 }, { "45", -1 }, { "0", -1 }, { "", -1 }, { "abc", -1 } };
    // A stored number must match an entry exactly: 45 is not rounded to a neighbour but gives -1,
    // just like 0, an empty value and a word.
    for (const auto& c : cases)
        EXPECT_EQ(calendarTimeScaleEntry(scales, QString::fromUtf8(c.stored)), c.entry) << c.stored;
    EXPECT_EQ(calendarTimeScaleValue(scales[8]), QStringLiteral("60"));
    // Together with the -1 above this means that a stored scale without an entry turns into 0 at
    // the next save.
    EXPECT_EQ(calendarTimeScaleValue(QString()), QStringLiteral("0")) << "no entry stores 0";
}

TEST_F(CalendarPagesTest, ThePagesShowTheFolderSettingsAndOkSavesTheChanges)
{
    const int32_t diary = makeCalendar(meetingParams(tripsFolder, inbox));
    openProperties([&](OptionsForm& form) {
        QStringList keys;
        // Tabs count from 1.
        for (int i = 1; i <= form.MainTab->TabCount(); ++i)
            keys << form.MainTab->TabKey(i);
        EXPECT_EQ(keys, (QStringList { "rootp", "rootp3a", "rootp3b", "rootp3d", "rootp3c", "rootp4" }))
            << "the calendar pages stand in place of the content page";
        EXPECT_EQ(form.MainTab->TabCaption(2), txGetText(3070, 3));
        EXPECT_EQ(form.selectedTabKey(), QStringLiteral("rootp")) << "the properties command opens on the first tab";
        showTab(form, "rootp3a");
        EXPECT_TRUE(form.RootFrame3(2)->isVisible());

        // The lists hold the chosen type's data fields only: no label, no field of another type.
        EXPECT_EQ(chosen(*form.CalCombo(0)), meetingForm);
        EXPECT_EQ(form.CalButt(0)->Caption(), QStringLiteral("Records of the folder \"Trips\""));
        // The label with the id 6 is left out, and so are the fields of the trip and note types.
        const QStringList fields { "Title#1", "Day#2", "Begins#3", "Ends on#4", "Ends at#5" };
        EXPECT_EQ(entries(*form.CalCombo(1)), fields);
        // The start time, the end date and the end time may be left out, so these lists end with
        // an empty entry of item data 0. The start date and the subject lists have none.
        for (int16_t list : { 2, 3, 4 })
            EXPECT_EQ(entries(*form.CalCombo(list)), fields + QStringList { "#0" }) << "list " << list;
        EXPECT_EQ(entries(*form.CalCombo(9)), fields);
        EXPECT_EQ(chosen(*form.CalCombo(1)), dayField);
        EXPECT_EQ(chosen(*form.CalCombo(2)), beginsField);
        EXPECT_EQ(chosen(*form.CalCombo(3)), endDayField);
        EXPECT_EQ(chosen(*form.CalCombo(4)), 0) << "no end time: the empty entry";
        EXPECT_EQ(chosen(*form.CalCombo(9)), titleField);
        EXPECT_EQ(form.CalTF(0)->Text(), QStringLiteral("[Title] at [Begins]"));

        EXPECT_EQ(form.CalCombo(6)->ListIndex(), 2);
        // The choice is stored in minutes and shown by position: 30 stands at index 7, one before
        // 60.
        EXPECT_EQ(form.CalCombo(8)->ListIndex(), 7) << "30 minutes";
        EXPECT_EQ(form.CalCheck(0)->Value(), 1);
        EXPECT_EQ(form.CalCheck(1)->Value(), 1);
        EXPECT_EQ(form.CalCheck(2)->Value(), 0);
        EXPECT_EQ(form.CalCheck(3)->Value(), 1);
        EXPECT_TRUE(form.CalButt(5)->isEnabled());
        EXPECT_TRUE(form.CalCheck(3)->Caption().contains(u"Inbox")) << form.CalCheck(3)->Caption();
        // An action's button can be used only while its list stands on running an action. In these
        // keys that holds for the double click alone, so the two buttons below are off.
        EXPECT_TRUE(form.CalButt(2)->isEnabled()) << "double click runs an action";
        EXPECT_FALSE(form.CalButt(3)->isEnabled());
        EXPECT_FALSE(form.CalButt(4)->isEnabled());

        const char* const shots[][2] = { { "rootp3a", "calendar-data.png" }, { "rootp3b", "calendar-event.png" },
            { "rootp3d", "calendar-view.png" }, { "rootp3c", "calendar-mouse.png" } };
        for (const auto& [key, name] : shots) {
            showTab(form, key);
            EXPECT_FALSE(driver::screenshot(&form, shotPath(name)).isEmpty());
        }

        // The folder's own pages are applied with the calendar's, in one save.
        form.folderGeneral->RootNamText->setText(QStringLiteral("Meetings"));

        showTab(form, "rootp3d");
        driver::choose(form.CalCombo(8), 5); // 15 minutes
        showTab(form, "rootp3a");
        // The entry is picked by its position: index 4 is "Ends at", whose id 5 is what gets
        // saved.
        driver::choose(form.CalCombo(4), 4); // ends at "Ends at"
        showTab(form, "rootp3b");
        form.CalTF(1)->setText(QStringLiteral("[Ends at]"));
        showTab(form, "rootp3c");
        // Moving by dragging was on in the keys, so this click turns it off.
        driver::click(form.CalCheck(1));
        driver::choose(form.CalCombo(10), 1); // run an action after dragging
        EXPECT_TRUE(form.CalButt(4)->isEnabled());
        driver::choose(form.CalCombo(5), 2); // double click opens the record
        EXPECT_FALSE(form.CalButt(2)->isEnabled());
        // Unticking the creation of records also disables the choice of their folder, but the
        // folder itself is still saved, as the check of "xcal_create_root" shows.
        driver::click(form.CalCheck(3));
        EXPECT_FALSE(form.CalButt(5)->isEnabled());
        driver::click(form.OkButt);
    });

    // Holds the checks once, because OK must leave the same result in two places: the current
    // folder in memory and the folder in the database.
    const auto expectSaved = [&](const QString& params) {
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_timescale")), QStringLiteral("15"));
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_dragmove")), QStringLiteral("0"));
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_time2")), QString::number(endsField));
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_actdrag")), QStringLiteral("1"));
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_actdouble")), QStringLiteral("2"));
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_actdouble_s")), QStringLiteral("script|x = 1"))
            << "an action line not in use is kept";
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_body2")), QStringLiteral("[Ends at]"));
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_create")), QStringLiteral("0"));
        EXPECT_EQ(ParGet(params, QStringLiteral("xcal_create_root")), QString::number(inbox));
        // What was not touched stays as it was.
        for (const char* key : { "xcal_form", "xcal_recs", "xcal_date1", "xcal_time1", "xcal_date2", "xcal_subject",
                 "xcal_body", "xcal_showdates", "xcal_defview", "xcal_dragresize", "xcal_hideviewswitch",
                 "xcal_actright", "xcal_actright_s", "xcal_actdrag_s" })
            EXPECT_EQ(ParGet(params, QString::fromUtf8(key)), ParGet(meetingParams(tripsFolder, inbox), QString::fromUtf8(key)))
                << key;
    };
    // The copy in memory comes first, the stored one second; a save that updates only one of them
    // fails on the other line.
    expectSaved(gDatabase.curFolder.Params);
    expectSaved(storedParams(diary));
    FolderInfo saved;
    neLoadRoot(diary, saved, true);
    EXPECT_EQ(saved.Name, QStringLiteral("Meetings"));

    // Opened again, the pages show what was saved, each field once.
    neLoadRoot(diary, gDatabase.curFolder, true);
    openProperties(
        [&](OptionsForm& form) {
            // The last argument of openProperties asks for this tab; without it the first opening
            // above began on "rootp".
            EXPECT_EQ(form.selectedTabKey(), QStringLiteral("rootp3a")) << "the content command opens at the calendar pages";
            EXPECT_FALSE(form.SetFocusOnCalendarTab) << "the set-up clears the request";
            EXPECT_EQ(form.CalCombo(8)->ListIndex(), 5);
            EXPECT_EQ(form.CalCheck(1)->Value(), 0);
            EXPECT_EQ(chosen(*form.CalCombo(4)), endsField);
            // A second filling on top of the old entries would give ten.
            EXPECT_EQ(form.CalCombo(9)->ListCount(), 5);
            EXPECT_EQ(form.CalTF(1)->Text(), QStringLiteral("[Ends at]"));
            EXPECT_TRUE(form.CalButt(4)->isEnabled());
            EXPECT_FALSE(form.CalButt(5)->isEnabled());
        },
        true);
}

TEST_F(CalendarPagesTest, CancelChangesNothing)
{
    const int32_t diary = makeCalendar(meetingParams(tripsFolder, inbox));
    // The string was loaded from the database by makeCalendar, so it can serve as the expected
    // value for both comparisons at the end.
    const QString before = gDatabase.curFolder.Params;
    openProperties([&](OptionsForm& form) {
        showTab(form, "rootp3d");
        // One change of each kind follows, a list, a tick and a text, to show that no control
        // writes its value before OK.
        driver::choose(form.CalCombo(8), 0);
        driver::click(form.CalCheck(0));
        form.CalTF(0)->setText(QStringLiteral("changed"));
        driver::click(form.CancelButt);
    });
    EXPECT_EQ(gDatabase.curFolder.Params, before);
    EXPECT_EQ(storedParams(diary), before);
}

TEST_F(CalendarPagesTest, ANewRecordTypeIsConfirmedFirstAndRefillsTheFields)
{
    makeCalendar(meetingParams(tripsFolder, inbox));
    openProperties([&](OptionsForm& form) {
        showTab(form, "rootp3a");
        QString asked;
        // Registered before the choice, because the question appears while the choice is still
        // being handled.
        answerMessage(&asked, QMessageBox::No);
        driver::choose(form.CalCombo(0), QStringLiteral("Trip"));
        EXPECT_EQ(asked, txGetText(3120, 0));
        EXPECT_EQ(chosen(*form.CalCombo(0)), meetingForm) << "refused: the shown type comes back";
        EXPECT_EQ(chosen(*form.CalCombo(1)), dayField);
        EXPECT_EQ(form.CalTF(0)->Text(), QStringLiteral("[Title] at [Begins]"));

        answerMessage(&asked, QMessageBox::Yes);
        driver::choose(form.CalCombo(0), QStringLiteral("Trip"));
        EXPECT_EQ(entries(*form.CalCombo(1)), (QStringList { "Destination#21", "Leaves#22", "Returns#23" }));
        // Leaves (22) and Returns (23) are both dates, and the later one in the type's order is
        // taken for the start and for the end alike.
        EXPECT_EQ(chosen(*form.CalCombo(1)), returnsField) << "the last date field is the start";
        EXPECT_EQ(chosen(*form.CalCombo(3)), returnsField);
        // The trip type has no time field, so both time lists fall back to the empty entry.
        EXPECT_EQ(chosen(*form.CalCombo(2)), 0);
        EXPECT_EQ(chosen(*form.CalCombo(4)), 0);
        EXPECT_EQ(chosen(*form.CalCombo(9)), tripNameField) << "the subject is the type's main field";
        EXPECT_EQ(form.CalTF(0)->Text(), QString()) << "the texts were the other type's";

        QString warned;
        // Two messages follow one another here, the question and then the warning, so two answers
        // are lined up in that order.
        answerMessage(&asked, QMessageBox::Yes);
        answerMessage(&warned);
        driver::choose(form.CalCombo(0), QStringLiteral("Note"));
        EXPECT_EQ(warned, glFillPlaceholder(txGetText(3240, 2), QStringLiteral("Note")));
        EXPECT_EQ(chosen(*form.CalCombo(0)), noteForm) << "a type without dates is taken, with the warning";
        driver::click(form.OkButt);
    });
    EXPECT_EQ(ParGetNum(gDatabase.curFolder.Params, QStringLiteral("xcal_form")), noteForm);
    // Without a date field the start falls to the type's only field, the text; the start list has
    // no empty entry to take instead.
    EXPECT_EQ(ParGetNum(gDatabase.curFolder.Params, QStringLiteral("xcal_date1")), noteTextField);
}

TEST_F(CalendarPagesTest, ANewCalendarFolderTakesTheTypeAndFolderOfItsFirstRecord)
{
    QString keys;
    ParSet(keys, QStringLiteral("xcal_recs"), QStringLiteral("9 F ") + QString::number(tripsFolder));
    // A scale that no entry matches, to see what the save during the set-up makes of it.
    ParSet(keys, QStringLiteral("xcal_timescale"), QStringLiteral("45"));
    const int32_t diary = makeCalendar(keys);
    openProperties([&](OptionsForm& form) {
        // Nothing asked for this tab: openProperties was called without its second argument, yet a
        // calendar folder without a record type opens here.
        EXPECT_EQ(form.selectedTabKey(), QStringLiteral("rootp3a"));
        EXPECT_EQ(chosen(*form.CalCombo(0)), tripForm);
        // The button's tag carries the id of the folder for new records, which defaults to the
        // folder the records come from.
        EXPECT_EQ(form.CalButt(5)->Tag(), QString::number(tripsFolder));
        EXPECT_EQ(form.CalCombo(8)->ListIndex(), -1) << "45 minutes is no entry";
        // Read from the database while the dialog is still open and before any button was clicked,
        // so the save can only have come from the set-up. The callback then ends, and
        // openProperties cancels the dialog.
        EXPECT_EQ(ParGetNum(storedParams(diary), QStringLiteral("xcal_form")), tripForm)
            << "applied once while the dialog was set up";
        EXPECT_EQ(ParGet(storedParams(diary), QStringLiteral("xcal_timescale")), QStringLiteral("0"));
    });
}

TEST_F(CalendarPagesTest, ANewCalendarWithoutRecordsProposesTheFirstTypeAndNoKeepsNone)
{
    QString keys;
    // The Inbox is empty, so there is no first record to take the type from.
    ParSet(keys, QStringLiteral("xcal_recs"), QStringLiteral("9 F ") + QString::number(inbox));
    const int32_t diary = makeCalendar(keys);
    QString asked;
    // The question comes while the dialog is being set up, before the callback runs, so its answer
    // must be ready before openProperties is called.
    answerMessage(&asked, QMessageBox::No);
    openProperties([&](OptionsForm& form) {
        EXPECT_EQ(asked, txGetText(3120, 0));
        // After No the list stands on nothing, not on the proposed type.
        EXPECT_EQ(form.CalCombo(0)->ListIndex(), -1);
        EXPECT_EQ(form.CalButt(0)->Caption(), QStringLiteral("Records of the folder \"Inbox\""));
        driver::click(form.OkButt);
    });
    // Even OK leaves the calendar keys out while no type is chosen. A missing scale, rather than
    // the "0" of an unmatched one, shows that the whole set was skipped.
    EXPECT_EQ(ParGet(gDatabase.curFolder.Params, QStringLiteral("xcal_form")), QString())
        << "no calendar keys written";
    EXPECT_EQ(ParGet(storedParams(diary), QStringLiteral("xcal_timescale")), QString());
}

TEST_F(CalendarPagesTest, DamagedKeysShowNoChoiceAndAreWrittenSoundly)
{
    // Starts from good keys and damages five of them, so that each effect can be traced to its own
    // key.
    QString keys = meetingParams(tripsFolder, inbox);
    ParSet(keys, QStringLiteral("xcal_date1"), QStringLiteral("99")); // no such field
    // A word counts as 0 when read as a number, which is the entry for no end time.
    ParSet(keys, QStringLiteral("xcal_time2"), QStringLiteral("abc"));
    // One value lies beyond the end of its list and the next below its start; neither may be used
    // as a position.
    ParSet(keys, QStringLiteral("xcal_defview"), QStringLiteral("9"));
    ParSet(keys, QStringLiteral("xcal_actright"), QStringLiteral("-3"));
    ParSet(keys, QStringLiteral("xcal_create_root"), QStringLiteral("777"));
    makeCalendar(keys);
    openProperties([&](OptionsForm& form) {
        EXPECT_EQ(chosen(*form.CalCombo(1)), titleField) << "an unknown start field: the first field";
        EXPECT_EQ(chosen(*form.CalCombo(4)), 0);
        // Unlike the field lists, these two have no replacement entry: nothing is selected, and OK
        // then stores 0.
        EXPECT_EQ(form.CalCombo(6)->ListIndex(), -1);
        EXPECT_EQ(form.CalCombo(7)->ListIndex(), -1);
        EXPECT_TRUE(form.CalCheck(3)->Caption().contains(u"???")) << "a folder that does not exist";
        driver::click(form.OkButt);
    });
    // The replacement shown in the list is what gets saved, so the unknown id 99 is gone after OK
    // even though the user changed nothing.
    EXPECT_EQ(ParGet(gDatabase.curFolder.Params, QStringLiteral("xcal_date1")), QString::number(titleField));
    EXPECT_EQ(ParGet(gDatabase.curFolder.Params, QStringLiteral("xcal_time2")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(gDatabase.curFolder.Params, QStringLiteral("xcal_defview")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(gDatabase.curFolder.Params, QStringLiteral("xcal_actright")), QStringLiteral("0"));
}
