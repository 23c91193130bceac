/*
 * Puts a yes/no question to the user and hides the main window's strip on Yes; without a loaded
 * main window nothing is asked.
 */
#include "forms/ScanStrip.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "mainwindow/MainForm.h"

namespace korva {

void scanAskCancel()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    if (suMsgBox(txGetText(503, 4), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes)
        main->scanPic->setVisible(false);
}

} // namespace korva
