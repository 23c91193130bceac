// The edition's hooks: the places where an edition of the program adds behaviour of its own.
// The rest of the program asks them for the application icon and edition values and tells
// them about fixed events by name. This edition answers nothing (an empty text, which as a
// flag is false), except that the event "designer" carries the command that opens the form
// designer.
#pragma once

#include <QIcon>
#include <QString>

namespace korva {

// The edition's application icon, for the main window, the task wizard and the welcome window.
QIcon akGetAppIcon();
// An edition value by key; "" for every key in this edition, so callers keep their own value.
QString akGetEditionValue(const QString& key);
// The last step of start-up.
void akAfterStartup();
// An event by name with one text parameter; the answer is "" in this edition. The event
// "designer" first hands its parameter to the designer's commands (through the edition link).
QString akOnEvent(const QString& event, const QString& parameter);

} // namespace korva
