// The element commands on the main window showing a kit (a text field, the relation grid
// "Parts" listing Bolt and Nut, a lookup button, the empty grid "Spares") and on the record
// window; the page commands on a form of three pages.
#include "CommandRun.h"

#include "actions/ActionsState.h"
#include "actions/ScriptFixture.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "folderview/FolderShow.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormWindowState.h"
#include "forms/RelationsFixture.h"
#include "platform/ui/TextBox.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/NewObjects.h"
#include "store/RecordAccess.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "support/QStringPrinting.h"
#include "support/RecordWindowAnswers.h"

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

class ElementCommands : public korva::testing::RelationsFixture {
protected:
    void SetUp() override
    {
        RelationsFixture::SetUp();
        // t_note keeps a reference to the list it writes to, so it is registered again for each
        // test's own notes.
        korva::testing::loadCatalogueWithNote(notes);
    }

    // The record is the main window's current one even when another window is passed. A test that
    // needs a different record calls runCommand itself.
    QString run(const QString& code, std::initializer_list<QString> params, QWidget* window = nullptr)
    {
        return korva::testing::runCommand(window ? window : form, gDatabase.curRecord, vars, code, params);
    }
    // The field pair of an element of the kit.
    QString pair(int16_t elementIndex) const
    {
        // Element id, a blank, then form id: element 12 of form 3 gives "12 3".
        return QString::number(element(kit, elementIndex).Id) + u' ' + QString::number(formAt(kit).Id);
    }
    // The part after the blank matters: a bare number is read as no record, as the end of the
    // mmrcell test shows.
    static QString recordRef(int32_t id) { return QString::number(id) + QStringLiteral(" 0"); }
    // Reads the log anew on each call, so tests compare the row count before and after a command.
    static QStringList errors() { return korva::testing::logRows(QStringLiteral("error")); }
    QWidget* focused() const { return form->focusWidget(); }
    QWidget* focusOf(int16_t elementIndex) const
    {
        QWidget* control = frGetElementObj(form, elementIndex);
        // A control with a focus proxy hands the focus on, and focusWidget then reports the proxy;
        // comparing with the control itself would fail.
        return control->focusProxy() ? control->focusProxy() : control;
    }

    QStringList notes;
    VarStore vars;
};

// These commands all take a field pair as P1, so the checks they share are tested in one loop over
// this list.
const char* const elementCodes[] = {"fieldaction", "openchangeel", "navfield", "spellcheck", "mmrcell", "refresh"};

// Each code gets three bad pairs: an element id without a form, a form id that does not exist, and
// a field of a form other than the record's. Each call must log exactly one error.
TEST_F(ElementCommands, EveryCodeChecksTheRecordAndTheFieldPairFirst)
{
    // A trap: if a refused command still ran the field's action, "ran" would turn up in notes,
    // which must be empty at the end.
    ParSet(element(kit, kitName).Params, QStringLiteral("onchange"), korva::testing::noteLine(QStringLiteral("ran")));
    const QString otherForm = QString::number(partNameId()) + u' ' + QString::number(formAt(part).Id);
    for (const char* code : elementCodes) {
        const QString c = QString::fromLatin1(code);
        const qsizetype before = errors().size();
        EXPECT_EQ(run(c, {QString::number(element(kit, kitName).Id)}), QStringLiteral("0"));
        EXPECT_EQ(errors().size(), before + 1) << code;
        EXPECT_TRUE(errors().last().contains(txGetText(1357, 0))) << code;
        run(c, {QString::number(element(kit, kitName).Id) + QStringLiteral(" 98765")});
        EXPECT_TRUE(errors().last().contains(txGetText(1357, 0))) << code << ": no such form";
        run(c, {otherForm});
        // For a pair that exists but belongs elsewhere, the message names that other form.
        EXPECT_TRUE(errors().last().contains(glFillPlaceholder(txGetText(1357, 1), QStringLiteral("Part")))) << code;

        EXPECT_EQ(errors().size(), before + 3) << code;
    }
    EXPECT_TRUE(notes.isEmpty());
}

