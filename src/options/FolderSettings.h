// Reading the stored settings that the settings pages offer as lists of choices: a folder's, and
// the database's view settings.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korva {

// The folder's content types, by position in the hidden content list.
inline constexpr int folderContentRecords = 0;
inline constexpr int folderContentHtml = 1;
inline constexpr int folderContentQuery = 2;
inline constexpr int folderContentCalendar = 3;
inline constexpr int folderContentTypes = 6; // 4 a chart, 5 accepted and shown as nothing

// The entry a setting stores for a list of count entries: 0 when absent or empty; nothing, with
// the key added to damaged, when it holds anything but a whole number from 0 to count - 1.
std::optional<int> storedChoice(const QString& params, const QString& key, int count, QStringList& damaged);

// The content type a folder without one gets: an HTML page when it has a page text, else records.
QString derivedContentType(const QString& htmlText);

} // namespace korva
