#include "base/MessageText.h"

#include <algorithm>

namespace korva {

namespace {

// Marks beyond this many on one character add nothing readable but cost layout time.
constexpr int maxMarksPerCharacter = 4;

bool isMark(QChar::Category category)
{
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// Format characters reorder or hide text (bidirectional overrides); the joiners that shape
// scripts and emoji stay.
bool isUnshowable(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate:
        return true;
    case QChar::Other_Format:
        return code != 0x200C && code != 0x200D;
    default:
        return false;
    }
}

} // namespace

QString messageShownText(const QString& text, qsizetype maxChars)
{
    QString shown;
    shown.reserve(std::min(text.size(), maxChars + 1));
    qsizetype lines = 1;
    int marks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (shown.size() >= maxChars) {
            shown += QChar(0x2026);
            return shown;
        }
        const QChar c = text.at(i);
        // Line ends stay as given (CR LF, LF or CR); each counts as one line.
        if (c == u'\r' || c == u'\n') {
            const bool crLf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
            if (++lines > messageMaxLines) {
                shown += QChar(0x2026);
                return shown;
            }
            shown += c;
            if (crLf)
                shown += text.at(++i);
            marks = 0;
            continue;
        }
        if (c == u'\t') {
            shown += c;
            marks = 0;
            continue;
        }
        // A character beyond the basic plane is a valid surrogate pair; a lone half is not.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
            if (isUnshowable(code)) {
                shown += QChar::ReplacementCharacter;
            } else {
                shown += c;
                shown += text.at(i);
            }
            marks = 0;
            continue;
        }
        const QChar::Category category = c.category();
        if (isMark(category)) {
            if (++marks > maxMarksPerCharacter)
                continue;
        } else {
            marks = 0;
        }
        shown += isUnshowable(c.unicode()) ? QChar(QChar::ReplacementCharacter) : c;
    }
    return shown;
}

} // namespace korva
