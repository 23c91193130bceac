/*
 * Keeps a flag that the end was requested and closes the main window, or queues a quit when none
 * is loaded.
 */
#include "dialogs/ProgramEnd.h"

#include "mainwindow/MainForm.h"

#include <QCoreApplication>

namespace korva {

namespace {

bool& ending()
{
    static bool flag = false;
    return flag;
}

} // namespace

void endProgram()
{
    // Set first, so programEnding() is already true for code that runs during CloseSoftware.
    ending() = true;
    if (MainForm* form = MainForm::loaded())
        form->CloseSoftware();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool programEnding() { return ending(); }

void resetProgramEnd() { ending() = false; }

} // namespace korva
