#include "folderview/RecordCount.h"

#include "base/LanguageTexts.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/RecordData.h"
#include "tableview/RecordRows.h"

namespace korva {

QString recordCountText(const RecordCountFacts& facts)
{
    if (facts.unreadable)
        return txGetText(253, 0);
    const QString folders = txGetText(90, 0) + QLatin1Char(' ') + QString::number(facts.subFolderCount);
    if (facts.recordCount <= 0)
        return folders;
    QString text = txGetText(90, 1) + QLatin1Char(' ');
    if (facts.currentPlace >= 0)
        text += QString::number(facts.currentPlace + 1) + QLatin1Char('/');
    text += QString::number(facts.recordCount);
    if (facts.gridRows != facts.recordCount)
        text += QLatin1Char('(') + QString::number(facts.gridRows) + QLatin1Char(')');
    if (facts.subFolderCount > 0)
        text += QStringLiteral(", ") + folders;
    return text;
}

void frUpdateRecordCount()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    ui::Label* label = main->RecNLab;
    RecordCountFacts facts;
    facts.unreadable = gDatabase.curFolder.Unreadable != folderReadable;
    facts.recordCount = gCurFolderRecCount;
    facts.subFolderCount = gDatabase.curFolder.SubFolderCount;
    if (gDatabase.curRecord.Id >= 0)
        facts.currentPlace = qeRecordPosInFolder(gDatabase.curRecord.Id, gDatabase.curFolder.Id);
    // Records only: the group rows of a grouped grid are no records it lists.
    const grid::Grid* grid = mainRecordGrid();
    facts.gridRows = grid ? grid->recordRowCount() : 0;
    // The label sizes itself to its text and stands at the right of the bar: a longer count
    // grows it to the left, not past the bar's edge.
    const double right = label->Left() + label->Width();
    label->setCaption(recordCountText(facts));
    label->setLeft(right - label->Width());
    if (facts.unreadable)
        label->setForeColor(ui::rgb(255, 0, 0));
}

} // namespace korva
