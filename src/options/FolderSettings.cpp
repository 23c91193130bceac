/*
 * Turns stored choices into list entries, passing unusable values to the caller's damaged list,
 * and derives a folder's content type from its page text alone.
 */
#include "options/FolderSettings.h"

#include "common/ParamString.h"

namespace korva {

std::optional<int> storedChoice(const QString& params, const QString& key, int count, QStringList& damaged)
{
    const QString stored = ParGet(params, key);
    if (stored.isEmpty())
        return 0;
    bool whole = false;
    const int choice = stored.toInt(&whole);
    // With count 6, "5" is accepted, while "6", "-1" and "2x" end up in damaged.
    if (whole && choice >= 0 && choice < count)
        return choice;
    damaged << QStringLiteral("%1 = \"%2\"").arg(key, stored);
    return std::nullopt;
}

QString derivedContentType(const QString& htmlText)
{
    return QString::number(htmlText.isEmpty() ? folderContentRecords : folderContentHtml);
}

} // namespace korva