TEST_F(ElementCommands, OnARecordTheUserMayOnlyReadEveryCodeReportsAndDoesNothing)
{
    korva::testing::setGroups({{1, QStringLiteral("Admins"), 3, {}, {}}, {60, QStringLiteral("Readers"), 1, {}, {}}});
    korva::testing::addUser(800, QStringLiteral("Rita"), 60);
    // The user just added is the last one in the list.
    korva::testing::loginAs(gUserCount - 1);
    // Without this the loop would prove nothing, as the commands would have no reason to refuse.
    ASSERT_FALSE(qeCanEditRecord(gDatabase.curRecord, true));
    ParSet(element(kit, kitName).Params, QStringLiteral("onchange"), korva::testing::noteLine(QStringLiteral("ran")));
    for (const char* code : elementCodes) {
        run(QString::fromLatin1(code), {pair(kitName)});
        // The position of the code in the catalogue, negative when it is not found; it is checked
        // before it is used as an index.
        const int16_t entry = pvFindActionCode(QString::fromLatin1(code));
        ASSERT_GE(entry, 0);
        // The message shows the display text without its first five characters, a three-letter
        // group and two blanks: "TST  Note" would read "Note".
        EXPECT_TRUE(errors().last().contains(glFillPlaceholder(
            txGetText(4365, 1), gActionsState.actionCommands[size_t(entry)].DisplayText.mid(5))))
            << code;
    }
    EXPECT_TRUE(notes.isEmpty());
}

// The first character alone decides, so "31" runs event 3. An empty P2, "0" or a character that is
// no digit runs onchange. "7" has nothing stored and "2" holds text that is no action line; both
// do nothing and still return "0".
TEST_F(ElementCommands, FieldActionRunsTheStoredActionOfTheEventTheFirstCharacterNames)
{
    // A reference into the form itself, so the settings below are what the command reads.
    QString& p = element(kit, kitName).Params;
    ParSet(p, QStringLiteral("onchange"), korva::testing::noteLine(QStringLiteral("change")));
    ParSet(p, QStringLiteral("onchange_use"), QStringLiteral("0")); // switched off for the user only
    ParSet(p, QStringLiteral("onevent3"), korva::testing::noteLine(QStringLiteral("event 3")));
    ParSet(p, QStringLiteral("onevent2"), QStringLiteral("not an action"));
    const struct {
        const char* p2;
        const char* ran; // "" for nothing
    } cases[] = {{"", "change"}, {"0", "change"}, {"3", "event 3"}, {"31", "event 3"}, {"x", "change"},
        {"7", ""}, {"2", ""}};
    for (const auto& c : cases) {
        // Cleared for each case, so the joined text shows what this one run did.
        notes.clear();
        EXPECT_EQ(run(QStringLiteral("fieldaction"), {pair(kitName), QString::fromLatin1(c.p2)}), QStringLiteral("0"));
        EXPECT_EQ(notes.join(u','), QString::fromLatin1(c.ran)) << "P2 " << c.p2;
    }
}

TEST_F(ElementCommands, NavFieldFocusesTheElementInTheWindowOfTheAction)
{
    form->activateWindow();
    run(QStringLiteral("navfield"), {pair(parts)});
    EXPECT_EQ(focused(), focusOf(parts));
    run(QStringLiteral("navfield"), {pair(kitName)});
    EXPECT_EQ(focused(), focusOf(kitName));

    // The main window holds its kit; the record window shows another.
    const int32_t kitB = addListedRecordOfForm(
        kitsFolder, formAt(kit).Id, {{element(kit, kitName).Id, QStringLiteral("Kit B")}});
    korva::testing::openInRecordWindow(form, {kitB}, kitB, [&](RecordForm& window) {
        RecordData shown;
        ASSERT_TRUE(neLoadQeRec(kitB, shown, false, false));
        // Calls runCommand directly because run would pass the main window's record instead of Kit
        // B.
        korva::testing::runCommand(&window, shown, vars, QStringLiteral("navfield"), {pair(spares)});
        // Both windows show the same form, so the same element index finds the control in either.
        QWidget* there = frGetElementObj(&window, spares);
        EXPECT_EQ(window.focusWidget(), there->focusProxy() ? there->focusProxy() : there);
        // Closes the window so that openInRecordWindow can return.
        driver::click(window.OkButt);
    });
    EXPECT_EQ(focused(), focusOf(kitName)) << "the main window's focus stayed";
}

