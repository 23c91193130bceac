/*
 * Turns a number, a date serial or a text into display text as a format text directs. The three
 * entry functions deal with an empty format themselves; numbers and dates then meet in
 * formatValue, which tries a named format, then a date section, then text placeholders, and last a
 * number section. A text joins that path only when it reads as a number or, failing that, as a
 * date. Formats are cut into sections with quotes and backslashes kept, because the tests and the
 * writing functions each scan a section again.
 */
#include "common/VarFormat.h"

#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberText.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <vector>

namespace korva {

namespace {

// ---------------------------------------------------------------------------------------------
// Format texts: sections, literals and the tests that choose a number, date or text format.

// Splits at the ";" that are not inside quotes or after a backslash.
QStringList splitSections(const QString& format)
{
    // Quotes and backslashes stay in the pieces, since later scans still need them to tell
    // literals from codes. The format 0;"a;b" gives two sections, and the second keeps both its
    // quotes.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < format.size()) {
            // The escaped character is taken along here, so an escaped quote does not open a
            // quoted part and an escaped ";" does not split.
            current += c;
            current += format.at(++i);
            continue;
        } else if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // The last piece is added even when it is empty, so the list has at least one entry and
    // callers may read at(0) without a check.
    sections.append(current);
    return sections;
}

// Calls visit(position, character) for each character outside quotes and escapes.
template <typename Visit>
void forEachCode(const QString& section, Visit visit)
{
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\')
            ++i;
        else
            visit(i, c);
    }
}

// Near the end of the text mid returns fewer characters than the word has, so the comparison fails
// there and needs no length check of its own.
bool startsWithNoCase(const QString& text, qsizetype at, QStringView word)
{
    return text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Date letters make a date format unless digit placeholders make it a number format, in which
// letters are plain text ("#,### pcs").
bool isDateFormat(const QString& section)
{
    bool found = false;
    bool digits = false;
    // The whole section is scanned before deciding, because a digit placeholder may come after the
    // letters. "a/p" and "ttttt" need tests of their own, as neither holds one of the single
    // letters.
    forEachCode(section, [&](qsizetype i, QChar c) {
        const char16_t l = c.toLower().unicode();
        digits = digits || l == u'0' || l == u'#';
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'w' || l == u'q'
            || l == u'c' || startsWithNoCase(section, i, u"ttttt") || startsWithNoCase(section, i, u"am/pm")
            || startsWithNoCase(section, i, u"a/p"))
            found = true;
    });
    return found && !digits;
}

// One mark outside quotes and escapes is enough. The five marks are the same ones formatText acts
// on, so a mark added there has to be added here too.
bool isTextFormat(const QString& section)
{
    bool found = false;
    forEachCode(section, [&](qsizetype, QChar c) {
        if (c == u'@' || c == u'&' || c == u'<' || c == u'>' || c == u'!')
            found = true;
    });
    return found;
}

// A number in the user's locale, else with "." as the decimal point, else with one group
// separator anywhere in the whole part ("6,90" is 690 where "," groups, 6.9 where it is the
// decimal point); "1.5.2024" stays a date where "." groups.
std::optional<double> readNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QLocale locale;
    bool ok = false;
    double v = locale.toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok) {
        // Only the part before the decimal point is searched for the group separator. With exactly
        // one found, it is removed and the rest, from the point on, is put back unchanged before
        // the text is read again.
        const qsizetype point = t.indexOf(locale.decimalPoint());
        const QString whole = point < 0 ? t : t.left(point);
        const QString group = locale.groupSeparator();
        if (whole.count(group) == 1)
            v = locale.toDouble(QString(whole).remove(group) + t.mid(whole.size()), &ok);
    }
    // A text that reads as infinity or as not-a-number counts as no number, because the digit code
    // below needs a finite value.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// ---------------------------------------------------------------------------------------------
// Decimal digits of a double, rounded half away from zero at a decimal place, from the 15
// significant digits the platform works with.

struct Digits {
    QString integer;   // no leading zeros; "" for a zero integer part
    QString decimals;  // exactly the requested count
};

