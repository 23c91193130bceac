// The find and replace window on a small database: words joined by AND and OR, the form and
// field filters, sub-folders, replacing over a thousand records with its confirmation, the
// results grid's double click and the report button, and input that finds nothing to do.
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/RecordEditor.h"
#include "forms/FormFixture.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/FindForm.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/UserRights.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"
#include "tableview/GridSelection.h"

#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace korva {
namespace {

namespace driver = ui::testing;

// Sets up two forms and a folder inside another, Main > Stock > Tools, so that searches can be
// narrowed by form, by field and by folder. The numbers kept for the forms are their places in the
// form table, while those kept for the fields are element ids.
class FindFormTest : public testing::FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Every right is granted, so that no search or replacement in these tests is turned down
        // for lack of rights.
        gUserRights.fill(1);
        // The order of the kinds fixes the field names that the expected contexts use: the name
        // field is "e0" and the note field is "e1". The flag is the one field of this form that
        // holds no text.
        items = addForm({ElText, ElText, ElFlag, ElMultiLine});
        others = addForm({ElText});
        formAt(items).Name = QStringLiteral("Items");
        formAt(others).Name = QStringLiteral("Others");
        name = element(items, 0).Id;
        note = element(items, 1).Id;
        flag = element(items, 2).Id;
        memo = element(items, 3).Id;
        otherName = element(others, 0).Id;
        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        tools = addFolder(stock, QStringLiteral("Tools"));
    }
    void TearDown() override
    {
        // Each test starts with a new window.
        delete &gFindForm();
        // The base class cleans up last, after the window that shows records of this database has
        // been destroyed.
        FormFixture::TearDown();
    }
    // Leaves the check box field out. A test that needs it filled adds its record directly through
    // addListedRecordOfForm.
    int32_t addItem(int32_t folder, const QString& nameText, const QString& noteText = {}, const QString& memoText = {})
    {
        return addListedRecordOfForm(folder, formAt(items).Id, {{name, nameText}, {note, noteText}, {memo, memoText}});
    }

    // Opens the window on the folder and runs a search for the text.
    FindForm& search(int32_t folder, const QString& text)
    {
        // Opening the window only fills in the folder and the text; the click starts the search.
        // It has finished when the click returns, so callers can read the rows straight away.
        suShowFindDialog(folder, text);
        FindForm& find = gFindForm();
        driver::click(find.StartButt);
        return find;
    }

    // Record ids in the order in which the grid lists them. Tests that expect several records sort
    // the result first, so that they do not depend on that order.
    static std::vector<int32_t> rows(const FindForm& find)
    {
        std::vector<int32_t> ids;
        int32_t count = 0;
        tsGetListedRecordIds(*find.FindGrid, count, ids, false);
        return ids;
    }
    // The note kept for a record, looked up by its id. After a search it holds the matches with
    // their surroundings, and after a replacement a changed record has the text 453/1 there
    // instead.
    static QString foundText(int32_t id) { return ParGet(gDatabase.findNotes, QString::number(id)); }

    int16_t items = 0, others = 0;
    int32_t name = 0, note = 0, flag = 0, memo = 0, otherName = 0;
    int32_t stock = 0, tools = 0;
};