// The grid lists Bolt and then Nut, so "fst" alone gives bolt and "lst" alone gives nut. With bolt
// and "lst" the record's row wins over the start move. The cases run in order on one grid: the
// last has neither record nor move and keeps the bolt row from the case before.
TEST_F(ElementCommands, MmrCellMakesTheRowOfTheRecordCurrentAfterTheStartMove)
{
    const struct {
        int32_t record;
        const char* start;
        int32_t current;
    } cases[] = {
        {nut, "", nut},
        {bolt, "lst", bolt},
        {washer, "lst", nut}, // no row of that record: the start move alone
        {washer, "fst", bolt},
        {0, "non", bolt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(QStringLiteral("mmrcell"), {pair(parts), recordRef(c.record), QString::fromLatin1(c.start)}),
            QStringLiteral("0"));
        EXPECT_EQ(tsGetCurrentRecordId(gridOf(parts)), c.current) << c.record << ' ' << c.start;
        EXPECT_EQ(focused(), focusOf(parts));
    }
    // A reference without a blank reads as no record.
    run(QStringLiteral("mmrcell"), {pair(parts), QString::number(nut), QStringLiteral("fst")});
    // Had the bare number been read as a record, the current row would be nut.
    EXPECT_EQ(tsGetCurrentRecordId(gridOf(parts)), bolt);
}

TEST_F(ElementCommands, MmrCellLeavesAnEmptyGridAloneAndRefusesAnElementThatIsNoGrid)
{
    // Puts the focus on a known element first, so that a move by the next command would show.
    run(QStringLiteral("navfield"), {pair(kitName)});
    run(QStringLiteral("mmrcell"), {pair(spares), recordRef(bolt), QStringLiteral("fst")});
    EXPECT_EQ(focused(), focusOf(kitName)) << "an empty grid does not take the focus";

    const qsizetype before = errors().size();
    run(QStringLiteral("mmrcell"), {pair(kitName), recordRef(bolt), QStringLiteral("fst")});
    ASSERT_EQ(errors().size(), before + 1);
    // The error names the element that is no grid.
    EXPECT_TRUE(errors().last().contains(glFillPlaceholder(txGetText(2160, 2), element(kit, kitName).Name)));
}

TEST_F(ElementCommands, RefreshShowsTheValueAndAppliesTheRulesAfresh)
{
    auto& name = *dynamic_cast<ui::TextBox*>(frGetElementObj(form, kitName));
    // Changes the record in memory; the control keeps the old text until the refresh.
    ASSERT_TRUE(
        qeSetData(gDatabase.curRecord, element(kit, kitName).Id, QStringLiteral("Kit B"), true, QString()));
    EXPECT_EQ(name.Text(), QStringLiteral("Kit A")) << "a script's change is not shown by itself";
    run(QStringLiteral("refresh"), {pair(kitName)});
    EXPECT_EQ(name.Text(), QStringLiteral("Kit B"));
    // The state before any rule is set, so the changes below can be put down to the rules.
    EXPECT_FALSE(name.Locked());
    EXPECT_TRUE(name.isVisible());

    // The rule is added while the form is already showing and is seen at the next refresh.
    ParSet(element(kit, kitName).Params, QStringLiteral("edit_i"), QStringLiteral("1"));
    run(QStringLiteral("refresh"), {pair(kitName)});
    EXPECT_TRUE(name.Locked()) << "the edit rule now forbids editing";
    ParSet(element(kit, kitName).Params, QStringLiteral("visible_i"), QStringLiteral("1"));
    run(QStringLiteral("refresh"), {pair(kitName)});
    // The same control object is checked throughout: the refresh changes it in place.
    EXPECT_FALSE(name.isVisible());
}

TEST_F(ElementCommands, OpenChangeElOnAGridPicksRecordsAndLinksThem)
{
    // The answer has to be set before the run, because the picker opens inside the command.
    answerPicker({washer});
    EXPECT_EQ(run(QStringLiteral("openchangeel"), {pair(parts)}), QStringLiteral("0"));
    // The two checks cover different things: the links of the kit, and the rows the grid shows
    // without a separate refresh command.
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut, washer}));
    EXPECT_EQ(rows(parts), (std::vector<int32_t>{bolt, nut, washer}));
}

