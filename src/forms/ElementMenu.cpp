// Stand-in: only the "sort" kind is served, with its two sort items (A to Z, Z to A), which sort
// the current folder by the column's field; the other items and kinds come with the element
// menu's own work.
#include "forms/ElementMenu.h"

#include "actions/FolderCommands.h"
#include "mainwindow/MainForm.h"
#include "store/RecordData.h"

namespace korva {

namespace {

constexpr int16_t sortAscendingItem = 4;
constexpr int16_t sortDescendingItem = 5;

} // namespace

void elsShowElementMenu(int32_t element, QWidget*, RecordData& record, const QString& kind, bool prepareOnly,
    const QString&)
{
    MainForm* main = MainForm::loaded();
    if (!main || kind != QLatin1String("sort") || element == 0 || record.FormId <= 0)
        return;
    for (int16_t item = main->mnuCombo.LBound(); item <= main->mnuCombo.UBound(); ++item)
        if (ui::Menu* entry = main->mnuCombo(item))
            entry->setVisible(item == sortAscendingItem || item == sortDescendingItem);
    if (main->mnuMrMove)
        main->mnuMrMove->setVisible(false);
    if (prepareOnly)
        return;
    main->mnuElPopup->setTag(QString());
    {
        QObject choice; // the items answer through the menu's Tag only while it is up
        for (const int16_t item : { sortAscendingItem, sortDescendingItem })
            QObject::connect(main->mnuCombo(item), &ui::Menu::Click, &choice,
                [main, item] { main->mnuElPopup->setTag(QStringLiteral("comb") + QString::number(item)); });
        main->PopupMenu(main->mnuElPopup);
    }
    const QString tag = main->mnuElPopup->Tag();
    if (tag != QLatin1String("comb4") && tag != QLatin1String("comb5"))
        return;
    QString spec = QString::number(record.FormId) + QLatin1Char(';') + QString::number(element)
        + (tag == QLatin1String("comb5") ? QStringLiteral("z") : QString());
    pvSortCurrentFolder(spec);
}

} // namespace korva
