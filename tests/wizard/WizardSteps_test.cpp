/*
 * Checks the rules behind the wizard's steps as plain functions, with no window involved. A mode,
 * a step and the guided choice give a route with its step count, page panel and help flag; mode,
 * step and count then decide the buttons and the caption. Steps count from 0 throughout. Most
 * cases sit in tables walked by a loop, and only the caption test needs the language texts loaded.
 */
#include "wizard/WizardSteps.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

struct WizardStepsTest : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
    }
};

} // namespace

// The guided choice matters in mode 8: step 1 is FormFieldsFrame of three steps when guided, but
// newTOFrame of two when not. Mode 3 keeps its five steps either way.
TEST(WizardSteps, EveryModeFollowsItsRoute)
{
    const struct {
        int16_t mode;
        int16_t step;
        bool guided;
        int16_t count;
        // An empty name means that no page is shown. The count still holds then: mode 3 at step 5
        // reports 5, and a mode without pages reports 1, not 0.
        const char* panel;
        bool help;
    } cases[] = {
        { 0, 0, true, 1, "WelcomeFrame(0)", false },
        { 3, 0, true, 5, "UseWizFrame", false },
        { 3, 1, true, 5, "tmpFrame(2)", false },
        { 3, 2, false, 5, "FormFieldsFrame", false },
        { 3, 4, true, 5, "tmpFrame(1)", false },
        { 3, 5, true, 5, "", false }, // past the last step: no page
        { 4, 0, true, 2, "frFrame(1)", false },
        { 4, 1, true, 2, "frFrame(2)", false },
        { 6, 0, true, 1, "NetCFrame", false },
        { 7, 0, true, 1, "toFrame", false },
        { 8, 1, true, 3, "FormFieldsFrame", false }, // guided: the fields come first
        { 8, 2, true, 3, "newTOFrame", false },
        { 8, 1, false, 2, "newTOFrame", false }, // empty: straight to the template
        { 9, 0, true, 1, "NetSFrame", false },
        { 10, 0, true, 1, "RuleFrame", true },
        { 11, 0, true, 1, "ChartFrame(0)", true },
        { 12, 0, true, 2, "ChartFrame(1)", false },
        { 12, 1, true, 2, "ChartFrame(0)", false },
        { 13, 0, true, 1, "psFrame", false },
        { 14, 0, true, 1, "ImportFrame", false },
        { 15, 0, true, 1, "GroupFrame", false },
        { 16, 0, true, 1, "QueryFrame(0)", false },
        { 19, 2, true, 3, "NewPSFrame(2)", false },
        { 2, 0, true, 1, "", false }, // a mode without pages
        { 25, 0, true, 1, "", false },
    };
    for (const auto& c : cases) {
        // All rows share the same checks, so the trace tells which row failed.
        SCOPED_TRACE(
            ::testing::Message() << "mode " << c.mode << " step " << c.step << " guided " << c.guided);
        const WizardRoute route = wizardRoute(c.mode, c.step, c.guided);
        EXPECT_EQ(route.StepCount, c.count);
        EXPECT_EQ(route.Panel, QString::fromLatin1(c.panel));
        EXPECT_EQ(route.Help, c.help);
    }
}

// Next is on while a later step exists and Back from step 1 onwards. At step 4 of 5 Next is off,
// Back is on, and Finish is on and focused.
TEST(WizardSteps, ButtonsFollowTheStep)
{
    const struct {
        int16_t mode;
        int16_t step;
        int16_t count;
        bool next;
        bool back;
        // Three states: on, off, or no value, which leaves the button to the page. An empty
        // optional does not equal false, so the check tells the last two apart.
        std::optional<bool> finish;
        bool focusFinish;
    } cases[] = {
        { 0, 0, 1, false, false, true, true }, // one step: Finish only, and focused
        { 3, 0, 5, true, false, false, false }, { 3, 1, 5, true, true, false, false },
        { 3, 4, 5, false, true, true, true },
        { 7, 0, 1, false, false, std::nullopt, true }, // the export page enables Finish itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " step " << c.step);
        const WizardButtons buttons = wizardButtons(c.mode, c.step, c.count);
        EXPECT_EQ(buttons.Next, c.next);
        EXPECT_EQ(buttons.Back, c.back);
        EXPECT_EQ(buttons.Finish, c.finish);
        EXPECT_EQ(buttons.FocusFinish, c.focusFinish);
    }
}

// Longer routes show step plus one, so step 1 of 2 reads "Step 2 of 2". A single step shows the
// window caption passed in, except in mode 0, which has a text of its own.
TEST_F(WizardStepsTest, StepCaptionNamesTheStepOfLongerRoutes)
{
    EXPECT_EQ(wizardStepCaption(3, 0, 5, QStringLiteral("New report style")), QStringLiteral("Step 1 of 5"));
    EXPECT_EQ(wizardStepCaption(8, 1, 2, QStringLiteral("New template")), QStringLiteral("Step 2 of 2"));
    EXPECT_EQ(wizardStepCaption(6, 0, 1, QStringLiteral("Connect to a server")),
        QStringLiteral("Connect to a server"));
    EXPECT_EQ(wizardStepCaption(0, 0, 1, QStringLiteral("Quorvane Inventory")), txGetText(1940, 0));
    // Without this, the check above would also pass if both sides were empty.
    EXPECT_FALSE(txGetText(1940, 0).isEmpty());
}

TEST(WizardSteps, ThePagesAreKnownFromUnknownOnes)
{
    for (int16_t known : { 0, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19 })
        EXPECT_TRUE(wizardModeKnown(known)) << known;
    // Mode 2 is unknown although wizardRoute answers it with one step and no panel, so a step
    // count alone does not prove that a page exists.
    for (int16_t unknown : { -1, 1, 2, 5, 17, 18, 20, 255 })
        EXPECT_FALSE(wizardModeKnown(unknown)) << unknown;
}
