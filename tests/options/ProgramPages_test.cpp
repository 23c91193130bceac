// The program pages of the settings dialog: the form designer's grid and font, the report
// designer's unit, grid and font, and the view settings of the program and the database.
#include "OptionsDialogFixture.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "dialogs/InputForm.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "options/AdvancedViewPage.h"
#include "options/AreaEditorPage.h"
#include "options/EditorPage.h"
#include "options/FontSettingText.h"
#include "options/OptionsForm.h"
#include "options/ProgramFontsPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include <QFontDialog>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using korva::testing::answerMessage;
namespace driver = korva::ui::testing;

namespace {

// Tests the settings pages whose values live in gProgram and the database head instead of a
// returned string. A test sets those globals, opens the dialog through inDialog, works the
// controls, closes it and compares the globals again; reloadSettings then shows what really
// reached the settings file. The pages differ in when they write: the form designer's on OK, the
// report designer's partly at once with Cancel restoring the unit and step, and the view settings
// on Apply or OK except for a switch that is written immediately. Fonts are mostly compared in
// their stored text form.
const QString shotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

// Builds the text form in which the program stores its fonts, so a test can both set a font and
// state the expected one with the same call.
QString fontText(const char* name, int16_t size, bool bold = false)
{
    return suFontToText(FontSpec { QString::fromLatin1(name), size, bold, false });
}

// Chooses the font in the next font dialog; no name cancels it.
void answerFontDialog(const char* name, int size = 10)
{
    // The lambda keeps the bare pointer `name` until the font dialog opens, so callers must pass
    // text that lives that long, as the literals here do.
    driver::answerNextModal([name, size](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        if (!name) {
            dialog->reject();
            return;
        }
        dialog->setCurrentFont(QFont(QString::fromLatin1(name), size));
        dialog->accept();
    });
}

struct ProgramPagesTest : korva::testing::OptionsDialogFixture {
    void SetUp() override
    {
        // The base set-up comes first. The parameters are then emptied so that a key no test has
        // set counts as absent.
        OptionsDialogFixture::SetUp();
        gDbHead.Params.clear();
    }

    // Opens the dialog through `open`; `work` runs inside the shown dialog and closes it.
    static void inDialog(const std::function<void()>& open, std::function<void(OptionsForm&)> work)
    {
        // The launcher comes in as a function because launchers take different arguments: some are
        // passed by name, and suEditFieldFormat is wrapped in a lambda.
        driver::answerNextModal([work](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(form, nullptr);
            work(*form);
        });
        open();
    }

    static void showTab(OptionsForm& form, const QString& key)
    {
        // TabIndex counts from 1 and tabRect from 0: "advv", the third tab of the view settings,
        // has index 3 and is clicked at tabRect(2).
        driver::click(form.MainTab, form.MainTab->tabRect(form.MainTab->TabIndex(key) - 1).center());
        ASSERT_EQ(form.selectedTabKey(), key);
    }

    static QStringList tabKeys(const OptionsForm& form)
    {
        QStringList keys;
        for (int i = 1; i <= form.MainTab->TabCount(); ++i)
            keys << form.MainTab->TabKey(i);
        return keys;
    }

