// The main window's record bar: the record-link strip at its left edge and the first line of
// the record's title after it.
#include "actions/RecordTitle.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "folderview/CaptionBar.h"
#include "forms/RecordMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/RecordBarPrepare.h"
#include "mainwindow/RecordLinks.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

namespace korva {

namespace {

constexpr int attachmentRight = 2;

// The title's first line: the text before the first line break.
QString firstTitleLine(const QString& title)
{
    const qsizetype end = title.indexOf(QLatin1String("\r\n"));
    return end < 0 ? title : title.left(end);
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
    frDrawCaptionBar(bar, gProgram.barHeightTwips, int32_t(bar.Width()), color,
        firstTitleLine(frRecordTitle(record)), currentFormIconKey(), stripWidth, QStringLiteral("recbar"), -1,
        0);
}

} // namespace korva
