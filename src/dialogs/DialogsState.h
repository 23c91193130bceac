// The dialogs' and launchers' state for the whole run, held by one object. Each group of members
// belongs to the module whose header is named above it.
#pragma once

#include "dialogs/CommandLine.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/IntroForm.h"
#include "dialogs/RecordWindows.h"
#include "dialogs/RuleEditLaunch.h"
#include "dialogs/WizardLaunch.h"

namespace korva {

struct DialogsState {
    // dialogs/CommandLine.h
    QString cmdDbPath; // the database file to open, "" for none
    QString cmdUser;
    QString cmdPassword; // from "-password:...#", else from KORVA_PASSWORD; never logged
    int32_t cmdPort = defaultSharingPort;
    int32_t monitorId = 0;
    int32_t monitorHwnd = 0;
    int16_t cmdShare = 0; // -1 when "-share " was given

    // dialogs/DebugFrame.h
    bool debugFrameShown = false; // while set, the main window keeps the panel in front
    bool debugFrameMinimized = false; // the panel is reduced to its title strip

    // Whether the form designer is open.
    bool designerOpen = false;

    // dialogs/DialogPanels.h
    // The background colour of each panel, by "pic" and the panel's handle; kept for the run only.
    QString panelColorsPar;

    // dialogs/FileDialogs.h
    // True when the last save dialog was cancelled.
    bool saveDialogCancelled = false;

    // dialogs/FontDialogs.h
    // "1" when the last font dialog was cancelled or failed, "" when a font was chosen.
    QString fontDialogCancelled;

    // dialogs/IntroForm.h
    int16_t introMode = introModeSplash; // the mode the window sets itself up for at its next activation
    QString editionText; // the edition label in the top right corner

    // dialogs/RecordWindows.h
    // Indexed by form index + 1: 1 while the cached window of that form is on screen.
    std::array<int32_t, recordWindowSlots + 1> recWindowInUse{};

    // dialogs/RuleEditLaunch.h
    Rule wizardRule{}; // the rule wizard page 10 edits
    int16_t wizardRuleForm = 0; // the form index handed to that page
    int16_t wizardRuleFlag = 0; // the caller's flag handed to that page (for the formula editor)

    // dialogs/WizardLaunch.h
    // True only while the wizard's new-form page runs right after a database was created: the page
    // cannot be cancelled and replaces the blank database's forms.
    bool newDbFirstForm = false;
};

extern DialogsState gDialogsState;

} // namespace korva
