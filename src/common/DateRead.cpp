/*
 * Turns a typed text into a date serial in three stages. The text is cut into tokens, the time
 * group is found and taken out of them, and what remains is read as a date, either with a month
 * name or as numbers alone. The time has to go first, because its numbers and its AM/PM word would
 * otherwise be taken for parts of the date. Each stage can refuse the whole text, and every date
 * found passes through dayNumberIfValid, so an impossible day such as 30 February never becomes a
 * serial.
 */
#include "common/DateRead.h"

#include "common/DateSerial.h"

#include <QDate>
#include <QLocale>

#include <array>
#include <vector>

namespace korva {

namespace {

// The kind decides which later step uses the token. The text of a number is kept beside its value
// because its digit count tells a year from a day: "005" and "5" have the same value but are read
// differently.
struct Token {
    enum Kind { Number, Word, Colon, DateSeparator, Space } kind;
    QString text;
    int value = 0;  // numbers only; capped so that long digit runs stay invalid
};

// Cuts the text where the kind of character changes, so "10am" gives a number and a word without a
// space between them. A single unknown character makes the whole text unreadable; an empty text
// gives an empty list, which readDateTime then refuses.
std::optional<std::vector<Token>> tokenize(const QString& text)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // Only ASCII digits count, since the value is computed from the distance to '0'; digits of
        // other scripts end in the refusing branch.
        if (c.isDigit() && c.unicode() < 128) {
            qsizetype j = i;
            int value = 0;
            while (j < text.size() && text.at(j).isDigit() && text.at(j).unicode() < 128) {
                // Capping at every step, not once at the end, keeps value * 10 within int however
                // many digits follow.
                value = std::min(value * 10 + (text.at(j).unicode() - u'0'), 1000000);
                ++j;
            }
            tokens.push_back({Token::Number, text.mid(i, j - i), value});
            i = j;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < text.size() && text.at(j).isLetter())
                ++j;
            // Lower case here lets all name comparisons below work on lower-case names without
            // caring how the user typed them.
            tokens.push_back({Token::Word, text.mid(i, j - i).toLower()});
            i = j;
        } else if (c == u':') {
            tokens.push_back({Token::Colon, QString(c)});
            ++i;
        } else if (c == u'/' || c == u'-' || c == u'.') {
            tokens.push_back({Token::DateSeparator, QString(c)});
            ++i;
        } else if (c.isSpace() || c == u',') {
            tokens.push_back({Token::Space, QString()});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

constexpr std::array<const char16_t*, 12> englishMonths = {u"january", u"february", u"march", u"april", u"may",
    u"june", u"july", u"august", u"september", u"october", u"november", u"december"};
constexpr std::array<const char16_t*, 7> englishWeekdays = {
    u"sunday", u"monday", u"tuesday", u"wednesday", u"thursday", u"friday", u"saturday"};

// A full name, or a prefix of at least three letters of it.
bool namesOrAbbreviates(const QString& word, const QString& fullName)
{
    // Three letters are enough to tell all English months apart, and all weekdays; "ma" is refused
    // because it could be March or May.
    return word == fullName || (word.size() >= 3 && fullName.startsWith(word));
}

// Gives 1..12, or 0 for a word that names no month. English names may be shortened freely; names
// of the locale must match their long, short or standalone form in full.
int monthFromWord(const QString& word, const QLocale& locale)
{
    for (int m = 1; m <= 12; ++m) {
        if (namesOrAbbreviates(word, QString::fromUtf16(englishMonths[m - 1])))
            return m;
        // A word token holds letters only, so a short name written with a period in the locale
        // must lose it before the two can be equal.
        if (word == locale.monthName(m, QLocale::LongFormat).toLower()
            || word == locale.monthName(m, QLocale::ShortFormat).toLower().remove(u'.')
            || word == locale.standaloneMonthName(m, QLocale::LongFormat).toLower())
            return m;
    }
    return 0;
}

bool isWeekdayWord(const QString& word, const QLocale& locale)
{
    for (int d = 0; d < 7; ++d) {
        if (namesOrAbbreviates(word, QString::fromUtf16(englishWeekdays[d])))
            return true;
        // Qt numbers the days from Monday 1 to Sunday 7, while the English table starts with
        // Sunday at 0.
        const int qtDay = d == 0 ? 7 : d;
        if (word == locale.dayName(qtDay, QLocale::LongFormat).toLower()
            || word == locale.dayName(qtDay, QLocale::ShortFormat).toLower().remove(u'.'))
            return true;
    }
    return false;
}

enum class Meridiem { None, Am, Pm };

Meridiem meridiemFromWord(const QString& word, const QLocale& locale)
{
    if (word == u"am" || word == u"a" || word == locale.amText().toLower())
        return Meridiem::Am;
    if (word == u"pm" || word == u"p" || word == locale.pmText().toLower())
        return Meridiem::Pm;
    return Meridiem::None;
}

bool isNumber(const std::vector<Token>& t, std::size_t i) { return i < t.size() && t[i].kind == Token::Number; }

std::size_t skipSpaces(const std::vector<Token>& t, std::size_t i)
{
    while (i < t.size() && t[i].kind == Token::Space)
        ++i;
    return i;
}

// Finds the one time group (h:mm, h:mm:ss, each optionally with AM/PM, or "h AM"), removes it
// from the tokens and answers its second of the day; -1 when the group is malformed.
std::optional<int> takeTime(std::vector<Token>& t, const QLocale& locale)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!isNumber(t, i))
            continue;
        std::size_t end = i + 1;
        std::vector<int> parts{t[i].value};
        bool partsTooLong = t[i].text.size() > 2;
        // A colon is taken only together with a number after it. The colon of "10:" therefore
        // stays in the tokens and makes readDateTime refuse the text.
        while (end + 1 < t.size() && t[end].kind == Token::Colon && isNumber(t, end + 1)) {
            parts.push_back(t[end + 1].value);
            partsTooLong = partsTooLong || t[end + 1].text.size() > 2;
            end += 2;
        }
        const std::size_t afterSpaces = skipSpaces(t, end);
        Meridiem meridiem = Meridiem::None;
        if (afterSpaces < t.size() && t[afterSpaces].kind == Token::Word)
            meridiem = meridiemFromWord(t[afterSpaces].text, locale);
        // A lone number without AM/PM belongs to the date, so the search goes on: in "5/3/2024
        // 10:30" the numbers 5, 3 and 2024 are passed over.
        if (parts.size() == 1 && meridiem == Meridiem::None)
            continue;
        if (parts.size() > 3 || partsTooLong)
            return -1;
        // The spaces before the AM/PM word and the word itself belong to the group and are removed
        // with it.
        if (meridiem != Meridiem::None)
            end = afterSpaces + 1;
        int hour = parts[0];
        const int minute = parts.size() > 1 ? parts[1] : 0;
        const int second = parts.size() > 2 ? parts[2] : 0;
        if (meridiem != Meridiem::None) {
            if (hour > 12)
                return -1;
            // Twelve o'clock is hour 0 of its half day: "12:15 am" becomes 0:15, second 900, and
            // "12:15 pm" becomes 0 + 12 hours, second 44100.
            if (hour == 12)
                hour = 0;
            if (meridiem == Meridiem::Pm)
                hour += 12;
        }
        if (hour > 23 || minute > 59 || second > 59)
            return -1;
        // Only the first group is removed. A second one leaves its colon or its AM/PM word behind,
        // and that makes the text unreadable.
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(end));
        return hour * 3600 + minute * 60 + second;
    }
    return std::nullopt;
}

