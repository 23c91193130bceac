/*
 * Keeps the error state in a global and copies it to the main window when one is loaded, so errors
 * can be reported without a window. The bar's buttons either leave the error or lead to its record
 * and message.
 */
#include "mainwindow/CalcErrorBar.h"

#include "base/MsgBox.h"
#include "forms/MainRecordShow.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "mainwindow/CalcErrorView.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/PictureBox.h"

namespace korva {

CalcErrorBar gCalcErrorBar;

void showCalcErrorBar(const QString& message)
{
    gCalcErrorBar.Visible = true;
    // An empty message keeps the earlier text.
    if (!message.isEmpty())
        gCalcErrorBar.Tag = message;
    if (MainForm* main = MainForm::loaded()) {
        main->ccErrPic->setTag(gCalcErrorBar.Tag);
        main->ccErrPic->setVisible(true);
        main->ccErrPic->ZOrder(0);
    }
}

void hideCalcErrorBar()
{
    gCalcErrorBar.Visible = false;
    if (MainForm* main = MainForm::loaded())
        main->ccErrPic->setVisible(false);
}

void MainForm::ccErrButt_Click(int16_t Index)
{
    // Button 1 leaves the error; any other shows its details.
    if (Index == 1) {
        if (gCalcErrorBar.Visible)
            pvRefreshCalcErrorView();
        return;
    }
    // The record, when one is known, is shown before the message box opens over it.
    if (gFormulaState.formulaErrorRecId > 0)
        frSetRecord(gFormulaState.formulaErrorRecId, false, false, false);
    suMsgBox(ccErrPic->Tag(), MsgBoxInformation);
}

} // namespace korva
