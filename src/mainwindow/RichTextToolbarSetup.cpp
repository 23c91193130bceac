/*
 * Builds the toolbar for RTBox, then fills its font list.
 */
#include "mainwindow/MainForm.h"
#include "report/RichTextToolbar.h"

namespace korva {

void MainForm::createRichTextToolbar()
{
    rtfBuildToolbar(RTBox);
    rtfFillFontList(this);
}

} // namespace korva
