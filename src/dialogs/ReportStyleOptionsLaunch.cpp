/*
 * Edits one report style in the shared options dialog and copies the result back into the
 * database's style list on confirmation. The dialog is loaded, filled, shown, read and unloaded in
 * that order, so its controls are read while they still hold the user's input.
 */
#include "dialogs/ReportStyleOptionsLaunch.h"

#include "common/ParamString.h"
#include "dialogs/FormActivation.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "options/ReportStylePage.h"
#include "platform/ui/Button.h"
#include "store/Database.h"
#include "store/ReportModel.h"

namespace korva {

namespace {

// Only one style of a record type is its default: the others of that record type stop being.
void keepOneDefaultStyle(int32_t styleIndex)
{
    const QString formKey = QStringLiteral("formid");
    const QString defaultKey = QStringLiteral("use_by_default");
    const QString& options = gDatabase.reportStyles[size_t(styleIndex)].Options;
    if (ParGet(options, defaultKey) != u"1")
        return;
    // If style 2 of form 7 has just become the default, style 0 of form 7 drops from "1" to "0",
    // while a default style of form 9 keeps its mark.
    const int32_t formId = ParGetNum(options, formKey);
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i) {
        QString& other = gDatabase.reportStyles[size_t(i)].Options;
        if (i != styleIndex && ParGetNum(other, formKey) == formId && ParGet(other, defaultKey) == u"1")
            ParSet(other, defaultKey, QStringLiteral("0"));
    }
}

} // namespace

bool suShowReportStyleOptions(int32_t styleIndex, int16_t tabNumber)
{
    if (styleIndex < 0 || styleIndex >= gDatabase.reportStyleCount)
        return false;
    OptionsForm& window = gOptionsDialog();
    if (window.isVisible()) {
        // Another caller's window: the activation says so, and the window stays as it is.
        suActivateForm(window, optionsReportStyleMode);
        return false;
    }
    window.load();
    ReportStyle& style = gDatabase.reportStyles[size_t(styleIndex)];
    window.reportStyle->load(style.Name, style.Options);
    window.MainTabSelectedInd = tabNumber;
    // Both conditions are needed: the activation must succeed, and the Cancel button's tag must
    // not be "1", the mark of a cancelled dialog.
    const bool confirmed = suActivateForm(window, optionsReportStyleMode) && window.CancelButt->Tag() != u"1";
    if (confirmed) {
        style.Name = window.reportStyle->RSText->Text();
        style.Options = window.reportStyle->storedOptions();
        // Runs after the new options are stored, because it reads the default mark and the form id
        // from the database entry itself.
        keepOneDefaultStyle(styleIndex);
    }
    window.unload();
    return confirmed;
}

} // namespace korva