// The same four records are searched with AND and then with OR. The fourth has "cat" in its note
// and "dog" in its memo, so it must be missing from the first result and present in the second.
TEST_F(FindFormTest, WordsJoinedByAndAndOrFindTheirRecordsWithContexts)
{
    const int32_t both = addItem(stock, QStringLiteral("black cat"), QStringLiteral("a cat chased by a dog"));
    const int32_t catOnly = addItem(stock, QStringLiteral("cat cat"));
    const int32_t dogOnly = addItem(stock, QStringLiteral("dog"));
    addItem(stock, QStringLiteral("bird"), QStringLiteral("cat"), QStringLiteral("dog"));

    // The words must match within one field.
    FindForm& find = search(stock, QStringLiteral("cat and dog"));
    // Only the note of the first record holds both words. Its name field has "cat" alone, which is
    // not enough for AND.
    EXPECT_EQ(rows(find), std::vector<int32_t>{both});
    EXPECT_EQ(foundText(both), QStringLiteral("e1: a _cat_ chased by a dog"))
        << "the first word of the list that occurs gives the match";
    EXPECT_EQ(find.StartButt->Caption(), txGetText(465, 0));
    EXPECT_TRUE(find.ReportButt->isEnabled());

    find.WhatText->setText(QStringLiteral("cat OR dog"));
    driver::click(find.StartButt);
    std::vector<int32_t> found = rows(find);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found.size(), 4u);
    // With OR, each occurrence gets a line of its own that starts with the field name. Within the
    // note, the line for "cat" comes before the one for "dog".
    EXPECT_EQ(foundText(both), QStringLiteral("e0: black _cat_\r\ne1: a _cat_ chased by a dog\r\ne1: a cat chased by a _dog_"));
    EXPECT_EQ(foundText(catOnly), QStringLiteral("e0: _cat_ cat\r\ne0: cat _cat_"));
    EXPECT_EQ(foundText(dogOnly), QStringLiteral("e0: _dog_"));
    // The caption counts matches and records separately: 3 in the first record, 2 in "cat cat", 1
    // in "dog" and 2 in the bird record make 8 matches in 4 records.
    EXPECT_EQ(find.FindNLab->Caption(), txGetText(462, 0) + QStringLiteral(" 8 ") + txGetText(462, 1)
                                            + QStringLiteral(" 4 ") + txGetText(462, 2));

    QDir().mkpath(shots() + QStringLiteral("/find"));
    driver::screenshot(&find, shots() + QStringLiteral("/find/find-results.png"));

    // The results go to the main window's result pane.
    driver::click(find.ReportButt);
    EXPECT_EQ(resultPanes().ReportList->recordRowCount(), 4);
}

// Counts the drawings of the results list that show it empty while a search runs.
class EmptyListDrawings : public QObject {
public:
    explicit EmptyListDrawings(const FindForm& find)
        : m_find(find)
    {
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Three things must hold for a paint event to count: the grid is drawing its content, it
        // has no rows, and the start button has the caption it shows during a search. An empty
        // list before or after the search is therefore left out.
        if (event->type() == QEvent::Paint && m_find.FindGrid->redraw() && m_find.FindGrid->recordRowCount() == 0
            && m_find.StartButt->Caption() == txGetText(465, 1))
            ++count;
        // The event is only watched. Handing it on to the base class lets the grid paint as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    // Only a reference is kept, so the window has to live longer than this object.
    const FindForm& m_find;
};

TEST_F(FindFormTest, ANewSearchShowsTheListEmptiedWhileItRuns)
{
    addItem(stock, QStringLiteral("cat"));
    FindForm& find = search(stock, QStringLiteral("cat"));
    ASSERT_EQ(rows(find).size(), 1u);
    EmptyListDrawings drawings(find);
    // Installed after the first search has filled the list, so only drawings made during the
    // second search are counted. The filter is taken off again before the grid is read.
    find.FindGrid->viewport()->installEventFilter(&drawings);
    driver::click(find.StartButt);
    find.FindGrid->viewport()->removeEventFilter(&drawings);
    EXPECT_GT(drawings.count, 0) << "the last results stayed on the screen during the search";
    EXPECT_EQ(rows(find).size(), 1u);
}

// The word "red" is in three records: in a name, in a note and in a record of the other form. The
// form filter must leave the first two, and the field filter then only the first.
TEST_F(FindFormTest, FormAndFieldFiltersNarrowTheSearch)
{
    const int32_t inName = addItem(stock, QStringLiteral("red box"));
    const int32_t inNote = addItem(stock, QStringLiteral("plain"), QStringLiteral("red"));
    const int32_t otherForm = addListedRecordOfForm(stock, formAt(others).Id, {{otherName, QStringLiteral("red")}});

    // The window is opened without starting a search, because the state of the two filter boxes is
    // checked before anything is chosen.
    suShowFindDialog(stock, QStringLiteral("red"));
    FindForm& find = gFindForm();
    EXPECT_TRUE(find.FormsCombo->isEnabled());
    EXPECT_FALSE(find.FieldsCombo->isEnabled()) << "all forms: no field filter";
    driver::choose(find.FormsCombo, formAt(items).Name);
    EXPECT_TRUE(find.FieldsCombo->isEnabled());
    EXPECT_EQ(find.FieldsCombo->Text(), txGetText(460, 0)) << "all fields is the last entry, chosen";
    driver::click(find.StartButt);
    std::vector<int32_t> found = rows(find);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int32_t>{inName, inNote})) << "the other form's record is left out";

    driver::choose(find.FieldsCombo, QStringLiteral("e0"));
    driver::click(find.StartButt);
    EXPECT_EQ(rows(find), std::vector<int32_t>{inName});
    // A search in a single field writes the context without the "e0: " that would otherwise come
    // before it.
    EXPECT_EQ(foundText(inName), QStringLiteral("_red_ box")) << "one field: no field names";
    (void)otherForm;
}

