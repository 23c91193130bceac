// The program's own state for the whole run, held by one object: its settings, screen measures,
// error trace, input boxes, progress display and work mode. Each group of members belongs to the
// module whose header is named above it.
#pragma once

#include "base/AnswerRecording.h"
#include "base/ErrorTrace.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "base/WorkModeState.h"

namespace korva {

struct Program {
    // base/AnswerRecording.h
    // The answers in use are entries 0 to answerCount - 1; a loaded list holds one empty entry
    // more, so that a replay that runs past its answers meets a kind no site asks for.
    QList<RecordedAnswer> answers;
    int32_t answerCount = 0;
    // Answers are appended only while this is set.
    bool recordingAnswers = false;
    // Set while an update is replayed; a question of another kind than the recorded one clears it.
    bool replayingUpdate = false;
    // The entry the next replay request takes.
    int32_t replayPos = 0;

    // base/ErrorTrace.h
    QStringList traceRing; // slots 0..1023 form the ring; slot 1024 is never written
    int32_t traceIndex = 0; // the next slot to write
    bool traceWrapped = false;
    int32_t ignoredErrors = 0;
    QString traceStart;
    QString procStack; // " name " entries in call order

    // base/InputBox.h
    // A queued answer: while queuedInputCount is 1 or more, the next input box answers
    // queuedInputText at once without showing anything (scripts answer a question ahead of time).
    int16_t queuedInputCount = 0;
    QString queuedInputText;
    // "1" after the last input box was cancelled or closed, "" after it was confirmed or answered
    // from the queue.
    QString dialogCancelled;
    // Left by a formula input box: whether the last formula checked was valid (-1) or not (0), and
    // the value of the last valid one on the current record.
    int16_t inputMathValid = 0;
    double inputMathValue = 0;
    // The number of input boxes loaded: each sits one step further right and down than the last.
    int16_t inputBoxDepth = 0;

    // base/LanguageTexts.h
    QList<LanguageMenuItem> languageMenu;

    // base/OptionsFile.h
    QString settingsPar; // the settings as a parameter string; keeps keys of newer programs
    QString langCode; // "???" when none was chosen
    std::array<QString, recentFileSlots> recentFiles{}; // "-" marks an empty slot
    bool showStatusBar = false;
    bool designGridOn = false;
    int32_t designGridX = 0;
    int32_t designGridY = 0;
    int32_t windowWidth = 0; // main window, twips
    int32_t windowHeight = 0;
    double windowHeightReal = 0;
    int32_t windowLeft = 0;
    int32_t windowTop = 0;
    int16_t windowState = 0; // 0 normal, 2 maximised
    int32_t runCount = 0;
    QString firstRunDate;
    // Fonts in their text form (bold, italic, name and size separated by CR; "" = Arial 12).
    QString defaultFont;
    QString gridFont;
    QString buttonBarFont;
    QString barFont;
    QString tabFont;
    QString areaFont;
    int16_t measureUnit = 0; // 0 centimetres, 1 inches
    int32_t charset = 0;
    double areaGridStep = 0;
    bool areaGridOn = false;
    QString netUserName;
    int32_t netServerCount = 0;
    std::array<QString, netServerSlots> netServers{};

    // base/ProgramGlobals.h
    QString appPath; // program folder, ending in "/"
    int16_t twipsPerPixelX = 15;
    int16_t twipsPerPixelY = 15;
    int16_t barHeightTwips = 0; // caption, record and status bars
    int16_t folderHeadTwips = 0; // head area above a folder's content
    int16_t barButtonTwips = 0; // width unit of the record bar's parts
    int16_t tabHeightPx = 0; // form-page tab strip, pixels
    int16_t captionBarTwips = 0; // caption bar over the saved-query result pane
    int16_t splitBarTwips = 0;
    int16_t splitBar2Twips = 0;
    QString editionFolder; // below the program folder, ending in "/"
    QString editionExe;
    QString dbFileFilter; // "description|*.ext|..." pairs for file dialogs
    std::array<uint8_t, rightCount> rightEnabled{};
    // The action language's built-in variables' names (their lookup keys are made with the
    // variables, by initBuiltinVars).
    QStringList sysVarNames;
    int sysVarCount = 0;
    // Start-up state.
    QString commandLine; // the command line without double quotes; the password value masked
    double startTime = 0; // seconds since midnight when the program started
    QString testErrors; // error texts that scripts collect for the "-test " result
    // Set after a window opened a database: the main window brings itself to the front.
    bool activateMainWindow = false;

    // base/Progress.h
    bool progressShown = false; // from the start of the busy state until the display closes
    bool progressBusy = false; // set and cleared with progressShown; timers and handlers hold back
    bool progressHold = false; // while set, suShowProgress does nothing
    bool noFocusChange = false; // while set, suSafeSetFocus does nothing

    // base/WorkModeState.h
    bool mainRebuilding = false; // true while the work mode is being prepared
    int16_t textLockStyle = 0; // the database's "text_lock_style"
    bool mayEditFolders = false; // the user's group may change folders ("block_root" 0)
    bool serverBlocked = false; // the sharing server refused this client
    QWidget* selControl = nullptr; // the control whose element is selected: the record canvas
};

extern Program gProgram;

} // namespace korva
