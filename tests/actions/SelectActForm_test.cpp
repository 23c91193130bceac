// The action-parameters dialog, opened the way the script editor opens it (suEditActionLine):
// each row editor edited as a user would, the line it gives back, cancel, the questions on OK,
// and stored values that are damaged or name nothing.
#include "actions/ActionCatalogue.h"
#include "actions/ActionParamTypes.h"
#include "actions/ActionsState.h"
#include "actions/ParValueDescription.h"
#include "actionwindows/SelectActForm.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "dialogs/ActionLineEdit.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormLookups.h"
#include "store/MakeActionLine.h"
#include "store/TextOutputRefs.h"
#include "store/Timers.h"
#include "support/EachLanguage.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "support/RecordPickerAnswers.h"
#include "support/TextFormulaAnswers.h"
#include "textout/TextOutputPresets.h"

#include <QDir>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerList;

// One parameter row of a test command. The defaults let a row be written with its type and label
// alone. An empty value is shown as emptyText, and choices matters for rows with a fixed list.
struct Par {
    int16_t type;
    const char* label;
    const char* emptyText = "";
    const char* choices = "";
    int16_t bold = 0;
};

// Items are parted by an asterisk. An item starts with its code, filled with blanks to five
// characters, and the caption follows: "ok" takes three blanks, "ync" and "cri" take two.
const char* const buttonChoices = "ok   OK*ync  Yes, No, Cancel*cri  OK (error)";

// Builds a catalogue entry from the rows. The rows are copied by index without a check, so there
// must be no more of them than the entry's arrays hold; five is the largest number used here.
ActionCommandDef command(const char* code, std::vector<Par> pars, int16_t hasResult = 0, int16_t resultMarked = 0)
{
    ActionCommandDef def;
    def.Code = QString::fromLatin1(code);
    // The five characters in front are not part of the title: the dialog for "four" shows "Test
    // four".
    def.DisplayText = QStringLiteral("SOF  Test ") + def.Code;
    def.Group = QStringLiteral("b");
    def.Note = QStringLiteral("act_") + def.Code;
    def.ParamCount = int16_t(pars.size());
    for (size_t i = 0; i < pars.size(); ++i) {
        def.ParamType[i] = pars[i].type;
        def.ParamLabel[i] = QString::fromUtf8(pars[i].label);
        def.ParamEmptyText[i] = QString::fromUtf8(pars[i].emptyText);
        def.ParamChoices[i] = QString::fromUtf8(pars[i].choices);
        def.ParamBold[i] = pars[i].bold;
    }
    def.HasResult = hasResult;
    def.ResultMarked = resultMarked;
    def.ResultText = QStringLiteral("The answer");
    return def;
}

// Fills the parameters from the first one on and leaves the rest empty. There is no bounds check,
// so pass no more values than an action line has places. Expected and actual lines go through the
// same builder, so they can be compared as whole texts.
QString line(const char* code, std::initializer_list<const char*> values)
{
    ActionLine action;
    action.Code = QString::fromLatin1(code);
    size_t i = 0;
    for (const char* value : values)
        action.P[i++] = QString::fromUtf8(value);
    return pvBuildActionLine(action);
}