// One record lies in Stock and one in Tools below it. The tick is on when the window opens, so the
// first search must find both, and clearing it must leave the upper one.
TEST_F(FindFormTest, SubFoldersAreSearchedOnlyWhenTicked)
{
    const int32_t top = addItem(stock, QStringLiteral("saw"));
    const int32_t below = addItem(tools, QStringLiteral("saw blade"));

    FindForm& find = search(stock, QStringLiteral("saw"));
    EXPECT_EQ(find.SubDirCheck->Value(), 1);
    std::vector<int32_t> found = rows(find);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int32_t>{top, below}));

    find.SubDirCheck->setValue(0);
    driver::click(find.StartButt);
    EXPECT_EQ(rows(find), std::vector<int32_t>{top});

    // The whole database: the main folder with its sub-folders.
    driver::click(find.FolderButt2);
    // The folder button keeps the id of the folder to search in its tag, and the second button
    // sets that tag to the main folder.
    EXPECT_EQ(find.FolderButt->Tag(), QString::number(mainFolderId));
    // The tick was cleared above, so choosing the whole database must also have set it again.
    // Without it the main folder alone would be searched, and both records lie deeper.
    EXPECT_EQ(find.SubDirCheck->Value(), 1);
    driver::click(find.StartButt);
    EXPECT_EQ(rows(find).size(), 2u);
}

// Every stored value of the records, by record id.
std::map<int32_t, std::vector<QString>> storedValues(const std::vector<int32_t>& ids, const std::vector<int32_t>& fields)
{
    // Within a record the values follow the order of the requested fields, so with name and note
    // first, index 0 is the name and index 1 the note.
    std::map<int32_t, std::vector<QString>> values;
    for (const int32_t id : ids) {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, false));
        for (const int32_t field : fields)
            values[id].push_back(qeGetData(record, field));
    }
    return values;
}

