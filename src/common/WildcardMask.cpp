/*
 * Tests a text against a mask by cutting the mask into runs and backtracking over them.
 * glMatchMask settles the equal, blank and empty cases itself, then hands the segments from
 * cutMask to a Matcher. There match and compute call each other: compute tries one segment at one
 * text position, and match remembers the pairs that failed. The matcher indexes the segment list
 * unchecked, so that list must not be empty.
 */
#include "common/WildcardMask.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace korva {

namespace {

constexpr int maxSegments = 129;
constexpr qsizetype starMaximum = 32000;  // what one "*" may cover at most

struct Segment {
    bool wildcard = false;
    QString literal;
    qsizetype minimum = 0;
    qsizetype maximum = 0;
};

bool isWildcardChar(QChar c) { return c == u'*' || c == u'?'; }

// Joins neighbouring characters of one kind, so literal and wildcard segments strictly alternate,
// which compute relies on. "ab?*c" gives literal "ab", a wildcard of 1 to 32,000 characters and
// literal "c".
std::vector<Segment> cutMask(const QString& mask)
{
    std::vector<Segment> segments;
    qsizetype i = 0;
    while (i < mask.size()) {
        Segment s;
        s.wildcard = isWildcardChar(mask.at(i));
        qsizetype j = i;
        bool star = false;
        while (j < mask.size() && isWildcardChar(mask.at(j)) == s.wildcard) {
            if (mask.at(j) == u'?')
                ++s.minimum;
            star = star || mask.at(j) == u'*';
            ++j;
        }
        if (s.wildcard)
            s.maximum = star ? starMaximum : s.minimum;
        else
            s.literal = mask.mid(i, j - i);
        segments.push_back(s);
        i = j;
    }
    return segments;
}

// Matches the text from position p (0-based) against the segments from s on. A (p, s) pair that
// failed once is not tried again, so masks with many stars stay polynomial; the answers are those
// of the plain backtracking search.
class Matcher {
public:
    Matcher(const QString& text, const std::vector<Segment>& segments)
        : m_text(text)
        , m_segments(segments)
    {
    }

    bool match(qsizetype p, std::size_t s)
    {
        // s is below the segment count, so each pair has its own key: with 3 segments, (2, 1)
        // gives 7 and (2, 2) gives 8.
        const uint64_t key = static_cast<uint64_t>(p) * m_segments.size() + s;
        if (m_failed.count(key) != 0)
            return false;
        if (compute(p, s))
            return true;
        m_failed.insert(key);
        return false;
    }

private:
    bool compute(qsizetype p, std::size_t s)
    {
        const Segment& seg = m_segments[s];
        const bool last = s + 1 == m_segments.size();
        const qsizetype n = m_text.size();
        if (!seg.wildcard) {
            if (!QStringView(m_text).mid(p).startsWith(seg.literal))
                return false;
            const qsizetype end = p + seg.literal.size();
            return last ? end == n : match(end, s + 1);
        }
        if (last) {
            const qsizetype remaining = n - p;
            return remaining >= seg.minimum && remaining <= seg.maximum;
        }
        // The places where the following literal occurs are the possible ends of this run. They
        // come in ascending order, so the first one too far away ends the search.
        const QString& next = m_segments[s + 1].literal;
        for (qsizetype q = m_text.indexOf(next, p + seg.minimum); q >= 0; q = m_text.indexOf(next, q + 1)) {
            if (q - p > seg.maximum)
                return false;
            if (match(q, s + 1))
                return true;
        }
        return false;
    }

    const QString& m_text;
    const std::vector<Segment>& m_segments;
    std::unordered_set<uint64_t> m_failed;
};

} // namespace

bool glMatchMask(const QString& text, const QString& mask, bool blankMatchesAll)
{
    // Comes before the limit on runs, so a mask equal to the text matches however many runs it
    // has.
    if (text == mask)
        return true;
    if (blankMatchesAll && std::all_of(mask.begin(), mask.end(), [](QChar c) { return c == u' '; }))
        return true;
    // The text is not empty here, and an empty mask would give the matcher no segment to start
    // from.
    if (mask.isEmpty())
        return false;
    const std::vector<Segment> segments = cutMask(mask);
    if (segments.size() > maxSegments)
        return false;
    if (text.isEmpty())
        return segments.size() == 1 && segments[0].wildcard && segments[0].minimum == 0;
    return Matcher(text, segments).match(0, 0);
}

} // namespace korva