// Makes the folder on first use, parents included; a folder that is there already is left alone.
QString shots()
{
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

// Opens the dialog on lines of a test catalogue. The form is one lasting object, hidden rather
// than destroyed between uses, so marks left on it by an earlier test have to be cleared before
// the next.
class SelectActFormTest : public testing::PickerFixture {
protected:
    void SetUp() override
    {
        testing::PickerFixture::SetUp();
        // "show" comes first on purpose: a line with an unknown code falls back to the first
        // entry. The number in a row is its type, which decides the editor it gets.
        setActionCommands({
            command("show", {{117, "Message", "(empty)"}}),
            command("four", {{118, "Title", "(no title)"}, {200, "Buttons", "OK", buttonChoices},
                                {150, "Result variable"}, {108, "Field", "(no field)"}}),
            command("texts", {{1, "Script"}, {117, "Text", "(empty)"}, {115, "Over the form"}, {135, "One line"}}),
            command("five", {{118, "A"}, {118, "B"}, {118, "C"}, {118, "D"}, {118, "E"}}),
            command("bold", {{118, "!Needed", "", "", 1}}, 1, 1),
            command("folders", {{101, "Folder"}, {122, "Input settings"}}),
            command("outputs", {{105, "Text output"}, {95, "Part"}}),
            command("browse", {{0, "Nothing"}}),
            command("exit", {}),
            command("var_str", {{150, "Variable"}, {118, "Text"}}),
            command("ufunction", {{152, "Function"}, {118, "x"}, {118, "y"}, {118, "z"}}),
        });
        // The dialog reports a cancel through this tag, and cancelled() reads it. Without the
        // reset, a test could see the answer of the one before.
        gSelectActForm().CancelButt->setTag(QString());
    }

    void TearDown() override
    {
        // The driver collects what went wrong while it played the user. Taking the list here turns
        // such a problem into a failure of the test that caused it.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        resetOptionsDialogLaunch();
        testing::PickerFixture::TearDown();
    }

    // Opens the line in the dialog and lets `act` play the user there.
    QString edit(const QString& text, std::function<void(SelectActForm&)> act, const QString& category = {})
    {
        // Queued before the dialog opens, because suEditActionLine blocks until the dialog closes.
        // For the same reason `act` has to close it, by OK, Cancel or another way out.
        driver::answerNextModal([act](QWidget* window) {
            auto* form = qobject_cast<SelectActForm*>(window);
            // A failed ASSERT returns from this lambda and not from the test, so `act` is not run
            // on a null form.
            ASSERT_NE(form, nullptr) << "the action dialog";
            act(*form);
        });
        // The variable names offered come from the global state, so a test that needs some has to
        // set them before it calls edit.
        return suEditActionLine(text, gActionsState.actionEditVarNames, category);
    }

    static bool cancelled() { return gSelectActForm().CancelButt->Tag() == QLatin1String("1"); }

    // A field pair is stored with the field first and the form second, with a blank between them.
    QString fieldPair() const { return QString::number(titleField) + u' ' + QString::number(itemForm); }
};

TEST_F(SelectActFormTest, EachRowEditorIsEditedAsAUserWouldAndOkGivesTheNewLine)
{
    VarNameLists names;
    // The 1 is the number of names; it is kept beside the list and has to agree with it.
    names.Locals = {{QStringLiteral("total")}, 1};
    gActionsState.actionEditVarNames = names;
    QString shownCaption, valueBefore, fieldLink;
    // Starts as true, so the check below fails if the dialog's handler did not run.
    bool linkShownBefore = true;
    const QString result = edit(suMakeActionLine(QStringLiteral("four")), [&](SelectActForm& f) {
        shownCaption = f.Caption();
        valueBefore = f.ParText(0)->Text();
        linkShownBefore = f.ParLab2(3)->isVisible();
        driver::type(f.ParText(0), QStringLiteral("Hello"));
        driver::choose(f.ParCombo(1), QStringLiteral("Yes, No, Cancel"));
        // The popup answer is a path: the submenu's caption, then the entry. It has to be queued
        // before the click, which opens the menu and waits.
        driver::answerNextPopup(txGetText(2270, 1) + QStringLiteral(">total"));
        driver::click(f.parButt(2));
        // Two lists follow each other: first the form, then one of its fields. The stored pair has
        // them the other way round, as fieldPair() shows.
        answerList(QStringLiteral("ffff") + QString::number(itemForm));
        answerList(QStringLiteral("ffff") + QString::number(titleField));
        driver::click(f.parButt(3));
        fieldLink = f.ParLab2(3)->isVisible() ? f.ParLab2(3)->Caption().trimmed() : QString();
        driver::screenshot(&f, shots() + QStringLiteral("/select-act-form-four.png"));
        driver::click(f.OkButt);
    });
    EXPECT_FALSE(cancelled());
    EXPECT_EQ(shownCaption, QStringLiteral("Test four"));
    EXPECT_EQ(valueBefore, QStringLiteral("(no title)")) << "an empty value shows the empty text";
    EXPECT_FALSE(linkShownBefore) << "an empty field pair has no field link";
    EXPECT_EQ(fieldLink, frElementName(titleField, itemForm));
    // The combo box shows only the caption, but the whole item with its code is stored.
    ActionLine expected;
    expected.Code = QStringLiteral("four");
    expected.P = {QStringLiteral("Hello"), QStringLiteral("ync  Yes, No, Cancel"), QStringLiteral("total"),
        fieldPair(), QString()};
    EXPECT_EQ(result, pvBuildActionLine(expected)) << "the variable reference is stored as the bare name";
}

TEST_F(SelectActFormTest, TextRowsTakeWhatIsTypedAndTheirLabelsBrowse)
{
    const QString result = edit(line("texts", {"old", "", "", ""}), [&](SelectActForm& f) {
        // Types 1, 117 and 115 get the multi-line box and type 135 the single line, so the text is
        // found in ParTextM or ParText depending on the row.
        EXPECT_TRUE(f.ParTextM(0)->isVisible());
        EXPECT_TRUE(f.ParTextM(1)->isVisible());
        EXPECT_TRUE(f.ParTextM(2)->isVisible());
        EXPECT_TRUE(f.ParText(3)->isVisible());
        EXPECT_EQ(f.ParTextM(1)->Text(), QStringLiteral("(empty)"));
        testing::answerInputBox(QStringLiteral("first line"));
        driver::click(f.parButt(0)); // type 1 browses in the input box
        driver::type(f.ParTextM(1), QStringLiteral("[$name] and more"));
        driver::type(f.ParTextM(2), QStringLiteral("x"));
        driver::type(f.ParText(3), QStringLiteral("one"));
        driver::click(f.OkButt);
    });
    // Unlike a variable row, a text row keeps the reference [$name] just as it was typed.
    EXPECT_EQ(result, line("texts", {"first line", "[$name] and more", "x", "one"}));
}

TEST_F(SelectActFormTest, CancelEscapeAndTheCloseBoxLeaveTheLineUnchanged)
{
    const QString before = line("four", {"Title", "cri  OK (error)", "v", ""});
    using Act = std::function<void(SelectActForm&)>;
    // Three ways to leave without OK. The first types something beforehand, so a change is really
    // there to be thrown away.
    const Act ways[] = {
        [](SelectActForm& f) { driver::type(f.ParText(0), QStringLiteral("x")); driver::click(f.CancelButt); },
        [](SelectActForm& f) { driver::press(f.ParText(0), Qt::Key_Escape); },
        [](SelectActForm& f) { f.close(); },
    };
    for (const Act& way : ways) {
        // Emptied so that the check below sees what this pass put there and not what the last one
        // left.
        gActionsState.editAction = {};
        EXPECT_EQ(edit(before, way), before);
        EXPECT_TRUE(cancelled());
        // The opened line is in editAction, with "Title" and not the typed x, so typing changed a
        // copy held by the dialog.
        EXPECT_TRUE(gActionsState.editAction.P[0] == QStringLiteral("Title"))
            << "the working copy never reaches the action";
        EXPECT_TRUE(gSelectActForm().isLoaded()) << "hidden, not unloaded";
    }
}

TEST_F(SelectActFormTest, LabelRowsBrowseWithTheEditorOfTheirType)
{
    const QString form = QString::number(itemForm);
    // The list pickers know their entries by a key: "ffff" and then the id.
    const QString formKey = QStringLiteral("ffff") + form;
    const QString chosenFile = QDir::temp().filePath(QStringLiteral("korva-action-out.txt"));
    // A case queues the answers for the windows its row opens, clicks the row's button and names
    // the value expected. Type 116 stores a form and a formula: the form's id filled with blanks
    // to five characters, then the formula. Types 162 and 999 open nothing, and clicking them
    // empties the value.
    const struct {
        int16_t type;
        const char* value;
        std::function<void()> answer;
        QString expected;
    } cases[] = {
        {103, "", [&] { answerList(formKey); }, form},
        {101, "", [&] { testing::answerPicker([&](SelectRootForm& p) { testing::chooseFolder(p, stock); }); },
            QString::number(stock)},
        {110, "/tmp/a.txt", [] { testing::answerInputBox(QStringLiteral("/tmp/b.txt")); }, QStringLiteral("/tmp/b.txt")},
        {112, "/tmp/a.txt", [&] { testing::answerFileDialog(chosenFile); }, chosenFile},
        {116, "", [&] { answerList(formKey); testing::answerTextFormula(QStringLiteral("[Name]")); },
            form.leftJustified(5, u' ') + QStringLiteral("[Name]")},
        {120, "3", [] { answerList(QStringLiteral("ffff0")); }, QStringLiteral("0")},
        {113, "", [&] { answerList(formKey); answerList(QStringLiteral("ffff") + QString::number(titleField)); },
            fieldPair()},
        {162, "whatever", [] {}, QString()},
        {999, "whatever", [] {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The catalogue is replaced in each pass, so that one command has a single row of the type
        // under test.
        setActionCommands({command("show", {{117, "Message"}}), command("one", {{c.type, "Value"}})});
        ActionLine action;
        action.Code = QStringLiteral("one");
        action.P[0] = QString::fromUtf8(c.value);
        QString label;
        const QString result = edit(pvBuildActionLine(action), [&](SelectActForm& f) {
            // The answers must be waiting before the click, since the click opens the windows and
            // returns after they have closed.
            c.answer();
            driver::click(f.parButt(0));
            // Read while the dialog is still open, after the browse and before OK.
            label = f.ParLab(0)->Caption();
            driver::click(f.OkButt);
        });
        EXPECT_EQ(pvParseActionLine(result).P[0], c.expected);
        // Left out are field pairs, which show the form's name and a separate field link, and
        // empty values, which have nothing to describe.
        if (!isFieldPairRow(c.type) && !c.expected.trimmed().isEmpty()) {
            EXPECT_EQ(label, pvDescribeParValue(c.type, c.expected)) << "the value label describes the value";
        }
    }
}

TEST_F(SelectActFormTest, RowsThatDependOnTheirNeighbours)
{
    // The input settings (122) exchange their folder with the row before.
    QString folderSeen;
    // Stands in for the options dialog. It notes the folder it was given, puts 77 in its place and
    // returns true, as if the user had pressed OK.
    setOptionsDialogWindow({[&](OptionsDialogRequest& request) -> std::optional<bool> {
                                folderSeen = ParGet(request.text, QStringLiteral("inputrec_rootid"));
                                ParSet(request.text, QStringLiteral("inputrec_rootid"), QStringLiteral("77"));
                                return true;
                            },
        [] {}});
    const QString folders = edit(line("folders", {"7", ""}), [&](SelectActForm& f) {
        // The click is on the second row, yet the first row changes from 7 to 77: the folder goes
        // into the settings and comes back from them.
        driver::click(f.parButt(1));
        driver::click(f.OkButt);
    });
    EXPECT_EQ(folderSeen, QStringLiteral("7"));
    EXPECT_FALSE(pvParseActionLine(folders).P[1].isEmpty()) << "the encoded settings";
    EXPECT_EQ(pvParseActionLine(folders).P[0], QStringLiteral("77")) << "the folder as the settings left it";

    // A new text output (105) empties the part (95) after it.
    TextOutput letter;
    letter.Id = 4;
    letter.Name = QStringLiteral("Letter");
    // The list and its count are separate fields, and both have to be set for the output to be
    // found.
    formAt(0).TextOutputs = {letter};
    formAt(0).TextOutputCount = 1;
    // A reference to a text output names both the form and the output's id on it.
    const QString ref = neTextOutRef(itemForm, 4);
    // Starts with a part but no output. Choosing one is a change, and "2:Body" belonged to what
    // was there before, so it goes.
    const QString outputs = edit(line("outputs", {"", "2:Body"}), [&](SelectActForm& f) {
        answerList(QStringLiteral("ffff") + ref);
        driver::click(f.parButt(0));
        driver::click(f.OkButt);
    });
    EXPECT_EQ(pvParseActionLine(outputs).P[0], ref);
    EXPECT_EQ(pvParseActionLine(outputs).P[1], QString());
    // The same text output chosen again keeps its part.
    const QString same = edit(line("outputs", {ref.toUtf8().constData(), "2:Body"}), [&](SelectActForm& f) {
        answerList(QStringLiteral("ffff") + ref);
        driver::click(f.parButt(0));
        driver::click(f.OkButt);
    });
    EXPECT_EQ(pvParseActionLine(same).P[0], ref);
    EXPECT_EQ(pvParseActionLine(same).P[1], QStringLiteral("2:Body"));
}

TEST_F(SelectActFormTest, TheResetButtonEmptiesTheValueAndHidesTheFieldLink)
{
    // The fourth value is a whole field pair, so the row opens with the form's name in its label
    // and the field in the link beside it.
    const QString result = edit(line("four", {"Title", "ok   OK", "v", fieldPair().toUtf8().constData()}),
        [&](SelectActForm& f) {
            EXPECT_TRUE(f.ParLab2(3)->isVisible());
            EXPECT_EQ(f.ParLab(3)->Caption().trimmed(), formNameOfId(itemForm));
            // The reset takes away the pair as a whole: the link disappears and the label goes
            // back to the row's empty text.
            driver::click(f.parButtX(3));
            EXPECT_FALSE(f.ParLab2(3)->isVisible());
            EXPECT_EQ(f.ParLab(3)->Caption(), QStringLiteral("(no field)"));
            EXPECT_FALSE(f.parButtX(2)->isEnabled()) << "no empty text: nothing to reset to";
            driver::click(f.OkButt);
        });
    EXPECT_EQ(pvParseActionLine(result).P[3], QString());
}

TEST_F(SelectActFormTest, DamagedStoredValuesShowASafeValueAndCancelChangesNothing)
{
    // Three kinds of damage: a choice code that is not in the list, a variable reference with
    // broken brackets, and a field pair without numbers.
    const QString damaged = line("four", {"", "zzz  Unknown", "[$[broken", "x y z"});
    QString pairLabel;
    bool linkShown = true;
    QString choice;
    // Cancel gives back the line as it came in, damage included, even though the rows showed
    // replacements.
    EXPECT_EQ(edit(damaged, [&](SelectActForm& f) {
        pairLabel = f.ParLab(3)->Caption();
        linkShown = f.ParLab2(3)->isVisible();
        choice = f.ParCombo(1)->Text();
        driver::click(f.CancelButt);
    }), damaged);
    EXPECT_EQ(pairLabel, QStringLiteral("?")) << "a field pair that names nothing";
    EXPECT_FALSE(linkShown);
    EXPECT_EQ(choice, QStringLiteral("OK")) << "an unknown choice shows the first item";

    // Confirmed, the unknown choice becomes the first item's whole text and the variable a name.
    const ActionLine ok = pvParseActionLine(edit(damaged, [](SelectActForm& f) { driver::click(f.OkButt); }));
    EXPECT_EQ(ok.P[1], QStringLiteral("ok   OK"));
    // Taking the brackets and the dollar sign out of "[$[broken" leaves this name.
    EXPECT_EQ(ok.P[2], QStringLiteral("broken"));
    EXPECT_EQ(ok.P[3], QStringLiteral("x y z")) << "kept as it was";

    // A code the catalogue does not know shows its first entry.
    QString caption;
    // The returned line is not looked at here; the caption alone tells which entry the dialog
    // used.
    edit(line("nosuch", {"a"}), [&](SelectActForm& f) {
        caption = f.Caption();
        driver::click(f.CancelButt);
    });
    EXPECT_EQ(caption, QStringLiteral("Test show"));
}

TEST_F(SelectActFormTest, UserFunctionRowsComeFromTheFunctionAndStayOutOfTheCatalogue)
{
    // The function's id is 5, and the first parameter of a ufunction line names it by that id.
    gDatabase.userFuncs = {UserFunction{5, QStringLiteral("Tax"), QString(), QString()}};
    gDatabase.userFuncCount = 1;
    // The function describes its own rows through settings: parn is their number, and parname and
    // pardesc carry an index that starts at 0.
    ParSet(gDatabase.userFuncs[0].Params, QStringLiteral("parn"), QStringLiteral("2"));
    ParSet(gDatabase.userFuncs[0].Params, QStringLiteral("parname0"), QStringLiteral("amount"));
    ParSet(gDatabase.userFuncs[0].Params, QStringLiteral("pardesc0"), QStringLiteral("the sum"));
    ParSet(gDatabase.userFuncs[0].Params, QStringLiteral("retval"), QStringLiteral("1"));
    ParSet(gDatabase.userFuncs[0].Params, QStringLiteral("retdesc"), QStringLiteral("the tax"));
    // The rows are the chooser plus parn, kept between 1 and 5: 2 gives 3, 99 is cut to 5, and
    // both -4 and a text that is no number leave just the chooser.
    const struct {
        const char* parn;
        int16_t rows;
    } cases[] = {{"2", 3}, {"99", 5}, {"-4", 1}, {"not a number", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parn);
        ParSet(gDatabase.userFuncs[0].Params, QStringLiteral("parn"), QString::fromLatin1(c.parn));
        // A copy of the catalogue entry. applyUserFunctionRows changes the entry it is handed, so
        // the shared one must not be passed in.
        ActionCommandDef def
            = gActionsState.actionCommands[size_t(pvGetActionIndex(QStringLiteral("ufunction")))];
        ActionLine action;
        action.Code = QStringLiteral("ufunction");
        action.P[0] = QStringLiteral("5");
        applyUserFunctionRows(def, action);
        EXPECT_EQ(def.ParamCount, c.rows);
        EXPECT_EQ(def.HasResult, 1);
        EXPECT_EQ(def.ResultText, QStringLiteral("the tax"));
        if (c.rows > 1) {
            // Row 0 is the chooser, so the function's parameter 0 appears in row 1, labelled with
            // its name and description.
            EXPECT_EQ(def.ParamLabel[1], QStringLiteral("amount: the sum"));
            // The catalogue gives this row type 118; a function's parameter replaces it with 117.
            EXPECT_EQ(def.ParamType[1], 117);
        }
    }
    ActionCommandDef gone
        = gActionsState.actionCommands[size_t(pvGetActionIndex(QStringLiteral("ufunction")))];
    ActionLine missing;
    missing.Code = QStringLiteral("ufunction");
    // No function has this id.
    missing.P[0] = QStringLiteral("77");
    applyUserFunctionRows(gone, missing);
    EXPECT_EQ(gone.ParamCount, 1) << "a function that is gone leaves its chooser row";

    ParSet(gDatabase.userFuncs[0].Params, QStringLiteral("parn"), QStringLiteral("1"));
    int16_t shownRows = 0;
    edit(line("ufunction", {"5", "", "", ""}), [&](SelectActForm& f) {
        // Counted while the dialog is open, since a hidden window makes its rows invisible too.
        // With one parameter, row 1 shows and row 2 does not.
        shownRows = int16_t(f.ParPic(1)->isVisible() + f.ParPic(2)->isVisible());
        driver::click(f.CancelButt);
    });
    EXPECT_EQ(shownRows, 1);
    EXPECT_EQ(
        gActionsState.actionCommands[size_t(pvGetActionIndex(QStringLiteral("ufunction")))].ParamCount, 4)
        << "the catalogue keeps its own entry";
}

TEST_F(SelectActFormTest, TheWindowGrowsWithItsRowsAndTheResultBox)
{
    // Opens the line, measures the window in twips and cancels. The height has to be taken inside
    // the handler, while the rows are laid out.
    auto heightOf = [&](const QString& text) {
        double height = 0;
        edit(text, [&](SelectActForm& f) {
            height = ui::twipsFromPixels(f.height());
            driver::click(f.CancelButt);
        });
        return height;
    };
    setActionCommands({command("show", {{117, "M"}}), command("three", {{118, "A"}, {118, "B"}, {118, "C"}}),
        command("four", {{118, "A"}, {118, "B"}, {118, "C"}, {118, "D"}}),
        command("five", {{118, "A"}, {118, "B"}, {118, "C"}, {118, "D"}, {118, "E"}}),
        command("result", {{118, "A"}}, 1, 0)});
    const double base = heightOf(line("three", {}));
    EXPECT_EQ(heightOf(line("show", {})), base) << "up to three rows the designed height";
    // A row beyond the third adds 750 twips, so five rows add 1500. The tolerance of 15 twips is
    // one pixel at 96 dots per inch.
    EXPECT_NEAR(heightOf(line("four", {})) - base, 750, 15);
    EXPECT_NEAR(heightOf(line("five", {})) - base, 1500, 15);
    EXPECT_NEAR(heightOf(line("result", {})), base, 15) << "no script editor: no result box";

    // The result box appears when a script editor is open. A visible widget with the object name
    // ScriptForm is enough to stand for it, and it is gone when the test ends.
    QWidget scriptEditor;
    scriptEditor.setObjectName(QStringLiteral("ScriptForm"));
    scriptEditor.show();
    // Set before the dialog opens: the caller hands over the result variable in this field, and
    // opening must not wipe it.
    gSelectActForm().VarText->setText(QStringLiteral("answer"));
    QString kept;
    double withResult = 0;
    edit(line("result", {}), [&](SelectActForm& f) {
        withResult = ui::twipsFromPixels(f.height());
        EXPECT_TRUE(f.VarPic->isVisible());
        driver::screenshot(&f, shots() + QStringLiteral("/select-act-form-result.png"));
        kept = f.VarText->Text();
        driver::click(f.CancelButt);
    });
    // The result box adds 500 twips to the height of the same one-row command without it.
    EXPECT_NEAR(withResult - base, 500, 15);
    EXPECT_EQ(kept, QStringLiteral("answer")) << "the caller's result variable";
}

// "Resultado en la variable:" wrapped in the result label's 1,800 twips and lost its last word: the
// label holds its caption on one line and the result box starts after it, in each language.
TEST_F(SelectActFormTest, TheResultLabelShowsItsCaptionWholeInEachLanguage)
{
    setActionCommands({ command("result", { { 118, "A" } }, 1, 0) });
    // Needed for the result box to be shown at all.
    QWidget scriptEditor;
    scriptEditor.setObjectName(QStringLiteral("ScriptForm"));
    scriptEditor.show();
    testing::inEachLanguage([&](const QString& language) {
        ui::Unload(&gSelectActForm()); // loaded again: its captions in the language
        edit(line("result", {}), [&](SelectActForm& f) {
            EXPECT_EQ(f.VarLab->Caption(), txGetText(2276, 0));
            // The width inside the label must hold the caption measured as one line in the label's
            // own font; any less and a word would wrap or be cut.
            EXPECT_GE(f.VarLab->contentsRect().width(),
                QFontMetrics(f.VarLab->font()).horizontalAdvance(f.VarLab->Caption()));
            // Label, text box and button stand side by side, so a wider label must push the box
            // along without driving it into the button.
            EXPECT_GE(f.VarText->x(), f.VarLab->geometry().right());
            EXPECT_LT(f.VarText->geometry().right(), f.VarButt->x());
            driver::screenshot(&f,
                shots() + QStringLiteral("/select-act-form-result-") + language
                    + QStringLiteral(".png"));
            driver::click(f.CancelButt);
        });
    });
}

// Two things are marked as needed and left empty: the value of the one row and the result
// variable. OK asks about them in that order.
TEST_F(SelectActFormTest, OkAsksBeforeAcceptingAnEmptyMarkedValue)
{
    QWidget scriptEditor;
    scriptEditor.setObjectName(QStringLiteral("ScriptForm"));
    scriptEditor.show();
    gSelectActForm().VarText->setText(QString());
    // With messages switched off the questions would be answered without a box, and the answers
    // queued below would stay unused.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QString first, second;
    bool stillOpen = false;
    const QString result = edit(line("bold", {""}), [&](SelectActForm& f) {
        // No to the first question stops the OK at once, so the second question is not asked.
        testing::answerMessage(&first, QMessageBox::No);
        driver::click(f.OkButt);
        stillOpen = f.isVisible();
        // The second OK starts over with the first question, so both answers have to be queued
        // before the click.
        testing::answerMessage(&first, QMessageBox::Yes);
        testing::answerMessage(&second, QMessageBox::Yes);
        driver::click(f.OkButt);
    });
    EXPECT_TRUE(stillOpen) << "No keeps the dialog open";
    EXPECT_TRUE(first.contains(QStringLiteral("!Needed"))) << first;
    EXPECT_TRUE(second.contains(QStringLiteral("The answer"))) << second;
    EXPECT_FALSE(cancelled());
    // Confirmed twice, the empty value is accepted and the line comes back as it was.
    EXPECT_EQ(result, line("bold", {""}));
}

TEST_F(SelectActFormTest, NewLinesStartWithTheCommandChooser)
{
    // An empty key stands for leaving the list without a choice.
    answerList(QString());
    // Called directly and not through edit: no dialog opens here, and the handler that edit queues
    // would be left waiting for the next window.
    EXPECT_EQ(suEditActionLine(QString(), {}, QStringLiteral("b")), QString());
    EXPECT_TRUE(cancelled()) << "no command chosen";

    answerList(QStringLiteral("exit"));
    // The command has no rows, so choosing it gives the finished line straight away.
    EXPECT_EQ(suEditActionLine(QString(), {}, QStringLiteral("b")), suMakeActionLine(QStringLiteral("exit")));
    EXPECT_FALSE(cancelled()) << "a command without parameters needs no dialog";

    // Here both windows come: the list is answered first, and then the dialog opens on the chosen
    // command.
    answerList(QStringLiteral("texts"));
    const QString made = edit(QString(), [](SelectActForm& f) {
        driver::type(f.ParText(3), QStringLiteral("typed"));
        driver::click(f.OkButt);
    }, QStringLiteral("b"));
    EXPECT_EQ(made, line("texts", {"", "", "", "typed"}));
}

TEST_F(SelectActFormTest, AVariableCommandAsksForItsVariableFirst)
{
    // A queued input is used before anybody is asked. It answers the question for the variable,
    // and the count falls back to 0 to show it was used up.
    gProgram.queuedInputCount = 1;
    gProgram.queuedInputText = QStringLiteral("queued");
    const QString result = edit(line("var_str", {}), [](SelectActForm& f) { driver::click(f.OkButt); });
    EXPECT_EQ(pvParseActionLine(result).P[0], QStringLiteral("queued"));
    EXPECT_EQ(gProgram.queuedInputCount, 0);

    QString prompt;
    // With the queue empty the input box opens instead, ahead of the dialog. Its prompt is read
    // while it is open.
    testing::answerInputBox(QStringLiteral("asked"), [&](InputForm& box) { prompt = box.Label1->Caption(); });
    EXPECT_EQ(pvParseActionLine(edit(line("var_str", {}), [](SelectActForm& f) { driver::click(f.OkButt); })).P[0],
        QStringLiteral("asked"));
    EXPECT_EQ(prompt, txGetText(2150, 3));

    // No value stands for cancelling the box. The line then comes back unchanged, and the call is
    // direct because no dialog follows.
    testing::answerInputBox(std::nullopt);
    EXPECT_EQ(suEditActionLine(line("var_str", {}), {}, QString()), line("var_str", {}));
    EXPECT_TRUE(cancelled()) << "the question was cancelled: no dialog";
}

TEST(ActionParamTypes, ChoicesAndVariableNames)
{
    const QStringList items = choiceItems(QString::fromLatin1(buttonChoices));
    const struct {
        const char* value;
        const char* emptyText;
        int index;
    } cases[] = {{"ync", "", 1}, {"ync  anything", "", 1}, {"zzz", "", 0}, {"", "OK (error)", 2}, {"", "none", 0},
        {"cri", "OK", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(choiceIndexForValue(items, QString::fromLatin1(c.value), QString::fromLatin1(c.emptyText)), c.index);
    }
    EXPECT_EQ(choiceCaption(items[1]), QStringLiteral("Yes, No, Cancel"));
    EXPECT_EQ(bareVarName(QStringLiteral("[$total]")), QStringLiteral("total"));
    // The brackets go wherever they stand in the text, not just around it.
    EXPECT_EQ(bareVarName(QStringLiteral("a[b]c")), QStringLiteral("abc"));
    EXPECT_FALSE(isFieldPairRow(112)) << "a file name";
    EXPECT_TRUE(isFieldPairRow(108));
    EXPECT_EQ(parRowEditor(135), ParRowEditor::OneLine);
    EXPECT_EQ(parRowEditor(115), ParRowEditor::MultiLine);
    EXPECT_EQ(parRowEditor(141), ParRowEditor::Label);
}

} // namespace
} // namespace korva
