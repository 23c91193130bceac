/*
 * Moves a record's access between its fields and a parameter string, using the same group list in
 * both directions. Reading leaves out groups at level 0 and writing takes a missing key as 0, so a
 * string read from one record sets every listed group's level in another. A refused field ends the
 * writing at once, with the fields before it already changed.
 */
#include "exchange/RecordAccessText.h"

#include "common/ParamString.h"
#include "options/AccessPage.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"

#include <algorithm>

namespace korva {

namespace {

const QString accessOwnerKey = QStringLiteral("!o");
const QString accessOwnLevelsKey = QStringLiteral("!c");

} // namespace

std::span<const GroupDef> accessGroups()
{
    // A negative count gives an empty span, and a count above the table's size is cut to it.
    return { gDatabase.groups.data(),
        std::min(gDatabase.groups.size(), size_t(std::max(gDatabase.groupCount, 0))) };
}

QString ieRecordAccessGet(const RecordData& record)
{
    QString access;
    ParSet(access, accessOwnerKey, qeGetData(record, fieldOwner));
    ParSet(access, accessOwnLevelsKey, qeGetData(record, accessOwnLevelsField));
    for (const GroupDef& group : accessGroups()) {
        const int32_t level = qeGetDataNum(record, accessGroupField(group.Id));
        if (level > 0)
            ParSet(access, accessGroupKey(group.Id), QString::number(level));
    }
    return access;
}

bool ieRecordAccessSet(const QString& access, RecordData& record, bool noPropagation)
{
    if (!qeSetData(record, fieldOwner, QString::number(ParGetNum(access, accessOwnerKey)), noPropagation, QString())
        || !qeSetData(record, accessOwnLevelsField, QString::number(ParGetNum(access, accessOwnLevelsKey)),
            noPropagation, QString()))
        return false;
    for (const GroupDef& group : accessGroups())
        if (!qeSetData(record, accessGroupField(group.Id),
                QString::number(ParGetNum(access, accessGroupKey(group.Id))), noPropagation, QString()))
            return false;
    return true;
}

} // namespace korva