Digits roundedDigits(double value, int decimals)
{
    // Rounding the 15-digit text instead of the binary value lets 1.005 round to 1.01, although
    // the double nearest to 1.005 lies slightly below it.
    const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    int point = exponent + 1;  // digits before the decimal point
    if (value == 0.0) {
        digits = QStringLiteral("0");
        point = 1;
    }
    const int keep = point + decimals;
    // The first significant digit lies more than one place beyond the last decimal asked for, so
    // the result is zero: 0.0004 with two decimals has point -3 and keep -1. With keep at 0, as
    // for 0.005, the first digit still decides the rounding and gives 0.01.
    if (keep < 0) {
        digits = QStringLiteral("0");
        point = 1;
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= u'5';
        digits.truncate(keep);
        if (up) {
            // Carries through trailing nines. When all the kept digits are nines, or none are
            // kept, a 1 goes in front and the point moves right: 9.999 with two decimals turns 999
            // into 1000 with point 2, which is 10.00.
            int i = keep - 1;
            while (i >= 0 && digits.at(i) == u'9')
                digits[i--] = u'0';
            if (i >= 0)
                digits[i] = QChar(digits.at(i).unicode() + 1);
            else {
                digits.prepend(u'1');
                ++point;
            }
        }
    }
    // Leading zeros fill the gap between the decimal point and the first significant digit, so
    // that the cut at point below is valid: 0.05 starts as digits 5 with point -1 and becomes 005
    // with point 1.
    while (point <= 0) {
        digits.prepend(u'0');
        ++point;
    }
    // Zeros stand in for places beyond the 15 digits, both in large whole numbers and in long
    // decimal parts, so decimals has the promised length.
    while (digits.size() < point + decimals)
        digits.append(u'0');
    Digits d;
    d.integer = digits.left(point);
    // A zero integer part ends up empty, which lets "#.0" show 0.5 without a digit before the
    // point.
    while (!d.integer.isEmpty() && d.integer.front() == u'0')
        d.integer.remove(0, 1);
    d.decimals = digits.mid(point, decimals);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Number sections.

struct NumberItem {
    enum Kind { Literal, IntDigit, Point, DecDigit, Exponent, ExpDigit } kind;
    QChar code;     // '0' or '#' for digits; '+' or '-' for the exponent
    QString text;   // literals
};

struct NumberSection {
    std::vector<NumberItem> items;
    bool grouping = false;
    int scaling = 0;  // each "," before the point or the end divides by 1,000
    bool percent = false;
    bool hasPoint = false;
    bool hasDigits = false;
};

// Reads the section once from left to right. The two flags decide what a "0" or "#" means: an
// integer digit at first, a decimal after the point, an exponent digit after "E+" or "E-".
NumberSection parseNumberSection(const QString& s)
{
    NumberSection n;
    bool afterPoint = false;
    bool inExponent = false;
    // Adjacent literal characters join into one item, so the item list changes kind only where a
    // code stands between them.
    auto literal = [&](const QString& text) {
        if (!n.items.empty() && n.items.back().kind == NumberItem::Literal)
            n.items.back().text += text;
        else
            n.items.push_back({NumberItem::Literal, QChar(), text});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"') {
            // A quote that is not closed runs to the end of the section. Otherwise i stops on the
            // closing quote and the loop's own increment steps over it.
            const qsizetype end = s.indexOf(u'"', i + 1);
            literal(s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1));
            i = end < 0 ? s.size() : end;
        } else if (c == u'\\') {
            if (i + 1 < s.size())
                literal(QString(s.at(++i)));
        } else if (c == u'0' || c == u'#') {
            n.hasDigits = true;
            n.items.push_back({inExponent ? NumberItem::ExpDigit
                                   : afterPoint ? NumberItem::DecDigit
                                                : NumberItem::IntDigit,
                c, {}});
        } else if (c == u'.' && !afterPoint && !inExponent) {
            afterPoint = true;
            n.hasPoint = true;
            n.items.push_back({NumberItem::Point, c, {}});
        } else if (c == u',' && !afterPoint && !inExponent && !(i + 1 < s.size() && s.at(i + 1) == u' ')) {
            // A run of commas is judged by what follows it. Before another digit placeholder it
            // turns on grouping, provided a digit came earlier; elsewhere each comma divides by
            // 1,000. In "#,##0," the first comma groups and the last one scales, so 1234567
            // becomes 1234.567 and shows as 1,235 where "," groups.
            qsizetype j = i;
            while (j < s.size() && s.at(j) == u',')
                ++j;
            if (j < s.size() && (s.at(j) == u'0' || s.at(j) == u'#'))
                n.grouping = n.grouping || n.hasDigits;
            else if (n.hasDigits)
                n.scaling += int(j - i);
            i = j - 1;
        } else if ((c == u'E' || c == u'e') && !inExponent && i + 1 < s.size()
            && (s.at(i + 1) == u'+' || s.at(i + 1) == u'-')) {
            inExponent = true;
            n.items.push_back({NumberItem::Exponent, s.at(i + 1), QString(c)});
            ++i;
        } else {
            if (c == u'%')
                n.percent = true;
            literal(QString(c));
        }
    }
    bool hasExponent = false;
    for (const auto& item : n.items)
        hasExponent = hasExponent || item.kind == NumberItem::Exponent;
    // Exponent formats are left out, because there a missing integer placeholder means that the
    // mantissa stays below 1.
    if (n.hasPoint && !hasExponent) {
        bool anyInt = false;
        for (const auto& item : n.items)
            anyInt = anyInt || item.kind == NumberItem::IntDigit;
        if (!anyInt) {  // ".00" still shows a non-zero integer part before the point
            for (auto it = n.items.begin(); it != n.items.end(); ++it)
                if (it->kind == NumberItem::Point) {
                    n.items.insert(it, {NumberItem::IntDigit, u'#', {}});
                    // The insertion invalidates the iterator, so the loop has to end here; a
                    // section holds one Point item at most.
                    break;
                }
        }
    }
    return n;
}

