// Parameter strings of either stored form. The input up to its first byte 0 is the string; the
// rest is a key and a value (split at the next byte 0) that are read, set and merged.
#include "FuzzTargets.h"

#include "common/ParamString.h"

#include <QStringList>

namespace korva::fuzz {

void useParameterString(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    const QString par = QString::fromUtf8(parts.value(0));
    const QString key = QString::fromUtf8(parts.value(1));
    const QString value = QString::fromUtf8(parts.value(2));
    prepareProgram();
    // The program reports refusals in a message box; here they need not be seen.
    setParErrorReporter([](const QString&) {});
    ParGet(par, key);
    ParGetNum(par, key);
    QString changed = par;
    ParSet(changed, key, value);
    ParGet(changed, key);
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(changed, keys, values, count);
    QString merged = value;
    ParMerge(par, merged);
    ParToLegacy(merged);
}

} // namespace korva::fuzz