// Compares the stored values of all 1,000 records with values worked out in the test, once after
// answering No and once after Yes. Records that do not match the search are compared too, so a
// stray change would show.
TEST_F(FindFormTest, ReplacingOverAThousandRecordsReplacesTheWordThatMatched)
{
    // 1,000 records: every third holds "old" in its name, every fifth "old" in its note; in the
    // records found only through " OR keep" the word that matched, "keep", is replaced.
    std::vector<int32_t> ids;
    for (int i = 0; i < 1000; ++i) {
        const QString nameText = i % 3 == 0 ? QStringLiteral("old item %1").arg(i) : QStringLiteral("item %1").arg(i);
        // The test for 5 comes first, so record 35 gets "Old" and not "keep". Record 21 has "old"
        // in its name and "keep" in its note, and both have to be replaced.
        const QString noteText = i % 5 == 0 ? QStringLiteral("Old\r\nnote") : i % 7 == 0 ? QStringLiteral("keep") : QString();
        ids.push_back(addItem(i < 500 ? stock : tools, nameText, noteText));
    }
    const std::vector<int32_t> fields{name, note, flag, memo};
    const auto before = storedValues(ids, fields);

    FindForm& find = search(stock, QStringLiteral("old OR keep"));
    const std::vector<int32_t> found = rows(find);
    // Of the numbers 0 to 999, 543 are divisible by 3, 5 or 7. A record that qualifies twice
    // counts once, and the total stays below the 1,000 rows at which a search stops.
    int expectedFound = 0;
    for (int i = 0; i < 1000; ++i)
        expectedFound += (i % 3 == 0 || i % 5 == 0 || i % 7 == 0) ? 1 : 0;
    ASSERT_EQ(int(found.size()), expectedFound);

    // Turns the messages on, so that the question and the report open as real windows that the
    // queued answers can handle.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    find.ReplaceCheck->setValue(1);
    EXPECT_TRUE(find.ReplaceButt->isVisible());
    EXPECT_TRUE(find.ReplaceText->isVisible());
    find.ReplaceText->setText(QStringLiteral("new"));

    // No: nothing changes.
    QString asked;
    driver::answerNextModal([&asked](QWidget* box) {
        asked = static_cast<QMessageBox*>(box)->text();
        driver::clickButton(box, QStringLiteral("No"));
    });
    // Both answers must be queued before the click: the button opens a menu, and the chosen entry
    // leads to the question, all while the click is being handled.
    driver::answerNextPopup(txGetText(452, 2));
    driver::click(find.ReplaceButt);
    EXPECT_EQ(asked, QStringLiteral("Replace \"old\" with \"new\" in %1 records?").arg(expectedFound));
    EXPECT_EQ(storedValues(ids, fields), before);

    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); });
    QString told;
    // Queued answers are used up in order. The first takes the question, this second one the
    // closing report with the number of records.
    driver::answerNextModal([&told](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        driver::clickButton(box, QStringLiteral("OK"));
    });
    driver::answerNextPopup(txGetText(452, 2));
    driver::click(find.ReplaceButt);
    EXPECT_TRUE(driver::takeProblems().isEmpty());

    const auto after = storedValues(ids, fields);
    int changed = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        std::vector<QString> expected = before.at(ids[i]);
        // The test's own replacement respects case, so it names "old" for the names and "Old" for
        // the notes. The search ignores case, and either spelling becomes "new" exactly as typed.
        expected[0].replace(QStringLiteral("old"), QStringLiteral("new"));
        expected[1].replace(QStringLiteral("Old"), QStringLiteral("new"));
        expected[1].replace(QStringLiteral("keep"), QStringLiteral("new"));
        EXPECT_EQ(after.at(ids[i]), expected) << "record " << i;
        const bool isChanged = expected != before.at(ids[i]);
        changed += isChanged ? 1 : 0;
        const QString mark = foundText(ids[i]);
        // The mark must agree with the stored values in both directions, so a record that was left
        // alone must not have it either.
        if (isChanged)
            EXPECT_EQ(mark, txGetText(453, 1)) << "record " << i;
        else
            EXPECT_NE(mark, txGetText(453, 1)) << "record " << i << " was not changed and is not marked";
    }
    EXPECT_EQ(find.changedCount(), changed);
    EXPECT_EQ(changed, expectedFound) << "records found through 'keep' alone are changed too";
    EXPECT_EQ(told, QStringLiteral("%1 records were changed.").arg(changed));
    EXPECT_EQ(find.StartButt->Caption(), txGetText(465, 0));
    QDir().mkpath(shots() + QStringLiteral("/find"));
    driver::screenshot(&find, shots() + QStringLiteral("/find/find-replace-results.png"));
}

