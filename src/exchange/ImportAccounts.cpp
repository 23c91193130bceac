/*
 * Translates user and group ids in imported records and folder parameters by way of account names.
 * ieReadSourceAccounts copies the names while gDatabase holds the source; the ImportAccounts
 * constructor matches them after gDatabase has become the target, and the mapping methods then
 * only look ids up. An unmatched user falls back to the importing user, and an unmatched group
 * gives -1, on which the callers drop the entry. mapRecord works on field ids and values, while
 * mapFolderParams works on a parameter string and passes its toolbar to mapToolbarGroups.
 */
#include "exchange/ImportAccounts.h"

#include "base/Log.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/ToolbarText.h"
#include "store/UsersGroups.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace korva {

namespace {

constexpr int32_t groupLevelFieldBase = -100000; // the level of group g is field -(100000 + g)
constexpr int32_t groupLevelFieldLast = -200000; // group ids stay below 100,000

// Both ends are excluded: group 5 is field -100005, while -100000 and -200000 themselves are no
// group levels.
bool isGroupLevelField(int32_t fieldId) { return fieldId < groupLevelFieldBase && fieldId > groupLevelFieldLast; }

bool isUserField(int32_t fieldId)
{
    return fieldId == fieldOwner || fieldId == fieldCreatedBy || fieldId == fieldChangedBy;
}

// The id of the first entry whose name matches, letter case aside (logins ignore case too).
template <class Entries>
int32_t idByName(const Entries& entries, const QString& name)
{
    // When several names differ only in letter case, the first entry in the list wins.
    for (const auto& entry : entries) {
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.Id;
    }
    return -1;
}

// Gives the ids here by source id, holding only the names that were found. The others are written
// to the log, and a lookup for them later falls back to the caller's default.
template <class Entries>
QHash<int32_t, int32_t> matchNames(const QHash<int32_t, QString>& source, const Entries& here, const char* what)
{
    QHash<int32_t, int32_t> matched;
    QStringList missing;
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const int32_t id = idByName(here, it.value());
        if (id >= 0)
            matched.insert(it.key(), id);
        else
            missing << it.value();
    }
    if (!missing.isEmpty()) {
        // A hash has no fixed order; sorting gives the log line a stable one.
        missing.sort();
        txLogEvent(QStringLiteral("Import: no ") + QLatin1String(what) + QStringLiteral(" here of the names ")
                       + missing.join(QStringLiteral(", ")),
                   QStringLiteral("debug"));
    }
    return matched;
}

// A blank-separated id list with each id mapped, each once; ids mapped below 0 are left out.
template <class Map>
QString mapIdList(const QString& list, Map map)
{
    QString mapped;
    for (const QString& id : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int32_t here = map(id.toInt());
        // Two source ids can lead to the same id here: if 4 and 9 both map to 2, the list "4 9"
        // becomes "2".
        if (here >= 0 && !pvListHasId(mapped, here))
            mapped += (mapped.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(here);
    }
    return mapped;
}

} // namespace

// Must run while gDatabase holds the source. The names are copied into the result, so it remains
// usable after the source is closed.
SourceAccounts ieReadSourceAccounts()
{
    SourceAccounts accounts;
    for (const UserDef& user : gDatabase.users)
        accounts.userNames.insert(user.Id, user.Name);
    for (const GroupDef& group : gDatabase.groups)
        accounts.groupNames.insert(group.Id, group.Name);
    return accounts;
}

// Must run once gDatabase is the target again. The matches are made here once, so accounts added
// or renamed later are not seen by this object.
ImportAccounts::ImportAccounts(const SourceAccounts& source)
    : m_users(matchNames(source.userNames, gDatabase.users, "users"))
    , m_groups(matchNames(source.groupNames, gDatabase.groups, "groups"))
    , m_importingUser(std::max(loggedInUserId(), 0))
{
}

int32_t ImportAccounts::userId(int32_t sourceUserId) const { return m_users.value(sourceUserId, m_importingUser); }

int32_t ImportAccounts::groupId(int32_t sourceGroupId) const { return m_groups.value(sourceGroupId, -1); }

