// Opening the find and timers windows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace korva {

// What the find window is given each time it opens.
struct FindWindowSetup {
    bool replaceAllowed = false; // the replace box shows; without it the box is also cleared
    int32_t folderId = 0;        // the folder searched: its button's Tag
    QString folderPath;          // the folder button's caption
    std::optional<QString> searchText; // nothing keeps the text of the last search
    QStringList formNames;       // the record-type box: "all record types", then each shown type
    QList<int32_t> formIds;      // each entry's item data: 0 for all, else the form id
    int selectedForm = 0;        // the entry chosen at the start
};

// The set-up of the find window for the folder and the search text ("[skip]" keeps the last
// one): a folder id that names no folder searches the main folder; the record-type box starts
// on "all record types" when more than one type is shown, else on the one type.
FindWindowSetup findWindowSetup(int32_t folderId, const QString& text);
// The caption of the find window's folder button: the folder's path, and for the main folder,
// which the folder tree shows as no folder of its own, the whole database.
QString findFolderCaption(int32_t folderId);

// The find window: set up, laid out and shown modeless, owned by the main window; shown again
// with the new set-up when it is open already. Tests put their own in; nullptr goes back to
// the find window.
void setFindWindow(std::function<void(const FindWindowSetup& setup)> show);

// Opens the find window for the folder and the search text ("[skip]" keeps the last one).
void suShowFindDialog(int32_t folderId, const QString& text);
// Opens the timer editor modally; the main window's status labels are updated afterwards.
void suShowTimersDialog();

} // namespace korva