    // The settings as the settings file now holds them.
    static void reloadSettings()
    {
        // Resetting before loading keeps a value that is still in memory from passing for one that
        // was saved.
        resetOptions();
        suLoadOptions(QSize(800, 600));
    }
};

TEST(ProgramPageRules, DesignerGridStepsBelowTwentyTwipsBecomeTheStandardStep)
{
    // The text is rounded before it is compared with 20: "19.4" becomes 19 and gives the standard
    // 120, "19.6" becomes 20 and is kept. Text that is no number, empty text and negative numbers
    // give 120 as well.
    const struct {
        const char* text;
        int32_t step;
    } cases[] = { { "15", 120 }, { "abc", 120 }, { "", 120 }, { "19.4", 120 }, { "19.6", 20 }, { "20", 20 },
        { "300", 300 }, { "-40", 120 } };
    for (const auto& c : cases)
        EXPECT_EQ(designGridStep(QString::fromLatin1(c.text)), c.step) << c.text;
}

TEST(ProgramPageRules, AreaGridStepsAreWholeTwentiethsOfTheUnitFromOneToTwenty)
{
    // A step is a twentieth of the unit: 28.35 twips for centimetres (unit 0) and 72 for inches.
    // 283.5 twips are 10 steps in centimetres, but in inches 3.94, cut down to 3. Results outside
    // 1 to 20 are moved to the nearer end, so 5000 gives 20 and 0 gives 1. Unit 7 is measured as
    // inches.
    const struct {
        double twips;
        int16_t unit;
        int steps;
    } cases[] = { { 283.5, 0, 10 }, { 283.5, 1, 3 }, { 567, 0, 20 }, { 5000, 0, 20 }, { 10, 0, 1 },
        { 0, 1, 1 }, { -50, 0, 1 }, { 72, 1, 1 }, { 144, 1, 2 }, { 283.5, 7, 3 } };
    for (const auto& c : cases)
        EXPECT_EQ(areaGridSteps(c.twips, c.unit), c.steps) << c.twips << " twips, unit " << c.unit;
}

TEST_F(ProgramPagesTest, FontTextsThatCannotBeRead)
{
    EXPECT_TRUE(fontTextReadable(QString())) << "the standard font";
    EXPECT_TRUE(fontTextReadable(fontText("Liberation Sans", 9, true)));
    // The unreadable texts are one without any structure, one with no font name, one with size 0,
    // one whose size is no number and one that lacks the size field.
    for (const QString& bad : { QStringLiteral("garbage"), fontText("", 10), fontText("Arial", 0),
             QStringLiteral("0\r0\rArial\rbig"), QStringLiteral("0\r0\rArial") })
        EXPECT_FALSE(fontTextReadable(bad)) << bad;
    EXPECT_EQ(
        fontTextCaption(fontText("Liberation Sans", 9, true)), QStringLiteral("Liberation Sans, 9 bold"));
    EXPECT_EQ(fontTextCaption(QStringLiteral("garbage")), txGetText(300, 8));
}

TEST_F(ProgramPagesTest, TheFormDesignerPageIsWrittenByOkAndKeptByCancel)
{
    // The two steps differ from each other and from the standard 120, so swapped boxes or a page
    // showing defaults would be noticed.
    gProgram.designGridX = 90;
    gProgram.designGridY = 150;
    gProgram.designGridOn = true;
    gProgram.defaultFont = fontText("Liberation Serif", 11, true);

    inDialog(suEditFormEditorOptions, [](OptionsForm& form) {
        EditorPage& page = *form.programEditor;
        EXPECT_EQ(form.Caption(), txGetText(300, 2));
        EXPECT_EQ(tabKeys(form), QStringList { "editor" });
        EXPECT_TRUE(form.feFrame->isVisibleTo(&form));
        EXPECT_TRUE(form.ApplyButt->isEnabled());
        EXPECT_EQ(page.GridXT->Text(), QStringLiteral("90"));
        EXPECT_EQ(page.GridYT->Text(), QStringLiteral("150"));
        EXPECT_EQ(page.FontLab->Caption(), QStringLiteral("Liberation Serif, 11 bold"));
        driver::screenshot(&form, shotDir + QStringLiteral("/options-editor.png"));

        // The grid starts switched on, so the first click turns it off and disables the step
        // controls, and the second enables them again.
        driver::click(page.ShowGrid);
        EXPECT_FALSE(page.GridXT->isEnabled());
        EXPECT_FALSE(page.GridY->isEnabled());
        driver::click(page.ShowGrid);
        EXPECT_TRUE(page.GridYT->isEnabled());

        // A step and a font are both changed before Cancel, because the page must hold back both
        // until it is confirmed.
        page.GridXT->setText(QStringLiteral("25"));
        answerFontDialog("Liberation Mono", 9);
        driver::click(page.FontButt);
        EXPECT_EQ(page.FontLab->Caption(), QStringLiteral("Liberation Mono, 9"));
        driver::click(form.CancelButt);
    });
    EXPECT_EQ(gProgram.designGridX, 90) << "Cancel keeps the grid";
    EXPECT_EQ(gProgram.defaultFont, fontText("Liberation Serif", 11, true)) << "and the font";

    inDialog(suEditFormEditorOptions, [](OptionsForm& form) {
        EditorPage& page = *form.programEditor;
        EXPECT_EQ(page.GridXT->Text(), QStringLiteral("90")) << "each opening loads the settings";
        // Neither text is a usable step: 15 is below 20 and "abc" is no number. OK must therefore
        // store 120 for both.
        page.GridXT->setText(QStringLiteral("15"));
        page.GridYT->setText(QStringLiteral("abc"));
        driver::click(page.ShowGrid);
        answerFontDialog("Liberation Mono", 9);
        driver::click(page.FontButt);
        // A null name cancels this second font dialog, and the font chosen just before has to
        // survive.
        answerFontDialog(nullptr);
        driver::click(page.FontButt);
        EXPECT_EQ(page.FontLab->Caption(), QStringLiteral("Liberation Mono, 9"))
            << "a cancelled font dialog keeps the font";
        driver::click(form.OkButt);
    });
    EXPECT_FALSE(gOptionsDialog().isLoaded()) << "the launcher unloads the dialog";
    // From here on the values come from the settings file, which proves that OK saved them and did
    // not merely change the globals.
    reloadSettings();
    EXPECT_EQ(gProgram.designGridX, 120);
    EXPECT_EQ(gProgram.designGridY, 120);
    EXPECT_FALSE(gProgram.designGridOn);
    EXPECT_EQ(suTextToFont(gProgram.defaultFont),
        (FontSpec { QStringLiteral("Liberation Mono"), 9, false, false }));
}

TEST_F(ProgramPagesTest, TheReportDesignerPageChangesUnitAndStepAtOnceAndCancelPutsThemBack)
{
    gProgram.measureUnit = 0;
    // 283.5 twips are half a centimetre: ten twentieths, so the slider stands at 10 and the label
    // at 0.5.
    gProgram.areaGridStep = 283.5;
    gProgram.areaGridOn = true;
    gProgram.areaFont = fontText("Liberation Sans", 8);

    inDialog(suEditAreaEditorOptions, [](OptionsForm& form) {
        AreaEditorPage& page = *form.areaEditor;
        EXPECT_EQ(form.Caption(), txGetText(1653, 0));
        EXPECT_EQ(tabKeys(form), QStringList { "areaeditor" });
        EXPECT_FALSE(form.ApplyButt->isEnabled());
        EXPECT_EQ(page.GridSlider->Value(), 10);
        EXPECT_EQ(page.GridLab->Caption(), QStringLiteral("0.5 ") + txGetText(1661, 0));
        EXPECT_EQ(page.arLab(2)->Caption(), QStringLiteral("Liberation Sans, 8"));
        driver::screenshot(&form, shotDir + QStringLiteral("/options-areaeditor.png"));

        // In inches, 283.5 twips make 3 whole steps of 72, so the step becomes 216 and the label
        // 3/20, or 0.15. One step up is 4 times 72, or 288.
        driver::choose(page.arCombo, 1);
        EXPECT_EQ(gProgram.measureUnit, 1) << "the unit changes at once";
        EXPECT_EQ(page.GridSlider->Value(), 3);
        EXPECT_DOUBLE_EQ(gProgram.areaGridStep, 216);
        EXPECT_EQ(page.GridLab->Caption(), QStringLiteral("0.15 ") + txGetText(1661, 1));
        page.GridSlider->stepUp();
        EXPECT_DOUBLE_EQ(gProgram.areaGridStep, 288);

        driver::click(page.aeGridCheck);
        EXPECT_FALSE(page.GridSlider->isEnabled());
        EXPECT_FALSE(page.GridLab->isEnabled());
        answerFontDialog("Liberation Serif", 12);
        driver::click(page.ArFontButt);
        // Cancel meets three kinds of change here. The unit and step were already written and are
        // put back, the grid switch had not been written yet, and the font was written when it was
        // chosen and stays.
        driver::click(form.CancelButt);
    });
    EXPECT_EQ(gProgram.measureUnit, 0);
    EXPECT_DOUBLE_EQ(gProgram.areaGridStep, 283.5);
    EXPECT_TRUE(gProgram.areaGridOn) << "Cancel leaves the grid switch";
    EXPECT_EQ(suTextToFont(gProgram.areaFont).Name, QStringLiteral("Liberation Serif"))
        << "a font chosen meanwhile stays";

    // The same change of unit, this time confirmed. It starts from the restored 283.5 twips, so it
    // ends at 216 again.
    inDialog(suEditAreaEditorOptions, [](OptionsForm& form) {
        driver::choose(form.areaEditor->arCombo, 1);
        driver::click(form.areaEditor->aeGridCheck);
        driver::click(form.OkButt);
    });
    reloadSettings();
    EXPECT_EQ(gProgram.measureUnit, 1);
    EXPECT_DOUBLE_EQ(gProgram.areaGridStep, 216);
    EXPECT_FALSE(gProgram.areaGridOn);
}

TEST_F(ProgramPagesTest, EveryOpeningLoadsTheProgramPagesWhateverItsMode)
{
    gProgram.designGridX = 75;
    gProgram.measureUnit = 0;
    gProgram.areaGridStep = 300; // between ten and eleven twentieths of a centimetre
    gProgram.tabFont = fontText("Liberation Serif", 13);
    // A format is edited here, which has nothing to do with the program pages, yet all of them
    // must be loaded from the settings.
    inDialog([] { suEditFieldFormat(QStringLiteral("math 0"), 2); },
        [](OptionsForm& form) {
            EXPECT_EQ(form.programEditor->GridXT->Text(), QStringLiteral("75"));
            EXPECT_EQ(form.programFonts->WorkFonts[5], fontText("Liberation Serif", 13));
            EXPECT_EQ(form.areaEditor->GridSlider->Value(), 10);
            driver::click(form.CancelButt);
        });
    // 300 twips are 10.58 steps of 28.35, cut down to 10, which gives 283.5. Loading the page
    // already stores this value, and cancelling a format edit does not bring 300 back.
    EXPECT_DOUBLE_EQ(gProgram.areaGridStep, 283.5) << "the step moves onto the grid of the unit";
}

TEST_F(ProgramPagesTest, TheViewSettingsWriteFontsAndDatabaseSettingsOnApply)
{
    // Each button has a source of its own: FontButt[2] shows buttonBarFont, [4] barFont and [5]
    // tabFont, while [3] shows the database's DefaultFont. tabFont is empty and so appears as the
    // standard font.
    gProgram.gridFont = fontText("Liberation Mono", 7);
    gProgram.buttonBarFont = fontText("Liberation Sans", 8);
    gProgram.barFont = fontText("Liberation Sans", 9, true);
    gProgram.tabFont.clear();
    gDatabase.head.DefaultFont = FontSpec { QStringLiteral("Liberation Serif"), 10, false, false };
    ParSet(gDbHead.Params, QStringLiteral("find_records_action"), QStringLiteral("1"));
    ParSet(gDbHead.Params, QStringLiteral("popup_allow_cancel"), QStringLiteral("1"));
    gProgram.textLockStyle = 0;

    inDialog(showViewSettings, [](OptionsForm& form) {
        ProgramFontsPage& fonts = *form.programFonts;
        AdvancedViewPage& advanced = *form.advancedView;
        EXPECT_EQ(tabKeys(form), (QStringList { "fonts", "va", "advv" }));
        EXPECT_TRUE(form.FontsFrame->isVisibleTo(&form));
        EXPECT_EQ(fonts.FontButt[2]->text(), QStringLiteral("Liberation Sans, 8"));
        EXPECT_EQ(fonts.FontButt[3]->text(), QStringLiteral("Liberation Serif, 10"));
        EXPECT_EQ(fonts.FontButt[5]->text(), QStringLiteral("Arial, 12")) << "the standard font";
        // avCombo(0) stands for find_records_action, avCombo(1) for text_lock_style, avCheck(1)
        // for popup_allow_cancel and avCheck(2) for v8mode.
        EXPECT_EQ(advanced.avCombo(0)->ListIndex(), 1);
        EXPECT_EQ(advanced.avCombo(1)->ListIndex(), 0) << "an absent key reads as 0";
        EXPECT_EQ(advanced.avCheck(1)->Value(), 1);
        EXPECT_EQ(advanced.avCheck(2)->Value(), 0);
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("v8mode")), QString()) << "loading writes nothing";
        driver::screenshot(&form, shotDir + QStringLiteral("/options-fonts.png"));
        showTab(form, QStringLiteral("va"));
        driver::screenshot(&form, shotDir + QStringLiteral("/options-va.png"));
        showTab(form, QStringLiteral("advv"));
        driver::screenshot(&form, shotDir + QStringLiteral("/options-advv.png"));

        driver::click(advanced.avCheck(2));
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("v8mode")), QStringLiteral("1"))
            << "a switch is written at once";
        // Unlike the switch, the combo and the font wait for Apply or OK, so Cancel below must
        // drop both.
        driver::choose(advanced.avCombo(1), 1);
        showTab(form, QStringLiteral("fonts"));
        answerFontDialog("Liberation Mono", 11);
        driver::click(fonts.FontButt[3]);
        driver::click(form.CancelButt);
    });
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("v8mode")), QStringLiteral("1")) << "and survives Cancel";
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("text_lock_style")), QString());
    EXPECT_EQ(gDatabase.head.DefaultFont.Name, QStringLiteral("Liberation Serif"));

    inDialog(showViewSettings, [](OptionsForm& form) {
        ProgramFontsPage& fonts = *form.programFonts;
        EXPECT_EQ(form.advancedView->avCheck(2)->Value(), 1);
        answerFontDialog("Liberation Mono", 11);
        driver::click(fonts.FontButt[3]);
        answerFontDialog("Liberation Serif", 14);
        driver::click(fonts.FontButt[4]);
        showTab(form, QStringLiteral("advv"));
        driver::choose(form.advancedView->avCombo(1), 1);
        // Cancel follows Apply, so whatever is found changed afterwards was written by Apply.
        driver::click(form.ApplyButt);
        EXPECT_TRUE(form.isVisible());
        driver::click(form.CancelButt);
    });
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("text_lock_style")), QStringLiteral("1"));
    // Applying the lock style updates the running program as well as the database's parameter.
    EXPECT_EQ(gProgram.textLockStyle, 1);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("find_records_action")), QStringLiteral("1"));
    EXPECT_EQ(gDatabase.head.DefaultFont, (FontSpec { QStringLiteral("Liberation Mono"), 11, false, false }));
    // The bar font belongs to the program and must come back from the settings file; the font of
    // FontButt[3] was checked above in the database head.
    reloadSettings();
    EXPECT_EQ(
        suTextToFont(gProgram.barFont), (FontSpec { QStringLiteral("Liberation Serif"), 14, false, false }));
    EXPECT_EQ(gProgram.gridFont, fontText("Liberation Mono", 7))
        << "the grid font is carried through unchanged";
    EXPECT_EQ(gProgram.buttonBarFont, fontText("Liberation Sans", 8));
}