// Counts from the right end: for 1234567 the remaining length is a multiple of three at index 1
// and at index 4, giving 1,234,567 with "," as the separator.
QString groupDigits(const QString& digits)
{
    const QString separator = QLocale().groupSeparator();
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

// Writes the magnitude only; the sign is up to formatNumber. The value is scaled first, then the
// slots are counted, then the digits are rounded to the number of decimal slots, and only then are
// the items written in order. Rounding before scaling would lose digits: 0.125 with "0.0%" must
// become 12.5 first.
QString formatNumberSection(double value, const NumberSection& n)
{
    double v = std::fabs(value);
    if (n.percent)
        v *= 100.0;
    for (int k = 0; k < n.scaling; ++k)
        v /= 1000.0;

    // From the first "0" on, every integer placeholder shows a digit ("000###" of 1 is 000001).
    int intSlots = 0, zeroInts = 0, decSlots = 0, expZeros = 0, expSlots = 0;
    bool hasExponent = false;
    for (const auto& item : n.items) {
        if (item.kind == NumberItem::IntDigit) {
            ++intSlots;
            if (zeroInts > 0 || item.code == u'0')
                ++zeroInts;
        } else if (item.kind == NumberItem::DecDigit)
            ++decSlots;
        else if (item.kind == NumberItem::Exponent)
            hasExponent = true;
        else if (item.kind == NumberItem::ExpDigit) {
            ++expSlots;
            expZeros += item.code == u'0';
        }
    }

    int exponent = 0;
    // Zero keeps exponent 0, as it has no logarithm. Otherwise the exponent leaves as many integer
    // digits as there are integer slots: 12345 gives 1.23E+04 with "0.00E+00" and 123.5E+2 with
    // "##0.0E+0".
    if (hasExponent && v != 0.0) {
        // Without integer placeholders (".00E+0") the mantissa is below 1.
        exponent = int(std::floor(std::log10(v))) - (intSlots - 1);
        v /= std::pow(10.0, exponent);
        // Rounding can add an integer digit the format has no slot for. 99960 with "0.00E+00"
        // gives 9.996, which rounds to 10.00, so the exponent goes up to 5 and the text is
        // 1.00E+05.
        const Digits probe = roundedDigits(v, decSlots);  // 9.999 may round to 10.00
        if (probe.integer.size() > intSlots) {
            ++exponent;
            v /= 10.0;
        }
    }
    const Digits d = roundedDigits(v, decSlots);

    QString intText = d.integer;
    // The zeros go in before the separators so that these also fall between padding zeros: 12 with
    // "0,000" becomes 0012 and then 0,012. The whole grouped text then sits in the first slot and
    // the other integer slots stay empty.
    if (n.grouping) {
        while (intText.size() < zeroInts)
            intText.prepend(u'0');
        intText = groupDigits(intText);
    }
    // Digits go into the integer slots from the right; extra digits join the leftmost slot.
    std::vector<QString> slotText(static_cast<size_t>(intSlots));
    if (n.grouping) {
        if (intSlots > 0)
            slotText[0] = intText;
    } else {
        // Without grouping each slot takes its own digit, which keeps literals between the
        // placeholders in place: with "00-00", 7 gives 00-07 and 12345 gives 123-45, where the
        // extra 1 joins the leftmost slot.
        qsizetype next = intText.size();
        int slot = intSlots;
        for (auto it = n.items.rbegin(); it != n.items.rend(); ++it) {
            if (it->kind != NumberItem::IntDigit)
                continue;
            --slot;
            if (next > 0)
                slotText[size_t(slot)] = intText.at(--next);
            else if (slot >= intSlots - zeroInts)
                slotText[size_t(slot)] = QStringLiteral("0");
        }
        if (intSlots > 0 && next > 0)
            slotText[0].prepend(intText.left(next));
    }

    // Trailing "#" decimals drop their zeros.
    QString decimals = d.decimals;
    {
        // Walks back from the last decimal placeholder and stops at the first "0" placeholder or
        // non-zero digit. With "0.0##", 1.5 has decimals 500 and keeps only the 5. The point is an
        // item of its own and stays, so 2 with "0.##" gives "2." where "." is the decimal point.
        int slot = decSlots;
        for (auto it = n.items.rbegin(); it != n.items.rend() && slot > 0; ++it) {
            if (it->kind != NumberItem::DecDigit)
                continue;
            if (it->code != u'#' || decimals.size() < slot || decimals.at(slot - 1) != u'0')
                break;
            decimals.truncate(--slot);
        }
    }

    // The zeros in the exponent set a minimum width, not a limit: 4 with "E+00" shows as 04, while
    // a three-digit exponent is written in full.
    const QString expDigits = QString::number(std::abs(exponent)).rightJustified(expZeros, u'0');
    QString out;
    int intSlot = 0, decSlot = 0;
    bool expDone = false;
    for (const auto& item : n.items) {
        switch (item.kind) {
        case NumberItem::Literal:
            out += item.text == u"%" ? QLocale().percent() : item.text;
            break;
        case NumberItem::IntDigit:
            out += slotText[size_t(intSlot++)];
            break;
        case NumberItem::Point:
            out += QLocale().decimalPoint();
            break;
        case NumberItem::DecDigit:
            // Slots whose zeros were dropped write nothing, but decSlot still moves on to stay in
            // step with the items.
            if (decSlot < decimals.size())
                out += decimals.at(decSlot);
            ++decSlot;
            break;
        case NumberItem::Exponent:
            // A negative exponent shows its minus after "E+" and "E-" alike; a plus appears only
            // after "E+".
            out += item.text;
            if (exponent < 0)
                out += u'-';
            else if (item.code == u'+')
                out += u'+';
            if (expSlots == 0) // "0.0E+": the exponent still shows
                out += expDigits;
            break;
        case NumberItem::ExpDigit:
            // The first exponent placeholder writes the whole exponent and later ones add nothing.
            if (!expDone)
                out += expDigits;
            expDone = true;
            break;
        }
    }
    return out;
}

// Adds no group separators; the "." in the text from cstr is exchanged for the locale's decimal
// point.
QString localNumberText(double value)
{
    QString text = cstr(value);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

// The sections stand for positive, negative and zero values in that order. A missing or empty
// second or third one falls back to the first.
QString formatNumber(double value, const QStringList& sections)
{
    const auto usable = [&](int k) { return k < sections.size() && !sections.at(k).isEmpty(); };
    if (value == 0.0 && usable(2))
        return formatNumberSection(0.0, parseNumberSection(sections.at(2)));
    // The negative section receives no minus of its own, as it is expected to mark the sign
    // itself: -5 with "0;(0)" gives (5).
    if (value < 0.0 && usable(1))
        return formatNumberSection(value, parseNumberSection(sections.at(1)));
    const QString text = formatNumberSection(value, parseNumberSection(sections.at(0)));
    // With the first section the minus goes in front of everything, literals included, so -5 with
    // "$0" gives -$5.
    return value < 0.0 ? u'-' + text : text;
}

// ---------------------------------------------------------------------------------------------
// Dates and times.

QDate qdateOf(double serial)
{
    const DateParts p = dateParts(serial);
    return QDate(p.year, p.month, p.day);
}

QTime qtimeOf(double serial)
{
    const DateParts p = dateParts(serial);
    return QTime(p.hour, p.minute, p.second);
}

// Uses the locale's short time pattern and puts seconds after its last "mm" when it has none:
// "h:mm AP" becomes "h:mm:ss AP". A pattern without "mm" is left as it is.
QString longTimeFormat()
{
    QString f = QLocale().timeFormat(QLocale::ShortFormat);
    if (!f.contains(u's')) {
        const qsizetype m = f.lastIndexOf(u"mm");
        if (m >= 0)
            f.insert(m + 2, QStringLiteral(":ss"));
    }
    return f;
}

QString shortDateText(double serial) { return QLocale().toString(qdateOf(serial), shortDateForm()); }
QString longDateText(double serial) { return QLocale().toString(qdateOf(serial), QLocale::LongFormat); }
QString longTimeText(double serial) { return QLocale().toString(qtimeOf(serial), longTimeFormat()); }

// Leaves out the part that says nothing: the time when the second count is 0, the date when the
// day is 0. When both are 0 the time is written, so the result is not empty.
QString generalDateText(double serial)
{
    const DayAndSecond ds = splitDateSerial(serial);
    if (ds.day != 0 && ds.second == 0)
        return shortDateText(serial);
    if (ds.day == 0)
        return longTimeText(serial);
    return shortDateText(serial) + u' ' + longTimeText(serial);
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Walks the section by runs of the same letter, ignoring case. Each case writes its text and sets
// run to the number of characters it used up, so the rest of a longer run is read as a new code.
QString formatDateSection(double serial, const QString& s, WeekRules weeks)
{
    const DateParts p = dateParts(serial);
    const QLocale locale;

    // 12-hour clock when the section holds an AM/PM marker.
    bool twelveHour = false;
    // The marker usually follows the hour, so the section has to be searched before any hour is
    // written.
    forEachCode(s, [&](qsizetype i, QChar) {
        if (startsWithNoCase(s, i, u"am/pm") || startsWithNoCase(s, i, u"a/p") || startsWithNoCase(s, i, u"ampm"))
            twelveHour = true;
    });
    const bool pm = p.hour >= 12;
    // On the 12-hour clock, hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;

    QString out;
    // Tells whether an "m" means minutes. Blanks, colons, quoted or escaped text and AM/PM markers
    // leave it set, while other plain characters and other codes clear it. In "hh:mm" the "mm" is
    // therefore the minutes, in "hh-mm" the month.
    bool lastWasHour = false;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        const char16_t l = c.toLower().unicode();
        qsizetype run = 1;
        while (i + run < s.size() && s.at(i + run).toLower() == c.toLower())
            ++run;
        if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            out += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < s.size())
                out += s.at(i + 1);
            i += 2;
            continue;
        }
        // The marker has to be tested before the single letters, or its "m" would be taken for a
        // month or minutes. The output copies the format's own spelling, so "am/pm" writes pm and
        // "AM/PM" writes PM.
        if (startsWithNoCase(s, i, u"am/pm")) {
            const QString marker = s.mid(i, 5);
            out += pm ? marker.mid(3, 2) : marker.left(2);
            i += 5;
            continue;
        }
        if (startsWithNoCase(s, i, u"a/p")) {
            const QString marker = s.mid(i, 3);
            out += pm ? marker.at(2) : marker.at(0);
            i += 3;
            continue;
        }
        // This marker alone takes its text from the locale.
        if (startsWithNoCase(s, i, u"ampm")) {
            out += pm ? locale.pmText() : locale.amText();
            i += 4;
            continue;
        }
        bool hourToken = false;
        switch (l) {
        case u'd':
            if (run == 1)
                out += QString::number(p.day);
            else if (run == 2)
                out += twoDigits(p.day);
            else if (run == 3)
                out += locale.dayName(qdateOf(serial).dayOfWeek(), QLocale::ShortFormat);
            else if (run == 4)
                out += locale.dayName(qdateOf(serial).dayOfWeek(), QLocale::LongFormat);
            else if (run == 5)
                out += shortDateText(serial);
            else
                out += longDateText(serial);
            // Six letters are the longest date code; a seventh "d" starts a new day code.
            run = std::min<qsizetype>(run, 6);
            break;
        case u'w':
            run = std::min<qsizetype>(run, 2);
            // One "w" is the weekday number, two are the week of the year; the week rules passed
            // in matter only here.
            out += QString::number(run == 1 ? dateWeekday(serial, weeks.firstDayOfWeek)
                                            : datePart(DateInterval::Week, serial, weeks.firstDayOfWeek,
                                                  weeks.firstWeekOfYear));
            break;
        case u'm':
            // Minutes only right after an hour ("h:m"); elsewhere, before seconds too, the month.
            if (run <= 2 && lastWasHour)
                out += run == 1 ? QString::number(p.minute) : twoDigits(p.minute);
            else if (run == 1)
                out += QString::number(p.month);
            else if (run == 2)
                out += twoDigits(p.month);
            else if (run == 3)
                out += locale.monthName(p.month, QLocale::ShortFormat);
            else
                out += locale.monthName(p.month, QLocale::LongFormat);
            break;
        case u'n':
            run = std::min<qsizetype>(run, 2);
            out += run == 1 ? QString::number(p.minute) : twoDigits(p.minute);
            break;
        case u'q':
            run = 1;
            // Whole-number division maps months 1 to 3 to quarter 1, and so on: for May, (5 - 1) /
            // 3 is 1, plus 1 gives 2.
            out += QString::number((p.month - 1) / 3 + 1);
            break;
        case u'y':
            if (run == 3)
                run = 2; // "yyy" is "yy" then "y"
            // A single "y" is the day of the year. Two give the year's last two digits, and four
            // or more the year padded to four digits, with a fifth "y" starting a new code.
            if (run == 1)
                out += QString::number(datePart(DateInterval::DayOfYear, serial));
            else if (run == 2)
                out += twoDigits(p.year % 100);
            else
                out += QString::number(p.year).rightJustified(4, u'0');
            run = run >= 3 ? std::min<qsizetype>(run, 4) : run;
            break;
        case u'h':
            run = std::min<qsizetype>(run, 2);
            out += run == 1 ? QString::number(hour) : twoDigits(hour);
            hourToken = true;
            break;
        case u's':
            run = std::min<qsizetype>(run, 2);
            out += run == 1 ? QString::number(p.second) : twoDigits(p.second);
            break;
        case u'c':
            run = 1;
            out += generalDateText(serial);
            break;
        case u't':
            // Only five in a row form the time code; a shorter run is copied as plain text.
            if (run >= 5) {
                run = 5;
                out += longTimeText(serial);
            } else
                out += s.mid(i, run);
            break;
        case u'/':
            run = 1;
            // The slash becomes "." where the locale's short date pattern contains one, and stays
            // "/" elsewhere.
            out += locale.dateFormat(QLocale::ShortFormat).contains(u'.') ? QStringLiteral(".") : QStringLiteral("/");
            break;
        default:
            run = 1;
            out += c;
            if (!c.isSpace() && c != u':')
                lastWasHour = false;
            i += run;
            // Skips the assignment below the switch, which would clear lastWasHour even after a
            // blank or a colon.
            continue;
        }
        lastWasHour = hourToken;
        i += run;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Texts.

QString formatText(const QString& value, const QStringList& sections)
{
    // Only an empty value uses the second section, and only when there is one.
    const QString s = value.isEmpty() && sections.size() > 1 ? sections.at(1) : sections.at(0);
    enum class Case { Keep, Lower, Upper } letterCase = Case::Keep;
    bool leftToRight = false;
    int slots = 0;
    // Case, direction and slot count are gathered first because they apply to the whole section,
    // wherever the marks stand in it.
    forEachCode(s, [&](qsizetype, QChar c) {
        if ((c == u'<' || c == u'>') && letterCase == Case::Keep) // the first case mark counts
            letterCase = c == u'<' ? Case::Lower : Case::Upper;
        else if (c == u'!')
            leftToRight = true;
        else if (c == u'@' || c == u'&')
            ++slots;
    });
    QString v = letterCase == Case::Lower ? value.toLower() : letterCase == Case::Upper ? value.toUpper() : value;

    // Placeholders take one character each from the left. A shorter text leaves the first ones
    // empty (the last ones with "!"); the excess of a longer text goes at the end.
    std::vector<QString> slotText(static_cast<size_t>(slots));
    const qsizetype len = v.size();
    // Number of leading slots left empty. For "ab" in "@@@@" it is 2, which gives two blanks and
    // then ab; with "!" it is 0 and the blanks follow.
    const qsizetype empty = leftToRight ? 0 : std::max<qsizetype>(0, slots - len);
    for (int k = 0; k < slots; ++k) {
        const qsizetype at = k - empty;
        slotText[size_t(k)] = at >= 0 && at < len ? QString(v.at(at)) : QString();
    }
    // Text beyond the slots is appended after the literals: "abcd" with "@-@" gives a-bcd.
    const QString excess = slots > 0 && len > slots ? v.mid(slots) : QString();

    QString out;
    int slot = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            out += c;
        } else if (c == u'\\') {
            if (i + 1 < s.size())
                out += s.at(++i);
        } else if (c == u'@' || c == u'&') {
            // An empty slot writes a blank for "@" and nothing for "&".
            const QString& t = slotText[size_t(slot++)];
            out += t.isEmpty() && c == u'@' ? QStringLiteral(" ") : t;
        } else if (c != u'<' && c != u'>' && c != u'!') {
            out += c;
        }
    }
    // A section of case marks only shows the value; one of literals only shows them.
    return slots == 0 && out.isEmpty() ? v : out + excess;
}

