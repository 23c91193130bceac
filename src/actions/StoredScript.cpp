/*
 * Converts scripts between their stored text and a vector of ScriptLine, and finds the block
 * structure in that vector. pvParseScript and pvBuildScript are the two directions; the nesting
 * and block-end functions both classify lines through pvGetLineBlockRole, so a new block kind has
 * to be entered there.
 */
#include "actions/StoredScript.h"

#include "base/TextCodec.h"
#include "common/SafeVal.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {
constexpr QChar lineMark(5);
} // namespace

bool pvParseScript(const QString& text, std::vector<ScriptLine>& lines)
{
    lines.clear();
    const QStringList fields = text.split(lineMark);
    if (fields.size() < 3)
        return false;
    const double version = mathSafeVal(fields.at(0), false);
    const qsizetype perLine = version == 1 ? 2 : version == 2 ? 3 : 0;
    if (perLine == 0)
        return false;
    // Whole division drops an incomplete last line: version 2 with 6 fields gives (6 - 1) / 3 = 1
    // line and ignores the last two fields.
    const qsizetype count = (fields.size() - 1) / perLine;
    lines.reserve(size_t(count));
    for (qsizetype j = 0; j < count; ++j) {
        const qsizetype at = 1 + j * perLine;
        ScriptLine line;
        const double kind = std::round(mathSafeVal(fields.at(at), false));
        // The range is checked before the cast; a kind that does not fit, or NaN, becomes 0, a
        // line that does nothing.
        line.Tip = std::fabs(kind) <= INT16_MAX ? int16_t(kind) : int16_t(0);
        line.Text = txDecodeString(fields.at(at + 1));
        if (perLine == 3)
            line.Params = txDecodeString(fields.at(at + 2));
        lines.push_back(std::move(line));
    }
    return true;
}

QString pvBuildScript(int32_t count, const std::vector<ScriptLine>& lines)
{
    QString text = QStringLiteral("2");
    // A negative count is taken as 0. The result is then just "2", which pvParseScript rejects for
    // having fewer than three fields.
    const auto n = std::min<size_t>(size_t(std::max(count, 0)), lines.size());
    for (size_t i = 0; i < n; ++i) {
        const ScriptLine& line = lines[i];
        text += lineMark + QString::number(line.Tip) + lineMark + txEncodeString(line.Text) + lineMark
            + txEncodeString(line.Params);
    }
    return text;
}

int pvGetLineBlockRole(const ScriptLine& line)
{
    switch (line.Tip) {
    case ScriptLineKind::If:
    case ScriptLineKind::Ask:
    case ScriptLineKind::CycleBegin:
        return BlockRole::Opener;
    case ScriptLineKind::EndIf:
    case ScriptLineKind::CycleEnd:
        return BlockRole::Closer;
    case ScriptLineKind::Else:
    case ScriptLineKind::ElseIf:
        return BlockRole::Middle;
    default:
        return BlockRole::None;
    }
}

// An opener at the index is not counted but a closer there is, which puts both ends of a block on
// one level: if, action, end if give 0, 1, 0. Surplus closers make the level negative.
int32_t pvGetLineNestLevel(const std::vector<ScriptLine>& lines, int32_t index)
{
    int32_t level = 0;
    const auto last = std::min<int64_t>(index, int64_t(lines.size()) - 1);
    for (int64_t i = 0; i <= last; ++i) {
        const int role = pvGetLineBlockRole(lines[size_t(i)]);
        if (role == BlockRole::Opener && i < index)
            ++level;
        else if (role == BlockRole::Closer)
            --level;
    }
    return level;
}

int32_t pvFindBlockEnd(const std::vector<ScriptLine>& lines, int32_t count, int32_t index, bool stopAtMiddle)
{
    // Starts inside the block of the line at the index, whose own role is not looked at.
    int depth = 1;
    const auto end = std::min<int64_t>(count, int64_t(lines.size()));
    for (int64_t i = int64_t(index) + 1; i < end; ++i) {
        const int role = pvGetLineBlockRole(lines[size_t(i)]);
        if (role == BlockRole::Opener)
            ++depth;
        else if (role == BlockRole::Closer)
            --depth;
        // Depth 1 excludes the middle lines of inner blocks. For if, if, else, end if, else, end
        // if and index 0 the result is 4, or 5 without stopAtMiddle.
        if (stopAtMiddle && depth == 1 && role == BlockRole::Middle)
            return int32_t(i);
        if (depth == 0)
            return int32_t(i);
    }
    return -1;
}

} // namespace korva