// Works in two passes. The first translates user values in place and notes whether a group level
// or an editing marker occurs; only then does the second rebuild the pairs, since both of those
// change the field ids themselves.
void ImportAccounts::mapRecord(RecordData& record) const
{
    // Limited to the shorter of the two lists as well, so that a Count larger than either does not
    // lead past its end.
    const int16_t count = std::min<int16_t>(record.Count, int16_t(std::min(record.FieldIds.size(), record.Values.size())));
    bool reorder = false;
    for (int16_t i = 0; i < count; ++i) {
        const int32_t field = record.FieldIds[size_t(i)];
        // An empty value stays empty. Converted to a number it would read as user 0 and could turn
        // into the importing user.
        if (isUserField(field) && !record.Values[size_t(i)].isEmpty())
            record.Values[size_t(i)] = QString::number(userId(record.Values[size_t(i)].toInt()));
        reorder = reorder || field == fieldEditingUser || isGroupLevelField(field);
    }
    if (!reorder)
        return;
    // Group fields take other ids: the pairs are sorted again, and a group here named by two
    // source groups keeps the first level.
    std::vector<std::pair<int32_t, QString>> pairs;
    pairs.reserve(size_t(count));
    for (int16_t i = 0; i < count; ++i) {
        int32_t field = record.FieldIds[size_t(i)];
        if (field == fieldEditingUser)
            continue;
        if (isGroupLevelField(field)) {
            // Subtracting recovers the group: field -100007 gives -100000 + 100007 = 7. If group 7
            // is group 3 here, the line below makes the field -100003.
            const int32_t group = groupId(groupLevelFieldBase - field);
            if (group < 0)
                continue;
            field = groupLevelFieldBase - group;
        }
        pairs.emplace_back(field, record.Values[size_t(i)]);
    }
    // The stable sort leaves pairs with equal ids in their earlier order, and unique keeps the
    // first of each run. A plain sort could keep either level.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        pairs.end());
    // The lists take the number of remaining pairs before they are written by index. The values
    // were copied into pairs, so resizing loses none of them.
    sizeRecordValues(record, int16_t(pairs.size()));
    for (size_t i = 0; i < pairs.size(); ++i) {
        record.FieldIds[i] = pairs[i].first;
        record.Values[i] = std::move(pairs[i].second);
    }
    record.Count = int16_t(pairs.size());
}

// Builds a new parameter string entry by entry. Owners, group level keys and the toolbar are
// translated, and other entries keep their key and value. A level whose group has no match is left
// out.
QString ImportAccounts::mapFolderParams(const QString& params) const
{
    // The anchors demand digits and "!g" alone: "12!g" matches with 12 as the captured id, "x12!g"
    // does not.
    static const QRegularExpression groupKey(QStringLiteral("^(\\d+)!g$"));
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(params, keys, values, count);
    QString mapped;
    for (int32_t i = 0; i < count; ++i) {
        QString key = keys[i];
        QString value = values[i];
        if (key == QLatin1String("!o")) {
            value = mapIdList(value, [this](int32_t id) { return userId(id); });
        } else if (key == QLatin1String("root_toolbar")) {
            value = mapToolbarGroups(value);
        } else if (const QRegularExpressionMatch match = groupKey.match(key); match.hasMatch()) {
            const int32_t group = groupId(match.captured(1).toInt());
            if (group < 0)
                continue;
            key = QString::number(group) + QStringLiteral("!g");
        }
        // The first entry of a key is the one read (a group here named by two source groups
        // keeps the first level).
        ParGet(mapped, key);
        // ParGet is called for this flag only, since its text could not tell an absent key from
        // one with an empty value. The flag must be read before another parameter call changes it.
        if (!gParFound)
            ParSet(mapped, key, value);
    }
    return mapped;
}

// Translates the group lists in the buttons' parameters. The toolbar is packed again only when a
// button had such a list; otherwise, and when it cannot be unpacked, the text is returned as it
// came.
QString ImportAccounts::mapToolbarGroups(const QString& packed) const
{
    // Large (129 buttons); kept off the stack.
    auto bar = std::make_unique<ToolbarDef>();
    if (packed.isEmpty() || !glUnpackToolbar(packed, *bar))
        return packed;
    const QString groupsKey = QStringLiteral("groups");
    bool changed = false;
    // The count comes from the unpacked text, so it is held to the size of the button array.
    const int32_t buttons = std::clamp<int32_t>(bar->ButtonCount, 0, int32_t(bar->Buttons.size()));
    for (int32_t i = 0; i < buttons; ++i) {
        // A reference, so that ParSet below changes the button inside bar, which is what gets
        // packed at the end.
        QString& params = bar->Buttons[size_t(i)].Params;
        const QString groups = ParGet(params, groupsKey);
        if (groups.isEmpty())
            continue;
        ParSet(params, groupsKey, mapIdList(groups, [this](int32_t id) { return groupId(id); }));
        changed = true;
    }
    return changed ? glPackToolbar(*bar) : packed;
}

} // namespace korva