// ---------------------------------------------------------------------------------------------
// Named formats.

enum class Named { None, GeneralNumber, Currency, Fixed, Standard, Percent, Scientific, YesNo, TrueFalse, OnOff,
    // The order matters: formatValue treats each kind after GeneralDate as one that needs a valid
    // date serial.
    GeneralDate, LongDate, MediumDate, ShortDate, LongTime, MediumTime, ShortTime };

Named namedFormat(const QString& format)
{
    static const struct {
        const char16_t* name;
        Named kind;
    } names[] = {{u"general number", Named::GeneralNumber}, {u"currency", Named::Currency}, {u"fixed", Named::Fixed},
        {u"standard", Named::Standard}, {u"percent", Named::Percent}, {u"scientific", Named::Scientific},
        {u"yes/no", Named::YesNo}, {u"true/false", Named::TrueFalse}, {u"on/off", Named::OnOff},
        {u"general date", Named::GeneralDate}, {u"long date", Named::LongDate}, {u"medium date", Named::MediumDate},
        {u"short date", Named::ShortDate}, {u"long time", Named::LongTime}, {u"medium time", Named::MediumTime},
        {u"short time", Named::ShortTime}};
    // The format is trimmed and lower-cased before the comparison, so names in the table must be
    // written in lower case.
    const QString key = format.trimmed().toLower();
    for (const auto& n : names)
        if (key == QStringView(n.name))
            return n.kind;
    return Named::None;
}

