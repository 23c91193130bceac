/*
 * Connects the script names of the file, media, messaging, library and web commands to their
 * handlers, and clears the state such commands leave behind. addFileCommands fills the table
 * through which a command name leads to its function; resetFileCommands puts the shared sound,
 * media, library and file-list state back to its starting point.
 */
#include "actions/commands/CommandGroups.h"

#include "actions/ActionsState.h"
#include "actions/commands/FileCommand.h"
#include "actions/commands/FileSystemCommands.h"
#include "actions/commands/MediaCommands.h"
#include "actions/commands/MessagingCommands.h"
#include "actions/commands/OutsideCommands.h"
#include "actions/commands/OutsideLibraries.h"
#include "actions/commands/ProgramCommands.h"
#include "actions/commands/SoundCommand.h"
#include "actions/commands/WebIntakeCommands.h"

namespace korva {

// A name missing from this table gets no handler from here. Two names may share one function:
// "get_web" and "import_web" both lead to actGetWeb.
void addFileCommands(CommandMap& table)
{
    table.insert({
        {QStringLiteral("writefile"), actWriteFile},
        {QStringLiteral("readfile"), actReadFile},
        {QStringLiteral("readfilea"), actReadFileAttribute},
        {QStringLiteral("namefile"), actNameFile},
        {QStringLiteral("dircreate"), actDirCreate},
        {QStringLiteral("dirdelete"), actDirDelete},
        {QStringLiteral("deletefiles"), actDeleteFiles},
        {QStringLiteral("copyfiles"), actCopyFiles},
        {QStringLiteral("listfiles"), actListFiles},
        {QStringLiteral("show"), actShow},
        {QStringLiteral("sound"), actSound},
        {QStringLiteral("execute"), actExecute},
        {QStringLiteral("dll"), actDll},
        {QStringLiteral("sendmsg"), actSendMsg},
        {QStringLiteral("notify"), actNotify},
        {QStringLiteral("vbscript"), actVBScript},
        {QStringLiteral("regexp"), actRegExp},
        {QStringLiteral("parse"), actParse},
        {QStringLiteral("netmsg"), actNetMsg},
        {QStringLiteral("ftp_up"), actFtpUpload},
        {QStringLiteral("ftp_del"), actFtpDelete},
        {QStringLiteral("share"), actShare},
        {QStringLiteral("deshare"), actDeshare},
        {QStringLiteral("get_web"), actGetWeb},
        {QStringLiteral("import_web"), actGetWeb},
        {QStringLiteral("http_request"), actHttpRequest},
    });
}

// Drops the playing flag, open media, the audio probe and loaded libraries together, so nothing
// from earlier commands carries over. The file list is also emptied by actListFiles before each
// listing.
void resetFileCommands()
{
    gActionsState.soundPlaying = false;
    closeAllMedia();
    setAudioOutputProbe({});
    actFreeLibraries();
    gActionsState.fileListText.clear();
}

} // namespace korva
