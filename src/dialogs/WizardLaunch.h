// Opening the task wizard at one of its numbered pages, with the checks each page needs.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// The wizard's pages that callers open by number.
inline constexpr int16_t wizardStartPage = 0;
inline constexpr int16_t wizardReportStylePage = 3;
inline constexpr int16_t wizardNewFormPage = 4;
inline constexpr int16_t wizardConnectPage = 6;
inline constexpr int16_t wizardExportPage = 7;
inline constexpr int16_t wizardNewTemplatePage = 8;
inline constexpr int16_t wizardSharePage = 9;
inline constexpr int16_t wizardRulePage = 10;
inline constexpr int16_t wizardChartPage = 11;
inline constexpr int16_t wizardNewChartPage = 12;
inline constexpr int16_t wizardParserFieldPage = 13;
inline constexpr int16_t wizardImportPage = 14;
inline constexpr int16_t wizardSummaryPage = 15;
inline constexpr int16_t wizardNewQueryPage = 16;
inline constexpr int16_t wizardNewParserPage = 19;

// The window that shows a wizard page: it gets the page, the parameter string and the tag
// (both of which the page may change) and answers true when the user confirmed it.
using WizardWindow = std::function<bool(int16_t page, QString& params, QString& tag)>;

// The wizard window installs itself here; while none is installed every page counts as
// cancelled after its checks.
void setWizardWindow(WizardWindow window);

// True when the wizard was confirmed; false when a check refused the page (with its message)
// or the user cancelled. Pages 1, 3 and 8 need the database used alone; pages 1, 3, 4, 8 and 9
// an administrator; page 4 a database with fewer than 255 forms.
bool suOpenWizardPage(int16_t page, QString& params, QString& tag);

} // namespace korva
