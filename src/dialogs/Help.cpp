/*
 * Checks the user's right to the help, then hands the help folder and topic to a viewer function
 * kept in one replaceable static.
 */
#include "dialogs/Help.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/HelpWindow.h"

#include <QDir>

namespace korva {

namespace {

constexpr int helpRight = 5;

std::function<void(const HelpRequest&)>& helpViewer()
{
    static std::function<void(const HelpRequest&)> viewer = HelpWindow::showRequest;
    return viewer;
}

} // namespace

QString helpFilePath()
{
    // The parts are joined without separators, so editionFolder has to end in one for "help/" to
    // land inside it.
    const QString folder = gProgram.appPath + gProgram.editionFolder;
    const QString help = folder + QStringLiteral("help/");
    return QDir(help).exists() ? help : folder;
}

void suShowHelp(const QString& topic)
{
    if (!suHasRight(helpRight)) {
        suMsgBox(txGetText(755, 0), MsgBoxOkOnly | MsgBoxInformation);
        return;
    }
    helpViewer()(HelpRequest{helpFilePath(), topic});
}

void setHelpViewer(std::function<void(const HelpRequest&)> viewer)
{
    // Calling an empty std::function throws, so the default takes its place here.
    helpViewer() = viewer ? std::move(viewer) : std::function<void(const HelpRequest&)>(HelpWindow::showRequest);
}

} // namespace korva
