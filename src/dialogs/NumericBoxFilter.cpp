/*
 * Cleans a text box's content in two passes while its user types. The first pass reduces the text
 * to digits, points and one sign; the second drops surplus zeros and points. The value is then
 * brought into range, and the box is rewritten only if the text differs, with the caret adjusted.
 */
#include "dialogs/NumericBoxFilter.h"

#include "common/ControlEventsFlag.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "platform/ui/TextBox.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

bool gIgnoreControlEvents = false;

namespace {

constexpr double numberLimit = 1E50;
constexpr int caretLimit = 32767;

// The texts answered at once: an empty box and a sign typed after a lone zero.
bool fixSpecialText(ui::TextBox& box)
{
    const QString text = box.Text();
    if (text.isEmpty()) {
        box.setText(QStringLiteral("0"));
        box.setSelStart(1);
        return true;
    }
    if (text == QLatin1String("0-")) {
        box.setText(QStringLiteral("-0"));
        box.setSelStart(2);
        return true;
    }
    return false;
}

} // namespace

void glFilterNumericBox(ui::TextBox& box, bool wholeNumbers, double minimum, double maximum)
{
    // Rewriting the box can raise its change event again, so the flag stays up for the whole call.
    // The rollback restores the earlier value on each return.
    const QScopedValueRollback ignoreEvents(gIgnoreControlEvents, true);
    if (fixSpecialText(box))
        return;
    const QString text = box.Text();
    int caret = box.SelStart();

    QString t;
    bool negative = false;
    int minusCount = 0;
    // The minus signs are taken out and counted: "1-2,5" becomes "12.5" with one minus, hence
    // "-12.5". Digits outside ASCII become points too.
    for (const QChar c : text) {
        if (c == u'-') {
            negative = !negative;
            ++minusCount;
        } else if (c.isDigit() && c.unicode() < 128) {
            t += c;
        } else {
            t += u'.';
        }
    }
    if (negative)
        t.prepend(u'-');
    bool changed = false;
    // A second minus cancels the first, so "-5-" becomes "5". Two characters are gone then: the
    // caret goes back once here and once more when the text is written.
    if (minusCount >= 2) {
        changed = true;
        if (!negative)
            --caret;
    }

    QString r;
    bool pointKept = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        bool keep = false;
        if (c == u'-') {
            keep = r.isEmpty();
        } else if (c == u'.') {
            keep = !wholeNumbers && !pointKept;
            pointKept = pointKept || keep;
        } else {
            // "007" becomes "7", while the zero of "0.5" stays because a point follows. A zero
            // after a minus is kept since r is no longer empty, so "-0" survives for more typing.
            const bool leadingZero =
                c == u'0' && r.isEmpty() && t.size() > 1 && (i + 1 >= t.size() || t.at(i + 1) != u'.');
            keep = !leadingZero;
        }
        if (keep)
            r += c;
        else
            changed = true;
    }

    const double value = mathSafeVal(r, true);
    if (value > numberLimit) {
        r = QString(50, u'9');
        changed = true;
    } else if (value < -numberLimit) {
        r = u'-' + QString(50, u'9');
        changed = true;
    } else if (value > maximum) {
        // With a maximum of 100, "250" turns into the text of 100.
        r = cstr(maximum);
        changed = true;
    } else if (value < minimum) {
        r = cstr(minimum);
        changed = true;
    }

    // Leaving equal text alone also preserves the selection. "1.2." with the caret at 4 becomes
    // "1.2" with the caret at 3; a comma turned into a point drops nothing, so the caret stays.
    if (r != text) {
        box.setText(r);
        box.setSelStart(std::clamp(changed ? caret - 1 : caret, 0, caretLimit));
        box.setSelLength(0);
    }
    // The passes can leave nothing: "00" loses both zeros, and this call puts a single "0" back.
    fixSpecialText(box);
}

} // namespace korva