// Two-digit years: 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
int fullYear(const Token& number)
{
    // The digit count decides, not the value: "05" is 2005, while "005" stays 5 and is later
    // refused as a year below 100.
    if (number.text.size() <= 2)
        return number.value < 30 ? 2000 + number.value : 1900 + number.value;
    return number.value;
}

// No day or month exceeds 31, so "45" can only be a year, while "24" stays open and is decided by
// its position.
bool yearOnly(const Token& number) { return number.text.size() >= 3 || number.value > 31; }

std::optional<int64_t> dayNumberIfValid(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        return std::nullopt;
    return dayNumberFromDate(year, month, day);
}

// Asked only for dates that leave the year out: reading the clock looks up the time zone.
int currentYear() { return QDate::currentDate().year(); }

// Reads two or three numbers without a month name; any other count, a single number included, is
// no date.
std::optional<int64_t> numericDate(const std::vector<Token>& numbers, bool dottedPair, DateOrder localeOrder)
{
    if (numbers.size() == 2) {
        // Refusing a dotted pair keeps a decimal number such as "3.14" from being read as a date.
        if (dottedPair)
            return std::nullopt;
        const Token& a = numbers[0];
        const Token& b = numbers[1];
        // A year with one other number means the first day of that month: "3/2024" is 1 March
        // 2024.
        if (yearOnly(a))
            return dayNumberIfValid(fullYear(a), b.value, 1);
        if (yearOnly(b))
            return dayNumberIfValid(fullYear(b), a.value, 1);
        const bool dayFirst = localeOrder == DateOrder::DayMonthYear;
        const int year = currentYear();
        // The locale's order is tried first, then the swapped one. With the month first, "25/12"
        // fails as month 25 and is then read as 25 December of the current year.
        if (auto d = dayNumberIfValid(year, dayFirst ? b.value : a.value, dayFirst ? a.value : b.value))
            return d;
        return dayNumberIfValid(year, dayFirst ? a.value : b.value, dayFirst ? b.value : a.value);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    const Token& a = numbers[0];
    const Token& b = numbers[1];
    const Token& c = numbers[2];
    // A leading year fixes the order as year, month, day; no other order is tried if that date is
    // invalid.
    if (yearOnly(a))
        return dayNumberIfValid(fullYear(a), b.value, c.value);
    // The locale's order leads and the others follow without repeating it, so the first valid
    // reading wins. With month-day-year, "25/12/24" fails as month 25 and the next order gives 25
    // December 2024.
    std::vector<DateOrder> orders{localeOrder};
    for (DateOrder o : {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay}) {
        if (o != localeOrder)
            orders.push_back(o);
    }
    for (DateOrder o : orders) {
        std::optional<int64_t> d;
        switch (o) {
        case DateOrder::MonthDayYear:
            d = dayNumberIfValid(fullYear(c), a.value, b.value);
            break;
        case DateOrder::DayMonthYear:
            d = dayNumberIfValid(fullYear(c), b.value, a.value);
            break;
        case DateOrder::YearMonthDay:
            d = dayNumberIfValid(fullYear(a), b.value, c.value);
            break;
        }
        if (d)
            return d;
    }
    return std::nullopt;
}

// A date with a month name: the numbers give the day and the year in text order, unless one of
// them can only be a year.
std::optional<int64_t> namedMonthDate(const std::vector<Token>& numbers, int month)
{
    // One number beside the month is a year or a day: "March 2024" is its first day, "March 5"
    // lies in the current year.
    if (numbers.size() == 1) {
        if (yearOnly(numbers[0]))
            return dayNumberIfValid(fullYear(numbers[0]), month, 1);
        return dayNumberIfValid(currentYear(), month, numbers[0].value);
    }
    if (numbers.size() != 2)
        return std::nullopt;
    // Swaps the roles for texts like "2024 March 5"; otherwise "5 March 24" is read as day 5 of
    // 2024.
    if (yearOnly(numbers[0]) && !yearOnly(numbers[1]))
        return dayNumberIfValid(fullYear(numbers[0]), month, numbers[1].value);
    return dayNumberIfValid(fullYear(numbers[1]), month, numbers[0].value);
}

} // namespace

