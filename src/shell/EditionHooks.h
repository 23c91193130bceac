// The edition's hooks: values and events an edition may answer. This edition answers none.
#pragma once

#include <QString>

namespace korva {

QString akGetEditionValue(const QString& key);
QString akOnEvent(const QString& event, const QString& parameter);
void akAfterStartup();

} // namespace korva
