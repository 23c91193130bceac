#include "exchange/OldDatabaseUpgrades.h"

#include "common/SafeVal.h"
#include "shell/Log.h"

#include <cmath>

namespace korva {

// The record and rule conversions belong to the import of older databases, which is not built
// yet: they leave the data as it is and say so in the log.
bool ieConvertRulesTo6()
{
    txWriteLogLine(QStringLiteral("ieConvertRulesTo6: rules kept as they are"));
    return true;
}

bool ieUpgradeRecordFields()
{
    txWriteLogLine(QStringLiteral("ieUpgradeRecordFields: records kept as they are"));
    return true;
}

int32_t ieOldDescFileId(const QString& descriptor)
{
    static const QString marker = QStringLiteral("*fileid:");
    const qsizetype at = descriptor.indexOf(marker);
    if (at < 0)
        return 0;
    return int32_t(std::trunc(mathSafeVal(descriptor.mid(at + marker.size()), false)));
}

} // namespace korva