DateOrder localeDateOrder(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return DateOrder::YearMonthDay;
    if (d >= 0 && m >= 0 && d < m)
        return DateOrder::DayMonthYear;
    // Any form that starts with neither the year nor a day before the month counts as month first.
    return DateOrder::MonthDayYear;
}

QString shortDateForm(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Without this check a form that already has "yyyy" would have each of its two "yy" pairs
    // doubled.
    if (!format.contains(u"yyyy"))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

std::optional<double> readDateTime(const QString& text, const QLocale& locale)
{
    // The form every stored date has, "yyyy-mm-dd", read directly; the general reading below
    // gives the same (a four-digit first number is always the year, then month and day).
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        int parts[3] = {0, 0, 0};
        const qsizetype starts[3] = {0, 5, 8};
        const qsizetype lengths[3] = {4, 2, 2};
        bool digits = true;
        for (int p = 0; p < 3 && digits; ++p) {
            for (qsizetype i = starts[p]; i < starts[p] + lengths[p]; ++i) {
                const char16_t c = text[i].unicode();
                // One wrong character clears the flag for good; the parts then hold meaningless
                // sums, but they are used only when all eight places were digits.
                digits = digits && c >= u'0' && c <= u'9';
                parts[p] = parts[p] * 10 + (c - u'0');
            }
        }
        if (digits) {
            const std::optional<int64_t> day = dayNumberIfValid(parts[0], parts[1], parts[2]);
            return day ? std::optional<double>(makeDateSerial(*day, 0)) : std::nullopt;
        }
    }
    auto tokens = tokenize(text);
    if (!tokens)
        return std::nullopt;
    const std::optional<int> time = takeTime(*tokens, locale);
    // A malformed time refuses the text, whereas an empty result only means that no time was
    // given.
    if (time && *time < 0)
        return std::nullopt;

    std::vector<Token> numbers;
    int month = 0;
    bool dotted = false;
    for (const Token& t : *tokens) {
        switch (t.kind) {
        case Token::Number:
            numbers.push_back(t);
            break;
        case Token::Word: {
            // The first month name sets the month; every further word must be a weekday name. The
            // weekday is not compared with the date, so a wrong one changes nothing.
            const int m = monthFromWord(t.text, locale);
            if (m > 0 && month == 0)
                month = m;
            else if (!isWeekdayWord(t.text, locale))
                return std::nullopt;
            break;
        }
        case Token::Colon:
            return std::nullopt;
        case Token::DateSeparator:
            // Separators are not checked for place or sameness; only a dot is remembered, for the
            // pair rule of numericDate.
            dotted = dotted || t.text == u".";
            break;
        case Token::Space:
            break;
        }
    }

    // With neither number nor month left, only a time can give a result; an empty text or a
    // weekday alone gives none.
    if (numbers.empty() && month == 0) {
        if (!time)
            return std::nullopt;
        return makeDateSerial(0, *time);
    }
    const std::optional<int64_t> day = month > 0 ? namedMonthDate(numbers, month) : numericDate(numbers, dotted, localeDateOrder(locale));
    if (!day)
        return std::nullopt;
    return makeDateSerial(*day, time.value_or(0));
}

bool isDateText(const QString& text) { return readDateTime(text).has_value(); }

bool glIsTime(const QString& value) { return readDateTime(value).has_value(); }

} // namespace korva
