// The schedule keys of a timer's parameter string: reading what the user types into them, and
// telling which stored keys of a timer's schedule are damaged.
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <optional>

namespace korva {

// The schedule kinds of "per".
enum TimerKind : int32_t { AtOpening = 0, EverySeconds = 1, Weekly = 2, Monthly = 3, AtClosing = 4 };

// The shortest interval of an every-so-many-seconds timer.
constexpr int32_t timerMinSeconds = 5;

// The kind named by "per": 0 to 4, 0 when the key is missing; nothing when it names no kind.
std::optional<int32_t> timerKind(const QString& params);

// The interval in the text: a whole number of seconds from 5 up to the 32-bit limit, blanks
// around it allowed; nothing for any other text.
std::optional<int32_t> timerSeconds(const QString& text);

// The time of day written "h:m:s" or "h:m" (blanks around it allowed); an invalid time for
// any other text.
QTime timerTimeOfDay(const QString& text);

// The weekday text with the day (0 Monday to 6 Sunday) switched on or off; a text shorter than
// seven characters starts again from "0000000".
QString timerWeekWithDay(const QString& week, int day, bool on);

// The stored keys of the schedule that the timer's kind uses and that hold what the editor
// never stores, each as key = "value"; empty when the schedule is sound. A "per" that names no
// kind is damaged; a missing "per" is a startup timer.
QStringList timerScheduleDamage(const QString& params);

} // namespace korva
