/*
 * Lets the user choose a folder, or a folder or variable, in the same tree window. Both functions
 * place and initialise a SelectRootForm, show it modally and then read the choice from the tree's
 * tag and a cancel from the Cancel button's tag. They leave the cancel tag in gPickerCancelTag,
 * where callers can tell a cancel from a choice. suPickFolder can also replay a recorded answer,
 * and records the answers given in the window.
 */
#include "dialogs/FolderPicker.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/PickerPlacement.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/TreeView.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "records/SelectRootForm.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"

namespace korva {

namespace {

constexpr double folderPickerWidth = 5000;

int32_t tagNumber(const QString& tag) { return int32_t(mathSafeVal(tag, true)); }

} // namespace

int32_t suPickFolder(int32_t defaultFolderId, const QString& caption, bool& acceptAny, bool,
    bool onlyRecordFolders, const QString& inputRecordSettings)
{
    // A replayed answer opens no window and skips the main-folder check below.
    if (ieAnswerReplay(QStringLiteral("root"))) {
        gPickerCancelTag = gReplayAnswer.startsWith(QStringLiteral("canc")) ? QStringLiteral("1") : QString();
        return suKeyNumber(gReplayAnswer);
    }
    const QString title = caption.isEmpty() ? txGetText(1070, 0) : caption;
    SelectRootForm picker;
    int32_t answer = defaultFolderId;
    bool cancelled = false;
    // Unless acceptAny is set, the main folder is refused with a message and the same window is
    // set up and shown again, starting from the default folder.
    for (;;) {
        picker.OnlyRecordFolder = onlyRecordFolders;
        picker.setWidth(folderPickerWidth);
        picker.setCaption(title);
        suPlacePickerWindow(&picker);
        picker.Init(defaultFolderId, 0, false, false, -1, false, inputRecordSettings, QString());
        picker.Show(true);
        answer = tagNumber(picker.RootList->Tag());
        cancelled = picker.CancelButt->Tag() == QStringLiteral("1");
        // A cancel ends the call even when the default is the main folder: asking again would
        // never let the user out.
        if (acceptAny || answer != mainFolderId || cancelled)
            break;
        suMsgBox(txGetText(552, 0), MsgBoxExclamation);
    }
    gPickerCancelTag = picker.CancelButt->Tag();
    // With the tag "12" a choice is recorded as "sele12" and a cancel as "canc12"; the replay
    // above looks for the "canc" prefix.
    ieAnswerRecord(QStringLiteral("root"), title,
        (cancelled ? QStringLiteral("canc") : QStringLiteral("sele")) + picker.RootList->Tag());
    picker.unload();
    return answer;
}

QString suPickFolderOrVariable(const QString& value)
{
    SelectRootForm picker;
    picker.setWidth(folderPickerWidth);
    picker.setCaption(txGetText(1070, 0));
    suPlacePickerWindow(&picker);
    // Set before the window opens, so the given text comes back if neither a folder nor another
    // variable is chosen.
    gRecordsState.varChoice = value;
    QString settings;
    ParSet(settings, QStringLiteral("allow_var"), QStringLiteral("1"));
    picker.Init(tagNumber(value), 0, false, false, -1, false, settings, QString());
    picker.Show(true);
    const int32_t chosen = tagNumber(picker.RootList->Tag());
    // A real folder wins and is answered as its id in text form; otherwise the variable text is
    // the answer.
    QString result = neIsFolder(chosen) ? QString::number(chosen) : gRecordsState.varChoice;
    gPickerCancelTag = picker.CancelButt->Tag();
    // A cancel returns the text as given, whatever was selected in the window before.
    if (gPickerCancelTag == QStringLiteral("1"))
        result = value;
    picker.unload();
    return result;
}

} // namespace korva
