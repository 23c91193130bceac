#include "actions/ParValueEdit.h"

#include "common/SafeVal.h"
#include "shell/FolderPicker.h"

#include <cmath>

namespace korva {

namespace {

// The folder of a record-set text of a folder ("9 F id"); 0 for another text.
int32_t recordSetFolder(const QString& value)
{
    const qsizetype at = value.indexOf(QStringLiteral(" F "));
    if (!value.startsWith(u'9') || at < 0)
        return 0;
    return int32_t(std::lround(mathSafeVal(value.mid(at + 3), false)));
}

} // namespace

// Stand-in: the list of record-set kinds and the value dialogs of the other kinds are not built
// yet. Until they are, a record set (kinds 120, 125, 126) is chosen as the records of a folder
// in the folder chooser, and every other kind answers its old value, as a cancelled dialog does.
QString pvEditParValue(int16_t kind, const QString& value, QString&, QString&, QString& label)
{
    if (kind != 120 && kind != 125 && kind != 126)
        return value;
    bool acceptAny = false;
    const int32_t current = recordSetFolder(value);
    const int32_t folderId = suPickFolder(current, label, acceptAny, false, true, QString());
    if (folderId <= 0 || folderId == current)
        return value;
    return QStringLiteral("9 F ") + QString::number(folderId);
}

} // namespace korva
