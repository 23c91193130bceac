#include "exchange/RecordAccessText.h"

#include "common/ParamString.h"
#include "options/AccessPage.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"

namespace korva {

namespace {

constexpr int32_t accessOwnLevelsField = -201;
constexpr int32_t accessGroupFieldBase = -100000; // the level of group g is field -(100000 + g)

const QString accessOwnerKey = QStringLiteral("!o");
const QString accessOwnLevelsKey = QStringLiteral("!c");

} // namespace

QString ieRecordAccessGet(const RecordData& record)
{
    QString access;
    ParSet(access, accessOwnerKey, qeGetData(record, fieldOwner));
    ParSet(access, accessOwnLevelsKey, qeGetData(record, accessOwnLevelsField));
    for (const GroupDef& group : gGroups) {
        const int32_t level = qeGetDataNum(record, accessGroupFieldBase - group.Id);
        if (level > 0)
            ParSet(access, accessGroupKey(group.Id), QString::number(level));
    }
    return access;
}

void ieRecordAccessSet(const QString& access, RecordData& record, bool noPropagation)
{
    qeSetData(record, fieldOwner, QString::number(ParGetNum(access, accessOwnerKey)), noPropagation, QString());
    qeSetData(record, accessOwnLevelsField, QString::number(ParGetNum(access, accessOwnLevelsKey)), noPropagation, QString());
    for (const GroupDef& group : gGroups)
        qeSetData(record, accessGroupFieldBase - group.Id, QString::number(ParGetNum(access, accessGroupKey(group.Id))),
            noPropagation, QString());
}

} // namespace korva
