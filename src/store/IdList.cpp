/*
 * Converts between id lists kept as text and vectors of numbers, and edits such lists directly in
 * the text. Membership, adding and removing share one whole-word test that puts blanks around both
 * list and id, so they rely on single blanks as separators.
 */
#include "store/IdList.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// The outer blanks let the first and last id match like the others, and keep 2 from being found
// inside 12.
QString wrapped(const QString& text) { return u' ' + text + u' '; }

} // namespace

int32_t idFromText(const QString& text)
{
    const double v = mathSafeVal(text, false);
    // The range is tested before rounding, so 2147483647.4 still fits while an infinite or larger
    // number never reaches the conversion.
    return std::isfinite(v) && std::fabs(v) < 2147483647.5 ? repRoundToLong(v) : 0;
}

void pvParseIdList(const QString& text, std::vector<int32_t>& ids, int32_t& count, const QString& delimiter)
{
    ids.clear();
    if (text.isEmpty()) {
        count = 0;
        return;
    }
    // Whether to split depends on a blank, whatever the delimiter; callers pass the blank.
    const QStringList pieces = text.contains(u' ') && !delimiter.isEmpty() ? text.split(delimiter) : QStringList {text};
    ids.reserve(size_t(pieces.size()));
    for (const QString& piece : pieces)
        ids.push_back(idFromText(piece));
    count = int32_t(ids.size());
}

// Agrees with pvParseIdList for a blank delimiter, also on doubled blanks: "12  7" counts as 3 and
// parses to 12, 0, 7.
int32_t pvCountIdList(const QString& text) { return text.isEmpty() ? 0 : int32_t(text.count(u' ')) + 1; }

void pvJoinIdList(const std::vector<int32_t>& ids, QString& text, int32_t count, const QString& delimiter)
{
    text.clear();
    // A negative count gives an empty text, and one beyond the vector stops at its end.
    const auto n = std::min<size_t>(size_t(std::max(count, 0)), ids.size());
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += delimiter;
        text += QString::number(ids[i]);
    }
}

void pvJoinTexts(const QStringList& texts, QString& text, int32_t count, const QString& delimiter, int32_t first)
{
    text.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            text += delimiter;
        // An index outside the list yields an empty text but keeps its delimiter: "a", "b" from
        // index 1 with count 3 and ";" gives "b;;".
        text += texts.value(first + i);
    }
}

void pvJoinIdsInOrder(const std::vector<int32_t>& ids, QString& text, int32_t count, const std::vector<int32_t>& order)
{
    text.clear();
    const auto n = std::min<size_t>(size_t(std::max(count, 0)), order.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t at = order[i];
        if (at < 0 || size_t(at) >= ids.size())
            continue;
        // Tests the text rather than i, because positions outside ids are skipped: ids 12, 7, 30
        // in the order 9, 2, 0 give "30 12" without a leading blank.
        if (!text.isEmpty())
            text += u' ';
        text += QString::number(ids[size_t(at)]);
    }
}

bool pvListHasId(const QString& list, int32_t id) { return wrapped(list).contains(wrapped(QString::number(id))); }

bool pvAddIdToList(QString& list, int32_t id)
{
    if (pvListHasId(list, id))
        return false;
    if (!list.isEmpty())
        list += u' ';
    list += QString::number(id);
    return true;
}

bool pvRemoveIdFromList(QString& list, int32_t id)
{
    QString text = wrapped(list);
    const QString word = wrapped(QString::number(id));
    const qsizetype at = text.indexOf(word);
    // The match includes the blanks on both sides, so one is put back to keep the neighbours
    // apart: removing 7 from " 12 7 30 " leaves " 12 30 ".
    if (at >= 0)
        text.replace(at, word.size(), QStringLiteral(" "));
    list = text.trimmed();
    return at >= 0;
}

} // namespace korva
