#include "mainwindow/MainWindowClose.h"

#include "actions/DatabaseSession.h"
#include "actions/commands/SpecialCommand.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "dialogs/WheelHook.h"
#include "exchange/ImportState.h"
#include "folderview/FolderTree.h"
#include "folderview/MainLayout.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UnloadAllForms.h"
#include "net/NetQueue.h"
#include "netwindows/SpellCheck.h"
#include "store/DatabaseClose.h"

#include <QCoreApplication>
#include <QDir>


namespace korva {

namespace {

void leaveEventLoop()
{
    // Queued, so that a close asked for during start-up ends the event loop once it runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool& shutdownRan()
{
    static bool ran = false;
    return ran;
}

std::function<void()>& programEnd()
{
    static std::function<void()> end = leaveEventLoop;
    return end;
}

} // namespace

void setProgramEnd(std::function<void()> end) { programEnd() = end ? std::move(end) : leaveEventLoop; }

bool mainWindowShutdown()
{
    if (pvRefuseCloseWhileScriptWaits())
        return false;
    MainForm* form = MainForm::loaded();
    if (form)
        form->SetFormSizeToINI();
    // No folder about to be deleted may stay the current one.
    QDir::setCurrent(gProgram.appPath);
    if (!neSaveAll() || !neCloseDb())
        return false;
    suSaveOptions();
    netTerm();
    lstClearList();
    if (form)
        winUnsubclassWheel(form->BackPic);
    removeTempFolder();
    // Words the user added to the spelling dictionary this run are kept for the next.
    saveTahSpell();
    suUnloadAllForms();
    if (form)
        form->hide();
    txCloseLogFile();
    shutdownRan() = true;
    programEnd()();
    return true;
}

bool mainWindowShutdownRan() { return shutdownRan(); }

void MainForm::Form_QueryUnload(int16_t& Cancel, int16_t)
{
    if (m_shutDown)
        return;
    if (!mainWindowShutdown()) {
        Cancel = 1;
        return;
    }
    m_shutDown = true;
}

void MainForm::CloseSoftware()
{
    if (m_shutDown)
        return;
    // The window's unload runs the shutdown; before the window is loaded, the shutdown runs alone.
    if (!isLoaded())
        m_shutDown = mainWindowShutdown();
    else
        ui::Unload(this);
}

void MainForm::Form_Resize()
{
    ++m_resizeCount;
    if (WindowState() == 1)
        return;
    const bool skip = !isVisible() || gDbClosed != 0 || gImportSourceOpen;
    frRearrangeMainWindow(skip ? -1 : 0);
    if (m_resizeCount > 1 && !skip)
        SetFormSizeToINI();
}

void MainForm::DoFormResize() { Form_Resize(); }

void MainForm::SetFormSizeToINI()
{
    const int16_t state = WindowState();
    if (gProgram.windowState != 1)
        gProgram.windowState = state;
    if (state == 0) {
        // The client area, as the settings are applied to it.
        const QRect client = geometry();
        gProgram.windowHeight = client.height() * gProgram.twipsPerPixelY;
        gProgram.windowHeightReal = gProgram.windowHeight;
        gProgram.windowWidth = client.width() * gProgram.twipsPerPixelX;
        gProgram.windowLeft = client.x() * gProgram.twipsPerPixelX;
        gProgram.windowTop = client.y() * gProgram.twipsPerPixelY;
    }
}

void MainForm::mnuQuit_Click(int16_t Index)
{
    switch (Index) {
    case 0: pvSwitchUser(); break;
    case 1: pvCloseDatabase(); break;
    case 3: ui::Unload(this); break;
    default: break;
    }
}

} // namespace korva