// Stops a replacement over 20 records part way. The number of changed records is not fixed, only
// that it lies between none and all, and that the marks, the counter and the report agree on it.
TEST_F(FindFormTest, AStoppedReplacementKeepsTheRecordsChangedSoFarAndSaysHowMany)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 20; ++i)
        ids.push_back(addItem(stock, QStringLiteral("old %1").arg(i)));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    FindForm& find = search(stock, QStringLiteral("old"));
    ASSERT_EQ(rows(find).size(), ids.size());
    find.ReplaceCheck->setValue(1);
    find.ReplaceText->setText(QStringLiteral("new"));

    // A clock that runs a second a reading: each record's progress lets window events through.
    // At the fifth reading the user clicks the stop button.
    double now = 0;
    int readings = 0;
    bool stopShown = false;
    setProgressClock([&] {
        // The clock serves as a hook into the running work. By the fifth reading the replacement
        // is under way, with the start button acting as the stop button and the replace button
        // disabled.
        if (++readings == 5) {
            stopShown = find.StartButt->Caption() == txGetText(465, 1) && !find.ReplaceButt->isEnabled();
            driver::screenshot(&find, shots() + QStringLiteral("/find/find-replacing.png"));
            // The click is left to the event loop instead of being made here, inside the reading
            // of the clock. It takes effect when the work next lets window events through.
            QTimer::singleShot(0, &find, [&find] { driver::click(find.StartButt); });
        }
        return now += 1;
    });
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); });
    QString told;
    driver::answerNextModal([&told](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        driver::clickButton(box, QStringLiteral("OK"));
    });
    driver::answerNextPopup(txGetText(452, 2));
    driver::click(find.ReplaceButt);
    // The function refers to locals of this test, so it must be taken out before they go away.
    setProgressClock({});
    EXPECT_TRUE(driver::takeProblems().isEmpty());
    EXPECT_TRUE(stopShown) << "while it runs, the start button stops the replacement";

    int changed = 0;
    for (const int32_t id : ids) {
        RecordData record;
        ASSERT_TRUE(neLoadQeRec(id, record, true, false));
        const bool isChanged = qeGetData(record, name).startsWith(QStringLiteral("new"));
        changed += isChanged ? 1 : 0;
        // Checked record by record: the mark stands exactly where the stored name was changed,
        // also around the place where the work stopped.
        EXPECT_EQ(foundText(id) == txGetText(453, 1), isChanged) << id;
    }
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, int(ids.size())) << "the stop ends the replacement between records";
    EXPECT_EQ(find.changedCount(), changed);
    EXPECT_EQ(told, glFillPlaceholder(txGetText(453, 3), changed));
    EXPECT_EQ(find.StartButt->Caption(), txGetText(465, 0));
    EXPECT_TRUE(find.ReplaceButt->isEnabled());
}

TEST_F(FindFormTest, TheAnsweredQuestionGoesAndProgressShowsBeforeTheFirstRecordChanges)
{
    for (int i = 0; i < 5; ++i)
        addItem(stock, QStringLiteral("old %1").arg(i));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    FindForm& find = search(stock, QStringLiteral("old"));
    find.ReplaceCheck->setValue(1);
    find.ReplaceText->setText(QStringLiteral("new"));

    // The first reading of the progress clock is the work's first report; the display shows
    // at the second when it shows at once.
    bool firstReport = true;
    // Starts at -1, which no count of changed records can be. If the clock were not read at all,
    // the comparison with 0 below would fail.
    int changedAtFirstReport = -1;
    bool shownAtOnce = false;
    setProgressClock([&] {
        if (firstReport) {
            firstReport = false;
            changedAtFirstReport = find.changedCount();
        } else if (!shownAtOnce) {
            shownAtOnce = gProgram.progressShown;
        }
        // Time stands still here, so the display cannot have appeared because enough time passed
        // between two readings.
        return 1.0;
    });
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); });
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("OK")); });
    driver::answerNextPopup(txGetText(452, 2));
    driver::click(find.ReplaceButt);
    setProgressClock({});
    EXPECT_TRUE(driver::takeProblems().isEmpty());
    EXPECT_EQ(changedAtFirstReport, 0) << "the progress is reported before the first record changes";
    EXPECT_TRUE(shownAtOnce) << "the progress display shows at once";
    EXPECT_EQ(find.changedCount(), 5);
}

