#include "actions/ParValueEdit.h"

#include "shell/FolderPicker.h"

#include <algorithm>
#include <iterator>

namespace korva {

namespace {

// The record-set kinds offering the records of a folder.
constexpr int16_t recordSetKinds[] = { 120, 125, 126 };
constexpr int32_t folderRecordsKind = 9;

} // namespace

QString pvEditParValue(int16_t kind, const QString& value, QString& extra, QString& previous, QString& label)
{
    // Stand-in: only the record sets have an editor yet, and it offers the records of a folder
    // (chosen in the folder picker) alone; every other kind keeps its value.
    Q_UNUSED(extra);
    Q_UNUSED(previous);
    if (std::find(std::begin(recordSetKinds), std::end(recordSetKinds), kind) == std::end(recordSetKinds))
        return value;
    bool acceptAny = false;
    const int32_t folderId = suPickFolder(0, label, acceptAny, false, true, QString());
    if (folderId <= 0)
        return value;
    return QString::number(folderRecordsKind) + QStringLiteral(" F ") + QString::number(folderId);
}

} // namespace korva
