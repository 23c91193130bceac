#include "actions/commands/RecordCommandSet.h"

#include "actions/ActionRunner.h"
#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordViewLink.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"

#include <QStringList>

namespace korva {

namespace {

// The field that marks a record as carrying its own group levels, and the field of a group's level.
constexpr int32_t fieldOwnGroupLevels = -201;
int32_t groupLevelField(int32_t groupId) { return -(100000 + groupId); }

constexpr size_t maxGroupsAtOnce = 129;
constexpr int32_t highestLevel = 3;

// The ids of the groups the comma-separated names name, in the order named (letter case and
// surrounding blanks do not count); unknown names are skipped.
std::vector<int32_t> namedGroups(const QString& names)
{
    std::vector<int32_t> ids;
    for (const QString& part : names.split(QLatin1Char(','))) {
        const QString name = part.trimmed().toLower();
        for (int32_t i = 0; i < gDatabase.groupCount && i < int32_t(gDatabase.groups.size()); ++i) {
            if (gDatabase.groups[size_t(i)].Name.toLower() != name)
                continue;
            if (ids.size() == maxGroupsAtOnce)
                throw ActionFailure{txGetText(4371, 2)};
            ids.push_back(gDatabase.groups[size_t(i)].Id);
            break;
        }
    }
    return ids;
}

} // namespace

QString actSetRecordRights(ActionContext& c)
{
    const std::vector<int32_t> groups = namedGroups(c.Action.P[2]);
    if (groups.empty())
        return QStringLiteral("0");
    const auto level = int32_t(mathSafeVal(c.Action.P[1].left(1), true));
    if (level < 0 || level > highestLevel) {
        pvLogScriptError(glFillPlaceholder(txGetText(4371, 1), c.Action.P[1]));
        return QStringLiteral("0");
    }
    const ProgressEnd progressEnd;
    std::vector<RecordData> records = commandRecordSet(c, 0);
    // Levels on a record are given only by those who hold every right to it.
    if (!neIsAdmin(false)) {
        for (const RecordData& record : records) {
            if (qeRecordAccessById(record.Id, false, -1) < highestLevel) {
                pvLogScriptError(
                    glFillPlaceholder(txGetText(4371, 0), recordViewLink().recordTitleById(record.Id)));
                return QStringLiteral("0");
            }
        }
    }
    const QString levelText = QString::number(level);
    for (RecordData& record : records) {
        bool set = qeSetData(record, fieldOwnGroupLevels, QStringLiteral("1"), false, QString());
        for (size_t g = 0; set && g < groups.size(); ++g)
            set = qeSetData(record, groupLevelField(groups[g]), levelText, false, QString());
        if (!set)
            record.Changed = 0; // told; the commit below only ends the edit, storing no part of it
        // The store has told the user and freed the record; the records after it would fail the
        // same way.
        if (!neCommitOrDropRecord(record, false, false) || !set)
            break;
    }
    return QStringLiteral("0");
}

} // namespace korva