// Five records more than the list takes. The search must end at 1,000 rows, say so in a single
// message, and give the start button its normal caption back.
TEST_F(FindFormTest, TheSearchStopsAtAThousandRows)
{
    for (int i = 0; i < 1005; ++i)
        addItem(stock, QStringLiteral("bolt %1").arg(i));
    // Drops what was reported while the records were added, so that only the message of the search
    // is left to compare.
    takeMessages();
    FindForm& find = search(stock, QStringLiteral("bolt"));
    EXPECT_EQ(rows(find).size(), 1000u);
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(467, 0), 1000)});
    EXPECT_EQ(find.StartButt->Caption(), txGetText(465, 0));
}

TEST_F(FindFormTest, ReplacingLeavesFieldsThatHoldNoTextAlone)
{
    // The three filled fields all contain "1", the check box as its ticked state. Replacing "1"
    // with "2" must change the two texts and leave the tick as it was.
    const int32_t id = addListedRecordOfForm(
        stock, formAt(items).Id, {{name, QStringLiteral("1")}, {flag, QStringLiteral("1")}, {memo, QStringLiteral("x1")}});
    RecordData record;

    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    FindForm& find = search(stock, QStringLiteral("1"));
    ASSERT_EQ(rows(find), std::vector<int32_t>{id});
    find.ReplaceCheck->setValue(1);
    find.ReplaceText->setText(QStringLiteral("2"));
    // The rows are selected because this test chooses the menu entry 452/3. The other replacements
    // choose 452/2 and select nothing.
    find.FindGrid->selectAll();
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); });
    driver::answerNextPopup(txGetText(452, 3));
    driver::click(find.ReplaceButt);
    ASSERT_TRUE(neLoadQeRec(id, record, true, false));
    EXPECT_EQ(qeGetData(record, name), QStringLiteral("2"));
    EXPECT_EQ(qeGetData(record, memo), QStringLiteral("x2"));
    EXPECT_EQ(qeGetData(record, flag), QStringLiteral("1")) << "a check box is not a text";
}

// With no room to write, the first record already fails. Besides the message, the test checks what
// is left behind: old values, no marks and no record still held as being changed.
TEST_F(FindFormTest, ReplacingStopsAtTheFirstRecordThatCannotBeStored)
{
    const std::vector<int32_t> ids{addItem(stock, QStringLiteral("old a")), addItem(stock, QStringLiteral("old b")),
        addItem(stock, QStringLiteral("old c"))};
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    FindForm& find = search(stock, QStringLiteral("old"));
    ASSERT_EQ(rows(find).size(), 3u);
    find.ReplaceCheck->setValue(1);
    find.ReplaceText->setText(QStringLiteral("new"));
    QString failure;
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); });
    // The second queued answer takes the failure message. Another message after it would find no
    // answer waiting, which is why the driver's problems are checked below.
    driver::answerNextModal([&failure](QWidget* box) {
        failure = qobject_cast<QMessageBox*>(box)->text();
        driver::clickButton(box, QStringLiteral("OK"));
    });
    driver::answerNextPopup(txGetText(452, 2));
    {
        // The limit lasts only as long as this block, so it covers the replacement and is lifted
        // before the records are loaded again.
        const testing::FileSizeLimit fullDisk(0);
        driver::click(find.ReplaceButt);
    }
    EXPECT_TRUE(failure.startsWith(QStringLiteral("The change could not be stored"))) << failure;
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "one failure is told once, not once per record";
    for (int32_t id : ids) {
        RecordData record;
        ASSERT_TRUE(neLoadQeRec(id, record, true, false));
        EXPECT_TRUE(qeGetData(record, name).startsWith(QStringLiteral("old"))) << id;
        EXPECT_NE(foundText(id), txGetText(453, 1)) << "a record not stored is not noted as replaced";
        EXPECT_FALSE(neRecBeingChanged(id)) << "nobody holds the change: the record is free again";
    }
}