TEST_F(ProgramPagesTest, GridCellEditingIsSwitchedForEveryTableStyleUnlessCancelled)
{
    gDbHead.TableStyleCount = 2;
    // std::ref puts references into the list. A plain list of QString would hold copies, and
    // clearing those would leave the stored styles untouched.
    for (QString& style : { std::ref(gDbHead.TableStyles[0]), std::ref(gDbHead.TableStyles[1]) }) {
        style.clear();
        ParSet(style, QStringLiteral("ts_header"), QStringLiteral("1"));
    }
    // Answers the box of choices that the button opens: a negative number cancels it, any other
    // picks the option with that index and confirms.
    const auto answerChoice = [](int choice) {
        driver::answerNextModal([choice](QWidget* w) {
            auto* box = qobject_cast<InputForm*>(w);
            ASSERT_NE(box, nullptr);
            if (choice < 0) {
                box->CancelButt->click();
                return;
            }
            box->TValOpt(int16_t(choice))->setValue(true);
            box->OkButt->click();
        });
    };
    inDialog(showViewSettings, [&](OptionsForm& form) {
        showTab(form, QStringLiteral("advv"));
        answerChoice(-1);
        driver::click(form.advancedView->GridEditButt);
        EXPECT_EQ(ParGet(gDbHead.TableStyles[0], QStringLiteral("ts_edit_allow")), QString())
            << "cancelled: no change";
        // The option's index is the opposite of the stored value: option 1 writes ts_edit_allow
        // "0" and option 0 writes "1". The checks look at different styles in turn, since the
        // choice applies to all of them.
        answerChoice(1);
        driver::click(form.advancedView->GridEditButt);
        EXPECT_EQ(ParGet(gDbHead.TableStyles[1], QStringLiteral("ts_edit_allow")), QStringLiteral("0"));
        answerChoice(0);
        driver::click(form.advancedView->GridEditButt);
        EXPECT_EQ(ParGet(gDbHead.TableStyles[0], QStringLiteral("ts_edit_allow")), QStringLiteral("1"));
        driver::click(form.CancelButt);
    });
}

