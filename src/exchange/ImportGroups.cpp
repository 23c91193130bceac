/*
 * Carries user-group lists from the source database into the open one by pairing names. The
 * id-to-name table is taken from the groups in memory while the source is open; after the switch
 * back, each source id is looked up in it and its name searched among the groups then in memory.
 */
#include "exchange/ImportGroups.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/UsersGroups.h"

#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

// The id of the group here with the name; -1 when none has it.
int32_t groupIdHere(const QString& name)
{
    const int32_t count = std::clamp<int32_t>(gGroupCount, 0, int32_t(gGroups.size()));
    for (int32_t i = 0; i < count; ++i)
        if (gGroups[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return gGroups[size_t(i)].Id;
    return -1;
}

} // namespace

SourceGroupNames ieSourceGroupNames()
{
    SourceGroupNames names;
    const int32_t count = std::clamp<int32_t>(gGroupCount, 0, int32_t(gGroups.size()));
    for (int32_t i = 0; i < count; ++i)
        names.insert(gGroups[size_t(i)].Id, gGroups[size_t(i)].Name);
    return names;
}

QString ieMapGroupList(const QString& sourceIds, const SourceGroupNames& source)
{
    QStringList mapped;
    for (const QString& word : sourceIds.split(u' ', Qt::SkipEmptyParts)) {
        const auto name = source.constFind(int32_t(mathSafeVal(word, true)));
        if (name == source.cend())
            continue;
        const int32_t here = groupIdHere(*name);
        // Two source groups can lead to one group here: with 3 "Sales" and 5 "SALES" there and 8
        // "sales" here, "3 5" becomes "8", not "8 8".
        if (here != -1 && !mapped.contains(QString::number(here)))
            mapped << QString::number(here);
    }
    return mapped.join(u' ');
}

void ieMapGroupParams(QString& params, const SourceGroupNames& source)
{
    const QString ids = ParGet(params, QStringLiteral("groups"));
    if (!ids.isEmpty())
        ParSet(params, QStringLiteral("groups"), ieMapGroupList(ids, source));
}

} // namespace korva
