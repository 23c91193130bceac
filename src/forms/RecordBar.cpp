// The main window's record bar: the record-link strip at its left edge and the first line of
// the record's title after it.
#include "actions/RecordTitle.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ElideText.h"
#include "dialogs/Fonts.h"
#include "folderview/CaptionBar.h"
#include "forms/RecordMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/RecordBarPrepare.h"
#include "mainwindow/RecordLinks.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

#include <QRegularExpression>

namespace korva {

namespace {

constexpr int attachmentRight = 2;

// The title's first line: the text before the first line break of any kind.
QString firstTitleLine(const QString& title)
{
    const qsizetype end = title.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? title : title.left(end);
}

// The title as far as it fits before the bar's status label, ended by an ellipsis when cut.
QString titleThatFits(ui::PictureBox& bar, const QString& title, double room)
{
    suApplyFontText(gProgram.barFont, &bar, -1);
    if (bar.TextWidth(title) <= room)
        return title;
    return elidedToWidth(title, room, [&bar](const QString& text) { return bar.TextWidth(text); });
}

QString currentFormIconKey()
{
    const int16_t index = frFormIndex(gDatabase.curRecord.FormId);
    return index >= 0 ? formAt(index).IconKey : QString();
}

} // namespace

void frDrawRecordBar(const RecordData& record)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    RecordLinkCounts counts = recordLinkCounts(gDatabase.curRecord);
    if (!suHasRight(attachmentRight))
        counts.attachments = 0;

    ui::PictureBox& strip = *form->RecLinkPic;
    int16_t stripWidth = 0;
    if (counts.attachments > 0 || counts.links > 0) {
        strip.setAutoRedraw(true);
        strip.Cls();
        gMainWindowState.recLinkOffset
            = counts.links > 0 && counts.attachments == 0 ? gProgram.barButtonTwips : int16_t(0);
        stripWidth = int16_t(
            gProgram.barButtonTwips * ((counts.attachments > 0 ? 1 : 0) + (counts.links > 0 ? 1 : 0)));
        strip.Move(0, 0, stripWidth, gProgram.barHeightTwips);
        pvRecordLinksHover(50, 50, 0);
        pvRecordLinksHover(-500, 50, 0);
        strip.setAutoRedraw(false);
        strip.show();
        strip.raise();
    } else {
        strip.hide();
    }

    const int32_t color = recordBarColor();
    ui::PictureBox& bar = *form->RecordBarPic;
    bar.setWidth(ui::Screen::Width());
    // The title is drawn from 24 pixels after the strip up to the status label at the right.
    const ui::Label* info = form->RecInfoLab;
    const double titleLeft = 24.0 * gProgram.twipsPerPixelX + stripWidth;
    const double titleEnd = info && info->isVisibleTo(&bar) ? info->Left() : bar.Width();
    const double room = titleEnd - titleLeft - 8.0 * gProgram.twipsPerPixelX;
    frDrawCaptionBar(bar, gProgram.barHeightTwips, int32_t(bar.Width()), color,
        titleThatFits(bar, firstTitleLine(frRecordTitle(record)), room), currentFormIconKey(), stripWidth,
        QStringLiteral("recbar"), -1, 0);
}

} // namespace korva