// Most numeric kinds are number formats with a fixed section, so they follow the sign and rounding
// rules of formatNumber: 0.125 as Percent gives 12.50% where "." is the decimal point. isDate
// matters for GeneralDate alone.
QString formatNamed(Named kind, double value, bool isDate, WeekRules weeks)
{
    switch (kind) {
    case Named::GeneralNumber:
        return localNumberText(value);
    case Named::Currency:
        return QLocale().toCurrencyString(value, QString(), 2);
    case Named::Fixed:
        return formatNumber(value, {QStringLiteral("0.00")});
    case Named::Standard:
        return formatNumber(value, {QStringLiteral("#,##0.00")});
    case Named::Percent:
        return formatNumber(value, {QStringLiteral("0.00%")});
    case Named::Scientific:
        return formatNumber(value, {QStringLiteral("0.00E+00")});
    case Named::YesNo:
        return value != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No");
    case Named::TrueFalse:
        return value != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    case Named::OnOff:
        return value != 0.0 ? QStringLiteral("On") : QStringLiteral("Off");
    case Named::GeneralDate:
        return isDate ? generalDateText(value) : localNumberText(value);
    case Named::LongDate:
        return longDateText(value);
    case Named::MediumDate:
        return formatDateSection(value, QStringLiteral("dd-mmm-yy"), weeks);
    case Named::ShortDate:
        return shortDateText(value);
    case Named::LongTime:
        return longTimeText(value);
    case Named::MediumTime:
        return formatDateSection(value, QStringLiteral("hh:mm AMPM"), weeks);
    case Named::ShortTime:
        return formatDateSection(value, QStringLiteral("hh:mm"), weeks);
    case Named::None:
        break;
    }
    return {};
}

