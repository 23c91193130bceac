/*
 * Reads a timer's schedule values strictly and reports the stored ones that cannot be read. The
 * whole-number and time readers give nothing, or an invalid time, for bad text, and
 * timerScheduleDamage judges stored keys with these same readers. The kind comes first, because it
 * decides which other keys are looked at.
 */
#include "actions/TimerSettings.h"

#include "common/ParamString.h"

#include <algorithm>
#include <limits>

namespace korva {

namespace {

std::optional<int32_t> timerWholeNumber(const QString& text)
{
    // Only ASCII digits pass, since isDigit alone also accepts digits of other scripts. A sign is
    // refused too, so a result is never negative and callers need test only the upper end.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
            return c.isDigit() && c.unicode() < 128;
        }))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    // Reading through 64 bits lets 2147483648 be refused here instead of wrapping in the cast;
    // longer numbers still fail through ok.
    if (!ok || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

QString damageEntry(const QString& key, const QString& value)
{
    // Both places are filled in one pass, so a value that itself contains %1 is shown unchanged.
    return QStringLiteral("%1 = \"%2\"").arg(key, value);
}

} // namespace

std::optional<int32_t> timerKind(const QString& params)
{
    const QString text = ParGet(params, QStringLiteral("per"));
    // gParFound belongs to the ParGet call just before, so no other read may come between. A "per"
    // that is present but blank names no kind.
    if (!gParFound)
        return AtOpening;
    const std::optional<int32_t> kind = timerWholeNumber(text);
    if (!kind || *kind > AtClosing)
        return std::nullopt;
    return kind;
}

std::optional<int32_t> timerSeconds(const QString& text)
{
    const std::optional<int32_t> seconds = timerWholeNumber(text);
    if (!seconds || *seconds < timerMinSeconds)
        return std::nullopt;
    return seconds;
}

QTime timerTimeOfDay(const QString& text)
{
    const QString trimmed = text.trimmed();
    // "7:30" fails the form with seconds and is read by the second one.
    const QTime time = QTime::fromString(trimmed, QStringLiteral("h:m:s"));
    return time.isValid() ? time : QTime::fromString(trimmed, QStringLiteral("h:m"));
}

QString timerWeekWithDay(const QString& week, int day, bool on)
{
    QString days = week.size() < 7 ? QStringLiteral("0000000") : week;
    // A day outside the text changes nothing. Switching day 2 on in "1100000" gives "1110000".
    if (day >= 0 && day < days.size())
        days[day] = on ? QLatin1Char('1') : QLatin1Char('0');
    return days;
}

QStringList timerScheduleDamage(const QString& params)
{
    QStringList damage;
    const std::optional<int32_t> kindRead = timerKind(params);
    // Without a kind no other key can be judged, so this is the only entry.
    if (!kindRead)
        return { damageEntry(QStringLiteral("per"), ParGet(params, QStringLiteral("per"))) };
    const int32_t kind = *kindRead;
    if (kind == EverySeconds) {
        const QString seconds = ParGet(params, QStringLiteral("per_sec"));
        if (!timerSeconds(seconds))
            damage << damageEntry(QStringLiteral("per_sec"), seconds);
    }
    if (kind == Weekly) {
        const QString week = ParGet(params, QStringLiteral("per_week"));
        // A text shorter than seven characters, even an empty one, passes as long as it holds only
        // 0 and 1.
        if (week.size() > 7
            || !std::all_of(week.begin(), week.end(), [](QChar c) { return c == u'0' || c == u'1'; }))
            damage << damageEntry(QStringLiteral("per_week"), week);
    }
    if (kind == Monthly) {
        const QString day = ParGet(params, QStringLiteral("per_day"));
        const std::optional<int32_t> number = timerWholeNumber(day);
        if (!number || *number < 1 || *number > 31)
            damage << damageEntry(QStringLiteral("per_day"), day);
    }
    if (kind == Weekly || kind == Monthly) {
        const QString time = ParGet(params, QStringLiteral("per_time"));
        if (!timerTimeOfDay(time).isValid())
            damage << damageEntry(QStringLiteral("per_time"), time);
    }
    return damage;
}

} // namespace korva