TEST_F(ElementCommands, SpellCheckOnARecordOtherThanTheMainWindowsDoesNothing)
{
    RecordData other;
    ASSERT_TRUE(neLoadQeRec(kitId, other, false, false));
    // The form id stays the kit's, so the pair passes the checks made first, and the record's id
    // is what makes the command stop.
    other.Id = bolt; // a record the main window does not show
    other.FormId = formAt(kit).Id;
    const qsizetype before = errors().size();
    EXPECT_EQ(korva::testing::runCommand(form, other, vars, QStringLiteral("spellcheck"), {pair(kitName)}),
        QStringLiteral("0"));
    // Doing nothing here also means logging nothing, unlike the refusals for a bad pair or a
    // read-only record.
    EXPECT_EQ(errors().size(), before);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// A form of three pages, one text field on each, showing a record on the main window.
class PageCommands : public korva::testing::FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        korva::testing::loadCatalogueWithNote(notes);
        pages = addForm({ElText, ElText, ElText});
        FormDef& f = formAt(pages);
        // Sheets 1 and 2 are set up here; the loop below also reads sheet 0, which therefore has
        // to exist once the form has been added.
        neInitSheet(f, 1);
        neInitSheet(f, 2);
        // The count is kept apart from the sheets and must agree with them.
        f.SheetCount = 3;
        for (int16_t i = 0; i < 3; ++i)
            f.Elements[size_t(i)].SheetId = f.Sheets[size_t(i)].Id;
        single = addForm({ElText});
        folder = addFolder(mainFolderId, QStringLiteral("Pages"));
        threePages = addListedRecordOfForm(folder, f.Id, {});
        onePage = addListedRecordOfForm(folder, formAt(single).Id, {});
        // Shows the three-page record on the main window; the check after it stops the test if
        // another record came up, since run works on the current one.
        frSetRoot(folder, threePages, false);
        ASSERT_EQ(gDatabase.curRecord.Id, threePages);
    }

    // Counted from 0, so the page chosen with "pg3" is 2.
    int32_t shownPage() const { return formWindowState(form).FormFormPart; }
    void run(const QString& code, const QString& p1 = {})
    {
        korva::testing::runCommand(form, gDatabase.curRecord, vars, code, {p1});
    }

    QStringList notes;
    VarStore vars;
    int16_t pages = -1, single = -1;
    int32_t folder = 0, threePages = 0, onePage = 0;
};

// The cases form one walk, each starting on the page the one before left, from page 0. "pg3" goes
// to the third page, index 2. "na1" steps back and "na2" forward, both wrapping: from 2 "na2"
// gives 0, and from there "na1" gives 2. An empty P1 leads from 2 to 1, like a step back.
TEST_F(PageCommands, PageStepsWrapAroundAndTabSelChoosesByTheThirdCharacter)
{
    const struct {
        const char* code;
        const char* p1;
        int32_t page;
    } cases[] = {
        {"tabprev", "", 2}, // before the first: the last
        {"tabnext", "", 0}, // after the last: the first
        {"tabnext", "", 1},
        {"tabsel", "pg3", 2},
        {"tabsel", "pg4", 2}, // no fourth page: a beep
        {"tabsel", "na2", 0},
        {"tabsel", "na1", 2},
        {"tabsel", "", 1},
        {"tabsel", "pg1", 0},
        {"tabsel", "p", 0}, // no third character: no page
    };
    for (const auto& c : cases) {
        run(QString::fromLatin1(c.code), QString::fromLatin1(c.p1));
        EXPECT_EQ(shownPage(), c.page) << c.code << ' ' << c.p1;
    }
    // The walk ends on page 0; this checks that the controls were switched too and not just the
    // page number.
    EXPECT_TRUE(frGetElementObj(form, 0)->isVisible());
    EXPECT_FALSE(frGetElementObj(form, 1)->isVisible());
}

// With a single page the wrap leads from 0 back to 0 in both directions.
TEST_F(PageCommands, AOnePageFormStaysOnItsPage)
{
    // Moves the main window to the record of the one-page form; the check below makes sure it got
    // there, as the commands act on the current record.
    frSetRecord(onePage, false, false, false);
    ASSERT_EQ(gDatabase.curRecord.Id, onePage);
    for (const char* code : {"tabnext", "tabprev"}) {
        run(QString::fromLatin1(code));
        EXPECT_EQ(shownPage(), 0) << code;
    }
}

} // namespace
