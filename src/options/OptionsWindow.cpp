/*
 * Runs a launcher's request through one of up to three long-lived settings windows.
 * openOptionsDialog picks a window, loads it, writes the request's input into the fields its page
 * reads, activates it and copies the result from the same window back into the request. The
 * windows are shared by the launchers and kept between openings, so a window must be known to be
 * hidden before anything is written into it.
 */
#include "options/OptionsWindow.h"

#include "base/MsgBox.h"
#include "dialogs/FormActivation.h"
#include "options/AccessPage.h"
#include "options/FileSetPage.h"
#include "options/InputRecordPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsModes.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureBox.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>

namespace korva {

namespace {

constexpr int instanceCount = 3;

// A QPointer turns null when its window is deleted elsewhere, so instance() then builds a new
// window instead of following a dangling address.
std::array<QPointer<OptionsForm>, instanceCount>& instances()
{
    static std::array<QPointer<OptionsForm>, instanceCount> windows;
    // The initializer of this static runs once, on the first call, so the clean-up is registered a
    // single time. A QPointer owns nothing, and widgets must be gone before the application object
    // is, hence the post routine, which Qt runs while that object is being destroyed. Deleting a
    // null entry does nothing.
    static const bool tidied = [] {
        qAddPostRoutine([] {
            for (QPointer<OptionsForm>& each : windows)
                delete each;
        });
        return true;
    }();
    Q_UNUSED(tidied);
    return windows;
}

OptionsForm& instance(int index)
{
    // The index must be 0 to 2; the array access does not check it.
    QPointer<OptionsForm>& window = instances()[size_t(index)];
    if (!window) {
        window = new OptionsForm;
        // The further windows are told apart by a letter: index 1 gives "OptionsFormB" and index 2
        // gives "OptionsFormC".
        window->setObjectName(index == 0 ? QStringLiteral("OptionsForm")
                                         : QStringLiteral("OptionsForm%1").arg(QChar(u'A' + index)));
    }
    return *window;
}

// The launcher's input put where the mode's page reads it.
void handIn(OptionsForm& window, const OptionsDialogRequest& request)
{
    if (request.mode == optionsFormatMode) {
        window.FormatFrame->setTag(request.text);
        window.FormatType = request.kind;
    } else if (request.mode == optionsUpdatePackageMode) {
        window.UpdContentText->setText(request.text);
    } else if (request.mode == optionsInputRecordMode) {
        window.InputRecParSS = request.text;
        window.inputRecord->InputRecCombo->setTag(QString::number(request.kind));
    }
}

// The mode's result handed back to the launcher.
void handOut(const OptionsForm& window, OptionsDialogRequest& request)
{
    if (request.mode == optionsFormatMode)
        request.text = window.FormatFrame->Tag();
    else if (request.mode == optionsUpdatePackageMode)
        request.text = window.updatePackageSettings();
    else if (request.mode == optionsInputRecordMode)
        request.text = window.InputRecParSS; // also after Cancel: the set-up's defaults stay
}

} // namespace

OptionsForm& gOptionsDialog()
{
    return instance(0);
}

const OptionsForm* firstOptionsDialog()
{
    return instances()[0].data();
}

OptionsForm* suGetFreeOptionsForm()
{
    // The null test comes first so that isVisible() is not called on a window not built yet; such
    // a slot counts as free, and instance() fills it.
    for (int i = 0; i < instanceCount; ++i)
        if (!instances()[size_t(i)] || !instances()[size_t(i)]->isVisible())
            return &instance(i);
    return nullptr;
}

std::optional<bool> openOptionsDialog(OptionsDialogRequest& request)
{
    if (!optionsModeKnown(request.mode)) {
        suMsgBox(QStringLiteral("Error: Options"), MsgBoxOkOnly);
        return std::nullopt;
    }
    OptionsForm* window = request.firstInstance ? &gOptionsDialog() : suGetFreeOptionsForm();
    if (!window || window->isVisible()) {
        // The first dialog already shown, or a fourth over three shown ones: refused before
        // anything is handed in, so the open dialog keeps what its user is editing.
        ui::Beep();
        suMsgBox(QStringLiteral("12 Options form already showed."), MsgBoxOkOnly | MsgBoxExclamation);
        return std::nullopt;
    }
    window->load();
    // Comes after load(), so nothing that load() sets can overwrite the input.
    handIn(*window, request);
    if (!suActivateForm(*window, request.mode))
        return std::nullopt;
    handOut(*window, request);
    // A "1" in the Cancel button's Tag means cancelled. The result was handed out before this
    // test, so a launcher finds request.text changed even when the answer is false.
    return window->CancelButt->Tag() != QLatin1String("1");
}

void installOptionsDialogWindow()
{
    installFileSetDialog();
    installAccessRightsDialog();
    // The second callback unloads the first window only, and tests the slot itself so that a
    // window is not created just to be unloaded.
    setOptionsDialogWindow({ openOptionsDialog, [] {
                                if (instances()[0])
                                    instances()[0]->unload();
                            } });
}

} // namespace korva
