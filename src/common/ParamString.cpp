#include "common/ParamString.h"

#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <utility>

namespace korva {

bool gParFound = false;
ParLegacyCache gParLegacyCache;

namespace {

constexpr QChar sep7(u'\x07');
constexpr QChar sep6(u'\x06');
const QString entryCut = QStringLiteral("\x07\x06");  // a value's closing \7 and the next entry's \6

void warnReporter(const QString& message) { qWarning("%s", qUtf8Printable(message)); }

ParErrorReporter gReporter = warnReporter;

// True when rebuilding the string from ParSplit gives it back unchanged: it starts with \7\6,
// ends with \7, and every piece between the \7\6 cuts holds a key/value \7. Then ParSet can
// change the string in place instead of splitting and joining every entry.
bool isWellFormedMarked(const QString& par)
{
    const qsizetype n = par.size();
    if (n < 4 || par.at(0) != sep7 || par.at(1) != sep6 || par.at(n - 1) != sep7)
        return false;
    const QChar* d = par.constData();
    bool pieceHasMark = false;
    for (qsizetype i = 2; i < n; ++i) {
        if (d[i] != sep7)
            continue;
        if (i == n - 1)  // the last piece's closing \7
            return pieceHasMark;
        if (d[i + 1] == sep6) {
            if (!pieceHasMark)
                return false;
            pieceHasMark = false;
            ++i;
        } else {
            pieceHasMark = true;
        }
    }
    return false;
}

// A value beginning with \6 reads in the marked form as the start of another entry.
bool refusesValue(const QString& key, const QString& value)
{
    if (!value.startsWith(sep6))
        return false;
    gReporter(QStringLiteral("12ParSet error - Chr(6) at the start of a value: ") + key + u' ' + value);
    return true;
}

QString buildMarked(const QStringList& keys, const QStringList& values, int32_t count)
{
    qsizetype size = 1;
    for (int32_t i = 0; i < count; ++i)
        size += keys.at(i).size() + values.at(i).size() + 3;
    QString out;
    out.reserve(size);
    out += sep7;
    for (int32_t i = 0; i < count; ++i) {
        out += sep6;
        out += keys.at(i);
        out += sep7;
        out += values.at(i);
        out += sep7;
    }
    return out;
}

} // namespace

void resetParamStringState()
{
    gParFound = false;
    gParLegacyCache = ParLegacyCache();
}

void setParErrorReporter(ParErrorReporter reporter) { gReporter = reporter ? reporter : warnReporter; }

QString ParGet(const QString& par, const QString& key)
{
    if (par.isEmpty()) {
        gParFound = false;
        return QString();
    }
    return par.at(0) == sep7 ? ParGetMarked(par, key) : ParGetLegacy(par, key);
}

QString ParGetMarked(const QString& par, const QString& key)
{
    gParFound = false;
    // The first place of \7 \6 key \7, found without building that pattern: this runs for
    // every property of every element drawn, so it steps from one \6 to the next and compares
    // the key only where an entry starts (a general substring search costs more than the whole
    // walk over a short string).
    const qsizetype after = key.size();
    const QChar* const first = par.constData();
    const QChar* const last = first + par.size();
    const QStringView wanted(key);
    qsizetype at = -1;
    for (const QChar* mark = std::find(first + 1, last, sep6); mark != last;
         mark = std::find(mark + 1, last, sep6)) {
        if (last - mark <= after + 1)
            return QString();
        if (mark[-1] == sep7 && mark[after + 1] == sep7 && QStringView(mark + 1, after) == wanted) {
            at = mark + 1 - first;
            break;
        }
    }
    if (at < 0)
        return QString();
    gParFound = true;
    const qsizetype start = at + after + 1;
    const qsizetype end = par.indexOf(sep7, start);
    if (end <= start)
        return QString();
    return par.mid(start, end - start);
}

QString ParGetLegacy(const QString& par, const QString& key)
{
    gParFound = false;
    if (par == gParLegacyCache.par && key == gParLegacyCache.key) {
        gParFound = gParLegacyCache.found;
        return gParLegacyCache.value;
    }

    QString answer;
    bool found = false;
    if (!key.isEmpty()) {
        // Positions below are of separators in the string counted from 1, with 0 standing for the
        // string's start; searching in \7 + string makes a hit at index h mean separator h.
        const QString text = sep7 + par;
        const QString pattern = sep7 + key + sep7;
        qsizetype hit = text.indexOf(pattern);
        qsizetype boundary = 0;  // the separator before the current key
        auto nextSeparator = [&par](qsizetype after) {
            const qsizetype i = par.indexOf(sep7, after);  // 0-based index i is separator i + 1
            return i < 0 ? qsizetype(-1) : i + 1;
        };
        while (hit >= 0) {
            if (hit == boundary) {
                const qsizetype start = boundary + key.size() + 1;  // 0-based start of the value
                const qsizetype end = par.indexOf(sep7, start);
                answer = par.mid(start, end < 0 ? -1 : end - start);
                found = true;
                break;
            }
            const qsizetype middle = nextSeparator(boundary);  // between this key and its value
            if (middle < 0)
                break;
            if (hit <= middle)  // the hit lay inside a key or a value: look further on
                hit = text.indexOf(pattern, middle + 1);
            boundary = nextSeparator(middle);
            if (boundary < 0)
                break;
            while (hit >= 0 && hit < boundary)
                hit = text.indexOf(pattern, hit + 1);
        }
    }
    gParLegacyCache = {par, key, answer, found};
    gParFound = found;
    return answer;
}

int32_t repRoundToLong(double value)
{
    return static_cast<int32_t>(roundHalfEven(mathClampLong(value)));
}

int32_t ParGetNum(const QString& par, const QString& key)
{
    const QString text = ParGet(par, key);
    if (text.isEmpty() || text == u"0")
        return 0;
    return repRoundToLong(mathSafeVal(text, false));
}

void ParSet(QString& par, const QString& key, const QString& value)
{
    if (key.contains(sep7) || value.contains(sep7)) {
        gReporter(QStringLiteral("12ParSet error - Chr(7) in string: ") + key + u' ' + value);
        return;
    }
    if (refusesValue(key, value))
        return;
    if (key.isEmpty())
        return;

    if (isWellFormedMarked(par)) {
        const QString pattern = QString(sep7) + sep6 + key + sep7;
        const qsizetype hit = par.indexOf(pattern);
        if (hit < 0) {
            par += sep6 + key + sep7 + value + sep7;
            return;
        }
        const qsizetype start = hit + pattern.size();
        const qsizetype cut = par.indexOf(entryCut, start);
        const qsizetype end = cut < 0 ? par.size() - 1 : cut;
        par.replace(start, end - start, value);
        return;
    }

    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(par, keys, values, count);
    // An entry of the older form may hold such a value; rewritten into the marked form it would
    // be read as the start of another entry, so the string stays as it is.
    for (int32_t i = 0; i < count; ++i)
        if (refusesValue(keys.at(i), values.at(i)))
            return;
    const qsizetype at = keys.indexOf(key);
    if (at >= 0 && at < count) {
        values[at] = value;
    } else {
        keys[count] = key;
        values[count] = value;
        ++count;
    }
    par = buildMarked(keys, values, count);
}

namespace {

constexpr QChar escapeMark = QChar(2);

// The escaped characters, each written as the mark and a letter.
constexpr std::pair<QChar, QChar> escapes[] = {{QChar(2), u'b'}, {QChar(6), u'f'}, {QChar(7), u'g'}};

} // namespace

void ParSetAnyText(QString& par, const QString& key, const QString& value)
{
    if (!value.contains(sep7) && !value.startsWith(sep6) && !value.startsWith(escapeMark)) {
        ParSet(par, key, value);
        return;
    }
    QString stored(escapeMark);
    stored.reserve(value.size() + 8);
    for (const QChar c : value) {
        const auto* hit = std::find_if(std::begin(escapes), std::end(escapes), [c](const auto& e) { return e.first == c; });
        if (hit == std::end(escapes)) {
            stored += c;
        } else {
            stored += escapeMark;
            stored += hit->second;
        }
    }
    ParSet(par, key, stored);
}

QString ParGetAnyText(const QString& par, const QString& key)
{
    const QString stored = ParGet(par, key);
    if (!stored.startsWith(escapeMark))
        return stored;
    QString value;
    value.reserve(stored.size());
    for (qsizetype i = 1; i < stored.size(); ++i) {
        if (stored[i] != escapeMark || i + 1 >= stored.size()) {
            value += stored[i];
            continue;
        }
        const QChar letter = stored[++i];
        const auto* hit = std::find_if(std::begin(escapes), std::end(escapes), [letter](const auto& e) { return e.second == letter; });
        value += hit == std::end(escapes) ? letter : hit->first;
    }
    return value;
}

void ParSplit(const QString& par, QStringList& keys, QStringList& values, int32_t& count)
{
    keys.clear();
    values.clear();
    count = 0;
    if (!par.isEmpty() && par.at(0) != sep7) {
        const QStringList pieces = par.split(sep7);
        count = static_cast<int32_t>(pieces.size() / 2);
        for (int32_t i = 0; i < count; ++i) {
            keys.append(pieces.at(2 * i));
            values.append(pieces.at(2 * i + 1));
        }
    } else if (!par.isEmpty()) {
        QStringList pieces = par.split(entryCut);
        pieces.removeFirst();
        if (!pieces.isEmpty() && !pieces.back().isEmpty())
            pieces.back().chop(1);
        count = static_cast<int32_t>(pieces.size());
        for (const QString& piece : pieces) {
            const qsizetype mark = piece.indexOf(sep7);
            keys.append(mark < 0 ? QString() : piece.left(mark));
            values.append(mark < 0 ? piece : piece.mid(mark + 1));
        }
    }
    keys.append(QString());
    keys.append(QString());
    values.append(QString());
    values.append(QString());
}

void ParMerge(const QString& source, QString& target)
{
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(source, keys, values, count);
    for (int32_t i = 0; i < count; ++i)
        ParSet(target, keys.at(i), values.at(i));
}

QString ParToLegacy(const QString& par)
{
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(par, keys, values, count);
    QString out;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            out += sep7;
        out += keys.at(i) + sep7 + values.at(i);
    }
    return out;
}

} // namespace korva