TEST_F(FindFormTest, ADoubleClickedResultOpensItsRecord)
{
    const int32_t id = addItem(stock, QStringLiteral("lamp"));
    FindForm& find = search(stock, QStringLiteral("lamp"));
    // The header rows come first in the grid, so the position equal to their number is the first
    // result. The next line makes sure that this is the expected record.
    find.FindGrid->setCurrentRow(find.FindGrid->rowAtPosition(find.FindGrid->headerRowCount()));
    ASSERT_EQ(tsGetCurrentRecordId(*find.FindGrid), id);

    find.FindGrid->doubleClicked();
    EXPECT_EQ(gDatabase.curRecord.Id, id) << "shown in the main window";

    std::vector<int32_t> opened;
    // Stands in for the record window and only notes the ids it is asked to open. It refers to a
    // local list, so it is taken out again right after the double click.
    setRecordEditorWindow([&opened](const std::vector<int32_t>& ids, int32_t, int32_t) { opened = ids; });
    // This setting decides where a double click leads: without it the record appears in the main
    // window, with "1" it goes to the record window.
    ParSet(gDbHead.Params, QStringLiteral("find_records_action"), QStringLiteral("1"));
    find.FindGrid->doubleClicked();
    setRecordEditorWindow(nullptr);
    EXPECT_EQ(opened, std::vector<int32_t>{id}) << "opened in the record window";
}

TEST_F(FindFormTest, InputThatGivesNothingToSearchFinishesCleanly)
{
    const int32_t id = addItem(stock, QStringLiteral("a cat"));
    suShowFindDialog(stock, QString());
    FindForm& find = gFindForm();
    driver::click(find.StartButt);
    EXPECT_TRUE(find.FindNLab->Caption().isEmpty()) << "an empty search text does nothing";

    // Empty words around an operator: the search ends, the empty word matches nothing.
    find.WhatText->setText(QStringLiteral(" OR cat"));
    // The text " OR cat" has nothing before the operator. The empty part must not match each
    // record, and "cat" must still find its own.
    driver::click(find.StartButt);
    EXPECT_EQ(rows(find), std::vector<int32_t>{id});
    // With AND the empty part is a condition too. As it matches nothing, the whole search finds
    // nothing, although "cat" alone would find the record.
    find.WhatText->setText(QStringLiteral("cat AND "));
    driver::click(find.StartButt);
    EXPECT_TRUE(rows(find).empty());

    // A folder that is gone by the time of the search gives no rows and no hang.
    find.FolderButt->setTag(QStringLiteral("987654"));
    // The search takes its folder from the button's tag, which now names a folder that does not
    // exist. The caption checked below shows that the search has come to an end.
    find.WhatText->setText(QStringLiteral("cat"));
    driver::click(find.StartButt);
    EXPECT_TRUE(rows(find).empty());
    EXPECT_EQ(find.StartButt->Caption(), txGetText(465, 0));

    // A folder id that names no folder opens on the main folder.
    suShowFindDialog(987654, QStringLiteral("[skip]"));
    EXPECT_EQ(find.FolderButt->Tag(), QString::number(mainFolderId));
    // The text was last set to "cat" above, so this also shows that the word "[skip]" itself does
    // not end up in the box.
    EXPECT_EQ(find.WhatText->Text(), QStringLiteral("cat")) << "[skip] keeps the last text";
}

TEST_F(FindFormTest, TheFindCommandOpensTheWindowAndCloseOnlyHidesIt)
{
    // The record goes into the current folder because the menu command passes no folder here; the
    // search finds it only if the window starts from that one.
    addItem(gDatabase.curFolder.Id, QStringLiteral("rope"));
    form->mnuFind->Click();
    FindForm& find = gFindForm();
    ASSERT_TRUE(find.isVisible());
    find.WhatText->setText(QStringLiteral("rope"));
    driver::click(find.StartButt);
    ASSERT_EQ(rows(find).size(), 1u) << "the current folder is searched";
    find.close();
    EXPECT_FALSE(find.isVisible());
    // Closing keeps the same window object with its content, so the reference stays usable and the
    // next command shows the earlier text and rows without a new search.
    EXPECT_TRUE(find.isLoaded());
    form->mnuFind->Click();
    EXPECT_EQ(find.WhatText->Text(), QStringLiteral("rope"));
    EXPECT_EQ(rows(find).size(), 1u) << "the results are there again";
}

} // namespace
} // namespace korva
