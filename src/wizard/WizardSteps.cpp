/*
 * Works out, from a mode and a zero-based step, what the task wizard shows: the page panel, the
 * step count, the buttons and the caption. Nothing is kept between calls; the results rest on the
 * arguments and, for captions, on the language texts. The step count that wizardRoute gives is
 * what wizardButtons and wizardStepCaption expect, so the route comes first.
 */
#include "wizard/WizardSteps.h"

#include "base/LanguageTexts.h"
#include "dialogs/WizardLaunch.h"

#include <algorithm>
#include <array>

namespace korva {

namespace {

QString indexed(const char* panel, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(panel)).arg(index);
}

// The panel of a step in a fixed list; "" past its end.
template <size_t N> QString stepOf(const std::array<QString, N>& panels, int16_t step)
{
    return step >= 0 && size_t(step) < N ? panels[size_t(step)] : QString();
}

} // namespace

bool wizardModeKnown(int16_t mode)
{
    // A new mode needs an entry here and a case in wizardRoute: without the entry openWizardWindow
    // refuses the page with a message, without the case the route has one step and no panel. The
    // array size must match the list, as a larger one would pad it with zeros and make mode 0
    // known.
    constexpr std::array<int16_t, 15> modes { wizardStartPage, wizardReportStylePage, wizardNewFormPage,
        wizardConnectPage, wizardExportPage, wizardNewTemplatePage, wizardSharePage, wizardRulePage, wizardChartPage,
        wizardNewChartPage, wizardParserFieldPage, wizardImportPage, wizardSummaryPage, wizardNewQueryPage,
        wizardNewParserPage };
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

WizardRoute wizardRoute(int16_t mode, int16_t step, bool guided)
{
    // A route of one step; a step other than 0 gets an empty panel while the count stays 1.
    const auto one = [step](const QString& panel) {
        return WizardRoute { 1, step == 0 ? panel : QString(), false };
    };
    switch (mode) {
    case wizardStartPage:
        return one(indexed("WelcomeFrame", 0));
    case wizardReportStylePage: {
        const std::array<QString, 5> panels { QStringLiteral("UseWizFrame"), indexed("tmpFrame", 2),
            QStringLiteral("FormFieldsFrame"), indexed("tmpFrame", 0), indexed("tmpFrame", 1) };
        return { 5, stepOf(panels, step), false };
    }
    case wizardNewFormPage:
        return { 2, step == 0 || step == 1 ? indexed("frFrame", step + 1) : QString(), false };
    case wizardConnectPage:
        return one(QStringLiteral("NetCFrame"));
    case wizardExportPage:
        return one(QStringLiteral("toFrame"));
    case wizardNewTemplatePage: {
        // Being guided puts FormFieldsFrame in the middle, which moves newTOFrame from step 1 to
        // step 2, so a count or panel fetched before the choice changed no longer fits.
        if (guided) {
            const std::array<QString, 3> panels { QStringLiteral("UseWizFrame"),
                QStringLiteral("FormFieldsFrame"), QStringLiteral("newTOFrame") };
            return { 3, stepOf(panels, step), false };
        }
        const std::array<QString, 2> panels { QStringLiteral("UseWizFrame"), QStringLiteral("newTOFrame") };
        return { 2, stepOf(panels, step), false };
    }
    case wizardSharePage:
        return one(QStringLiteral("NetSFrame"));
    case wizardRulePage: {
        WizardRoute route = one(QStringLiteral("RuleFrame"));
        route.Help = true;
        return route;
    }
    case wizardChartPage: {
        WizardRoute route = one(indexed("ChartFrame", 0));
        route.Help = true;
        return route;
    }
    case wizardNewChartPage: {
        // ChartFrame(1) comes before ChartFrame(0), the panel that wizardChartPage shows alone.
        const std::array<QString, 2> panels { indexed("ChartFrame", 1), indexed("ChartFrame", 0) };
        return { 2, stepOf(panels, step), false };
    }
    case wizardParserFieldPage:
        return one(QStringLiteral("psFrame"));
    case wizardImportPage:
        return one(QStringLiteral("ImportFrame"));
    case wizardSummaryPage:
        return one(QStringLiteral("GroupFrame"));
    case wizardNewQueryPage:
        return one(indexed("QueryFrame", 0));
    case 19:
        return { 3, step >= 0 && step <= 2 ? indexed("NewPSFrame", step) : QString(), false };
    default:
        return {};
    }
}

WizardButtons wizardButtons(int16_t mode, int16_t step, int16_t stepCount)
{
    WizardButtons buttons;
    const bool last = step + 1 == stepCount;
    buttons.Next = !last;
    buttons.Back = step != 0;
    // The export page's Finish stays without a value, so the caller must not read it as false.
    if (mode != wizardExportPage)
        buttons.Finish = last;
    buttons.FocusFinish = last || stepCount == 1;
    return buttons;
}

QString wizardStepCaption(int16_t mode, int16_t step, int16_t stepCount, const QString& windowCaption)
{
    if (mode == wizardStartPage)
        return txGetText(1940, 0);
    if (stepCount < 2)
        return windowCaption;
    // Steps count from 0 but are shown from 1: step 0 of 3 reads as 1 and 3.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(txGetText(1900, 1))
        .arg(step + 1)
        .arg(txGetText(1900, 2))
        .arg(stepCount);
}

} // namespace korva
