/*
 * Shows upgrade progress in the main window's title and the splash label. The per-record call is
 * thinned out before it reaches ieShowConvertStatus, which updates both.
 */
#include "exchange/ConvertStatus.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "dialogs/IntroForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "store/FolderInfo.h"

namespace korva {

namespace {

constexpr int32_t recordsPerConvertStatus = 50;

} // namespace

void ieShowConvertStatus(const QString& text)
{
    mainWindowLink().setTitle(text);
    IntroForm& intro = introForm();
    intro.Label9->setCaption(text);
    intro.Label9->setVisible(true);
    // Lets the new text be painted while the conversion keeps this thread busy.
    ui::DoEvents();
}

void ieShowFolderProgress(const FolderInfo& folder, int32_t position)
{
    // Positions 1, 51 and 101 pass and show as 2, 52 and 102; a folder with a single record shows
    // nothing.
    if (position % recordsPerConvertStatus != 1)
        return;
    ieShowConvertStatus(QStringLiteral("Converting: ") + folder.Name + u' ' + QString::number(position + 1)
        + u'/' + QString::number(folder.RecordCount) + QStringLiteral(". Please wait..."));
}

void ieReportUpgradeFailure(const QString& why)
{
    suMsgBox(glFillPlaceholder(txGetText(2610, 1), why), MsgBoxExclamation);
}

} // namespace korva
