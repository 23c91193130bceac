#include "exchange/RecordFieldUpgrade.h"

#include "base/CurrentUser.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dbprops/DatabaseOptimize.h"
#include "exchange/ConvertStatus.h"
#include "exchange/RecordAccessText.h"
#include "exchange/UpgradeWalk.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordLinks.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "store/ValueType.h"

#include <QStringList>

#include <vector>

namespace korva {

namespace {

constexpr int32_t oldAccessField = -25;
constexpr int32_t oldRelationFieldBase = -30; // link k (0 to 9) is field -30 - k
constexpr int32_t oldRelationLinks = 10;

// Replaces the field's value or inserts it at its sorted place (an empty value is not inserted).
void putUpgradedValue(RecordData& record, int32_t fieldId, const QString& value)
{
    int16_t position = -2;
    qePutData(record, fieldId, value, position);
}

int32_t upgradeOwnerId()
{
    return gUserCount > 0 && !gDatabase.users.empty() ? gDatabase.users.front().Id : 0;
}

void upgradeAccessEntry(RecordData& record)
{
    const QString access = qeGetData(record, oldAccessField);
    const int32_t owner = ParGetNum(access, QStringLiteral("!o"));
    if (owner != 0)
        putUpgradedValue(record, fieldOwner, QString::number(owner));
    if (ParGetNum(access, QStringLiteral("!c")) == 1)
        putUpgradedValue(record, accessOwnLevelsField, QStringLiteral("1"));
    for (const GroupDef& group : accessGroups()) {
        const int32_t level = ParGetNum(access, QString::number(group.Id) + QStringLiteral("!g"));
        if (level > 0)
            putUpgradedValue(record, accessGroupField(group.Id), QString::number(level));
    }
    if (qeGetDataNum(record, fieldOwner) == 0)
        putUpgradedValue(record, fieldOwner, QString::number(upgradeOwnerId()));
    (void)qeDeleteData(record, oldAccessField); // an old field already gone has nothing to remove
}

int32_t relationEntryNumber(const QString& text)
{
    return int32_t(roundHalfEven(mathClampLong(mathSafeVal(text, false))));
}

// The entries "record id-form id*" of one old relation field, as lists of record ids per form in
// table order (duplicates kept); entries naming no form are dropped.
std::vector<std::vector<int32_t>> linkedIdsByForm(const QString& value)
{
    std::vector<std::vector<int32_t>> lists(size_t(std::max(gDatabase.head.FormCount, 0)));
    QStringList pieces = value.split(u'*');
    pieces.removeLast(); // the text after the last "*" is no entry
    for (const QString& piece : pieces) {
        const qsizetype dash = piece.indexOf(u'-');
        if (dash < 0)
            continue;
        const int16_t formIndex = frFormIndex(relationEntryNumber(piece.mid(dash + 1)));
        if (formIndex >= 0 && size_t(formIndex) < lists.size())
            lists[size_t(formIndex)].push_back(relationEntryNumber(piece.left(dash)));
    }
    return lists;
}

void upgradeRelationFields(RecordData& record)
{
    for (int32_t k = 0; k < oldRelationLinks; ++k) {
        const int32_t oldField = oldRelationFieldBase - k;
        const QString value = qeGetData(record, oldField);
        if (value.isEmpty())
            continue;
        const std::vector<std::vector<int32_t>> lists = linkedIdsByForm(value);
        for (size_t f = 0; f < lists.size(); ++f) {
            if (lists[f].empty())
                continue;
            const int32_t formId = formAt(int32_t(f)).Id;
            putUpgradedValue(
                record, linkListFieldId(k, formId), packLinkIds(lists[f], int32_t(lists[f].size())));
        }
        (void)qeDeleteData(record, oldField); // an old field already gone has nothing to remove
    }
}

// Upgrades the records of one folder; false when a write was refused.
bool upgradeFolderRecords(const FolderInfo& folder)
{
    for (int32_t i = 0; i < folder.RecordCount && size_t(i) < folder.RecordIds.size(); ++i) {
        ieShowFolderProgress(folder, i);
        RecordData record;
        if (!ieReadStoredRecord(folder.RecordIds[size_t(i)], record))
            continue;
        upgradeAccessEntry(record);
        upgradeRelationFields(record);
        if (!ieWriteStoredRecord(record))
            return false;
    }
    return true;
}

} // namespace

bool ieUpgradeRecordFields()
{
    bool done = false;
    QString why;
    {
        engine::Batch batch;
        done = ieWalkFileFolders([](FolderInfo& folder) { return upgradeFolderRecords(folder); })
            && batch.commit();
        if (!done)
            why = engine::lastError();
    }
    if (!done) {
        ieReportUpgradeFailure(why);
        return false;
    }
    optimizeDatabase(true);
    return true;
}

} // namespace korva
