// Record-id lists: decimal 32-bit ids separated by single blanks ("12 7 30"); "" is the empty
// list. The operations keep the order of the text and never sort.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

// The id a text reads as: its number (no trimming), rounded, halves to even; 0 for a text that
// is no number and for a number outside the 32-bit range.
int32_t idFromText(const QString& text);

// "" gives no ids; a text holding a blank is split at the delimiter and
// each piece read as a number, rounded (a piece that is no number, or empty, gives 0); any other
// text gives one id.
void pvParseIdList(const QString& text, std::vector<int32_t>& ids, int32_t& count, const QString& delimiter);
// Blanks in the text plus one; 0 for "".
int32_t pvCountIdList(const QString& text);
// The first count ids as decimal texts joined by the delimiter.
void pvJoinIdList(const std::vector<int32_t>& ids, QString& text, int32_t count, const QString& delimiter);
// Count texts from the first index on, joined by the delimiter.
void pvJoinTexts(const QStringList& texts, QString& text, int32_t count, const QString& delimiter, int32_t first);
// ids[order[0]], ids[order[1]], ... (count of them) joined by single blanks.
void pvJoinIdsInOrder(const std::vector<int32_t>& ids, QString& text, int32_t count, const std::vector<int32_t>& order);
// True when the id is a whole word of the list.
bool pvListHasId(const QString& list, int32_t id);
// Appends the id unless the list has it; true when it was appended.
bool pvAddIdToList(QString& list, int32_t id);
// Removes the first whole-word occurrence of the id and trims the list (always); true when one
// was removed.
bool pvRemoveIdFromList(QString& list, int32_t id);

// True when the blank-separated list holds the id as a whole word.
bool pvListHasId(const QString& list, int32_t id);
// Appends the id to the blank-separated list unless it is there; true when it was added.
bool pvAddIdToList(QString& list, int32_t id);

} // namespace korva
