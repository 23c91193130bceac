/*
 * Plays the sounds of scripts through MCI command strings, one at a time under a single alias.
 * actSound chooses the operation; play ends the previous sound, checks the file and the audio
 * output, then opens and starts the new one. The shared flag gActionsState.soundPlaying tells
 * actStopSound whether the alias has to be closed.
 */
#include "actions/commands/SoundCommand.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/commands/MediaCommands.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/TextHelpers.h"
#include "store/FileChecks.h"

namespace korva {

namespace {

// The one alias every sound of scripts plays under.
const QString soundAlias = QStringLiteral("zuq751");

void play(const QString& file, const QString& words)
{
    // Frees the alias for the next OPEN. It comes before the checks, so the old sound ends even
    // when the new file is missing.
    actStopSound();
    if (!neFileExists(file)) {
        pvLogScriptError(QStringLiteral("'") + file + QStringLiteral("' - file not found."));
        return;
    }
    if (!audioOutputAvailable()) {
        txLogEvent(glFillPlaceholder(txGetText(517, 2), file), QStringLiteral("sound"));
        return;
    }
    // The quotes keep a path with blanks together as one argument.
    if (mciExecute(QStringLiteral("OPEN \"") + file + QStringLiteral("\" ALIAS ") + soundAlias + QLatin1Char(' ') + words)) {
        // Set before a "wait" play returns, so that a stop while it plays finds the sound.
        gActionsState.soundPlaying = true;
        mciExecute(QStringLiteral("PLAY ") + soundAlias + QLatin1Char(' ') + words);
        return;
    }
    // The flag is still false here, so actStopSound would do nothing; the alias is closed
    // directly.
    mciExecute(QStringLiteral("CLOSE ") + soundAlias);
    pvLogScriptError(QStringLiteral("'") + file + QStringLiteral("' file can not be played."));
}

} // namespace

QString actSound(ActionContext& c)
{
    const QString file = c.expanded(0);
    const QString words = c.expanded(2);
    // Lower case makes "STO" and "sto" alike; an operation not listed below does nothing.
    const QString operation = c.sub(1).toLower();
    if (operation.isEmpty() || operation == QLatin1String("asy"))
        play(file, words);
    else if (operation == QLatin1String("sto"))
        actStopSound();
    else if (operation == QLatin1String("set"))
        mciExecute(words);
    return QStringLiteral("0");
}

void actStopSound()
{
    // The flag is not cleared when a sound runs out by itself, so the next stop or play still
    // closes its alias. A second stop in a row sends nothing.
    if (!gActionsState.soundPlaying)
        return;
    mciExecute(QStringLiteral("STOP ") + soundAlias);
    mciExecute(QStringLiteral("CLOSE ") + soundAlias);
    gActionsState.soundPlaying = false;
}

} // namespace korva
