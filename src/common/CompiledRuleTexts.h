// How a rule compares two texts, written once for both forms a text is tested in: QStringView for
// any text, AsciiText for plain ASCII read where it is stored (the engine's record values).
// Inline, so that a test of many records compares in place.
#pragma once

#include "common/CompiledRules.h"

#include <QLatin1StringView>
#include <QStringView>

#include <algorithm>
#include <cstdint>

namespace korva {

// An ASCII text with the operations a comparison uses. For ASCII characters QString's rules are
// plain: case pairs only "A".."Z" with "a".."z", and order is by codes, so the same characters
// decide alike in both forms.
class AsciiText {
public:
    explicit AsciiText(QLatin1StringView text) : m_text(text) {}

    qsizetype size() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    AsciiText left(qsizetype n) const { return AsciiText(m_text.left(n)); }
    AsciiText right(qsizetype n) const { return AsciiText(m_text.right(n)); }
    bool contains(AsciiText other, Qt::CaseSensitivity cs) const { return m_text.contains(other.m_text, cs); }

    int compare(AsciiText other, Qt::CaseSensitivity cs) const
    {
        const qsizetype common = std::min(size(), other.size());
        const char* a = m_text.data();
        const char* b = other.m_text.data();
        for (qsizetype i = 0; i < common; ++i) {
            const int x = cs == Qt::CaseSensitive ? uchar(a[i]) : lower(a[i]);
            const int y = cs == Qt::CaseSensitive ? uchar(b[i]) : lower(b[i]);
            if (x != y)
                return x - y;
        }
        return size() == other.size() ? 0 : size() < other.size() ? -1 : 1;
    }

private:
    static int lower(char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : uchar(c); }

    QLatin1StringView m_text;
};

namespace ruletexts {

template <class Text> bool sameIgnoringCase(Text a, Text b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

template <class Text> bool holds(int16_t plainOp, Text left, Text right)
{
    switch (plainOp) {
    case opGreater: return left.compare(right, Qt::CaseSensitive) > 0;
    case opLess: return left.compare(right, Qt::CaseSensitive) < 0;
    case opEqual: return sameIgnoringCase(left, right);
    case opContains: return !left.isEmpty() && left.contains(right, Qt::CaseInsensitive);
    case opStartsWith: return left.size() >= right.size() && sameIgnoringCase(left.left(right.size()), right);
    default: // opEndsWith
        return left.size() >= right.size() && sameIgnoringCase(left.right(right.size()), right);
    }
}

} // namespace ruletexts

// The comparison of ruleCompareValues as text, for an operator that does not compare by number.
template <class Text> bool ruleCompareTexts(int16_t op, Text left, Text right)
{
    const int16_t plain = op < 0 ? int16_t(-op) : op;
    if (plain < opGreater || plain > opEndsWith)
        return false;
    const bool hit = ruletexts::holds(plain, left, right);
    return op < 0 ? !hit : hit;
}

} // namespace korva
