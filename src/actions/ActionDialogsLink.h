// What the action language and its record and database actions ask of the user through
// windows: dialogs, the debugger's stop, the shared selection window's cancel mark. The window
// layer installs its link at start-up; until then, and in programs without windows, the
// link answers as a program without a user: every question cancelled, nothing shown.
#pragma once

#include "actions/ScriptDebug.h"
#include "base/InputBox.h"
#include "base/Program.h"

#include <QString>

#include <cstdint>

namespace korva {

class ActionDialogsLink {
public:
    virtual ~ActionDialogsLink() = default;

    // The debugger's stop shown in the script editor: the user's choice, debugContinue to
    // debugStop.
    virtual int showDebugger() { return debugContinue; }
    // The file the user picks in the save dialog; "cancel" when none.
    virtual QString askSaveFile(const QString& /*filter*/, const QString& /*title*/,
        const QString& /*fileName*/, bool /*noOverwriteQuestion*/)
    {
        return QStringLiteral("cancel");
    }
    // The sort order the user makes in the sort dialog from sortText; a cancel answers sortText
    // and sets gDialogCancelled to "1" ("0" when confirmed).
    virtual QString askSortOrder(const QString& sortText, int32_t& /*formId*/, bool /*noSystemFields*/)
    {
        gProgram.dialogCancelled = QStringLiteral("1");
        return sortText;
    }
    // The cancel mark the shared selection window left: "1" cancelled, "2" nothing to offer,
    // "0" or "" chosen.
    virtual QString pickerCancelMark() { return QString(); }
    virtual void setPickerCancelMark(const QString& /*mark*/) { }
};

// The installed link, or the one without windows.
ActionDialogsLink& actionDialogsLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setActionDialogsLink(ActionDialogsLink* link);

} // namespace korva