TEST_F(ProgramPagesTest, DamagedStoredValuesAreReportedAndKeptUntilReplaced)
{
    gProgram.defaultFont = QStringLiteral("garbage");
    QString message;
    answerMessage(&message);
    inDialog(suEditFormEditorOptions, [](OptionsForm& form) {
        EXPECT_EQ(form.programEditor->FontLab->Caption(), txGetText(300, 8));
        driver::click(form.OkButt);
    });
    // The message must contain the name of the damaged setting, so that the user can tell which
    // value is meant.
    EXPECT_TRUE(message.contains(QStringLiteral("standfont"))) << message;
    EXPECT_EQ(gProgram.defaultFont, QStringLiteral("garbage")) << "OK keeps a damaged font nobody replaced";

    // Unit 7 does not exist and is treated as inches, so 144 twips are 2 steps of 72. The page
    // shows inches, but Cancel must put back the stored 7, not the 1 it displayed.
    gProgram.measureUnit = 7;
    gProgram.areaGridStep = 144;
    answerMessage(&message);
    inDialog(suEditAreaEditorOptions, [](OptionsForm& form) {
        EXPECT_EQ(form.areaEditor->arCombo->ListIndex(), 1) << "shown as the inches the program measures in";
        EXPECT_EQ(form.areaEditor->GridSlider->Value(), 2);
        driver::click(form.CancelButt);
    });
    EXPECT_TRUE(message.contains(QStringLiteral("dim = 7"))) << message;
    EXPECT_EQ(gProgram.measureUnit, 7) << "Cancel puts the stored unit back";

    // Three damaged values are loaded at once: a combo value with no matching entry, which leaves
    // nothing selected, a switch that is not a number, which shows as off, and a font text without
    // a name.
    ParSet(gDbHead.Params, QStringLiteral("text_lock_style"), QStringLiteral("5"));
    ParSet(gDbHead.Params, QStringLiteral("v8mode"), QStringLiteral("yes"));
    gProgram.tabFont = QStringLiteral("0\r0\r\r0");
    gProgram.textLockStyle = 5;
    answerMessage(&message);
    inDialog(showViewSettings, [](OptionsForm& form) {
        EXPECT_EQ(form.advancedView->avCombo(1)->ListIndex(), -1);
        EXPECT_EQ(form.advancedView->avCheck(2)->Value(), 0);
        driver::click(form.OkButt);
    });
    // A single message has to name all three; "font5" is tabFont, which has index 5 among the
    // page's fonts.
    for (const char* named : { "text_lock_style = \"5\"", "v8mode = \"yes\"", "font5" })
        EXPECT_TRUE(message.contains(QLatin1String(named))) << named << " in " << message;
    // OK was pressed without touching these controls, so the damaged values stay as they were and
    // are not replaced by what the page displayed.
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("text_lock_style")), QStringLiteral("5"));
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("v8mode")), QStringLiteral("yes"));
    EXPECT_EQ(gProgram.textLockStyle, 5);
    EXPECT_EQ(gProgram.tabFont, QStringLiteral("0\r0\r\r0"));
}

} // namespace
