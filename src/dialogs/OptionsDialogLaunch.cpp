#include "dialogs/OptionsDialogLaunch.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dialogs/WindowNotAvailable.h"

#include <exception>

namespace korva {

namespace {

constexpr int16_t formatTypeWithoutFormat = 100;

OptionsDialogWindow& optionsDialog()
{
    static OptionsDialogWindow window;
    return window;
}

// The dialog's answer for the request; nothing when it could not be shown.
std::optional<bool> showOptionsDialog(OptionsDialogRequest& request)
{
    if (!optionsDialog().show) {
        tellWindowNotAvailable(QStringLiteral("Settings"));
        return std::nullopt;
    }
    return optionsDialog().show(request);
}

// As showOptionsDialog, then the first dialog unloaded; a refused request leaves it as it is,
// since it is then the one another caller has open.
std::optional<bool> showOptionsDialogAndUnload(OptionsDialogRequest& request)
{
    const std::optional<bool> confirmed = showOptionsDialog(request);
    if (confirmed)
        suUnloadOptionsForm();
    return confirmed;
}

} // namespace

void setOptionsDialogWindow(OptionsDialogWindow window)
{
    optionsDialog() = std::move(window);
}

QString suEditInputRecordSettings(const QString& params, int16_t kind)
{
    OptionsDialogRequest request { optionsInputRecordMode, params, kind, true };
    return showOptionsDialogAndUnload(request).has_value() ? request.text : params;
}

void suUnloadOptionsForm()
{
    if (!optionsDialog().unloadFirst)
        return;
    try {
        optionsDialog().unloadFirst();
    } catch (const std::exception&) {
        // A dialog that cannot unload stays as it is; nothing depends on it.
    }
}

QString suEditFieldFormat(const QString& format, int16_t type)
{
    if (type == formatTypeWithoutFormat) {
        suMsgBox(txGetText(1596, 0), MsgBoxOkOnly | MsgBoxInformation);
        return format;
    }
    OptionsDialogRequest request { optionsFieldFormatMode, format, type, false };
    return showOptionsDialog(request).has_value() ? request.text : format;
}

void showViewSettings()
{
    OptionsDialogRequest request { optionsViewSettingsMode, {}, 0, true };
    showOptionsDialog(request);
}

bool suEditFormEditorOptions()
{
    OptionsDialogRequest request { optionsFormEditorMode, {}, 0, true };
    return showOptionsDialogAndUnload(request).value_or(false);
}

bool suEditAreaEditorOptions()
{
    OptionsDialogRequest request { optionsAreaEditorMode, {}, 0, true };
    return showOptionsDialogAndUnload(request).value_or(false);
}

std::optional<QString> suEditUpdatePackage(const QString& content)
{
    OptionsDialogRequest request { optionsUpdatePackageMode, content, 0, true };
    if (!showOptionsDialogAndUnload(request).value_or(false))
        return std::nullopt;
    return request.text;
}

bool suShowReconnectWindow()
{
    OptionsDialogRequest request { optionsReconnectMode, {}, 0, false };
    showOptionsDialog(request);
    return false;
}

void resetOptionsDialogLaunch()
{
    optionsDialog() = OptionsDialogWindow {};
}

} // namespace korva