bool inDateRange(double serial) { return serial >= dateSerialMin && serial <= dateSerialMax; }

QString formatValue(double value, bool isDate, const QString& format, WeekRules weeks)
{
    // Names come first because several hold date letters, such as the "d" in "Fixed", and would
    // otherwise pass as date formats.
    if (const Named kind = namedFormat(format); kind != Named::None) {
        // A value outside the serial range cannot be shown as a date or time, so it is written as
        // a plain number.
        if (kind > Named::GeneralDate && !inDateRange(value))
            return localNumberText(value);
        return formatNamed(kind, value, isDate, weeks);
    }
    const QStringList sections = splitSections(format);
    // The first section alone decides the kind of format. A date format with a value out of range
    // goes on to the tests below.
    if (isDateFormat(sections.at(0)) && inDateRange(value))
        return formatDateSection(value, sections.at(0), weeks);
    if (isTextFormat(sections.at(0)))
        return formatText(isDate ? generalDateText(value) : localNumberText(value), sections);
    return formatNumber(value, sections);
}

} // namespace

QString varFormatNumber(double value, const QString& format, WeekRules weeks)
{
    if (format.isEmpty())
        return localNumberText(value);
    return formatValue(value, false, format, weeks);
}

QString varFormatDate(double serial, const QString& format, WeekRules weeks)
{
    if (format.isEmpty())
        return generalDateText(serial);
    return formatValue(serial, true, format, weeks);
}

// The number is tried before the date, so a text that could be read as both is formatted as a
// number.
QString varFormat(const QString& value, const QString& format, WeekRules weeks)
{
    if (format.isEmpty())
        return value;
    if (const auto number = readNumber(value))
        return varFormatNumber(*number, format, weeks);
    if (const auto serial = readDateTime(value))
        return varFormatDate(*serial, format, weeks);
    // The value is neither number nor date. Named formats hold none of the text marks, so under
    // "Fixed", for example, it comes back unchanged.
    const QStringList sections = splitSections(format);
    return isTextFormat(sections.at(0)) ? formatText(value, sections) : value;
}

} // namespace korva
