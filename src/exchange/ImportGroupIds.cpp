/*
 * Carries lists of user group ids from one database to another by group name. ieReadSourceGroups
 * must run while gDatabase holds the source, and ieMapGroupIds when it holds the target, because
 * both read the same global list.
 */
#include "exchange/ImportGroupIds.h"

#include "store/Database.h"
#include "store/UsersGroups.h"

#include <algorithm>

namespace korva {

namespace {

// Holds the stored count between 0 and the real length of the list, so that the loops index only
// existing groups.
int32_t importGroupCount()
{
    return std::clamp<int32_t>(gDatabase.groupCount, 0, int32_t(gDatabase.groups.size()));
}

// The id of the group here with that name; -1 when none has it.
int32_t groupIdByNameHere(const QString& name)
{
    for (int32_t i = 0; i < importGroupCount(); ++i)
        if (gDatabase.groups[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return gDatabase.groups[size_t(i)].Id;
    return -1;
}

} // namespace

SourceGroupNames ieReadSourceGroups()
{
    SourceGroupNames names;
    for (int32_t i = 0; i < importGroupCount(); ++i)
        names.emplace(gDatabase.groups[size_t(i)].Id, gDatabase.groups[size_t(i)].Name);
    return names;
}

QString ieMapGroupIds(const QString& ids, const SourceGroupNames& source, QStringList& missing)
{
    QStringList mapped;
    for (const QString& word : ids.split(u' ', Qt::SkipEmptyParts)) {
        bool number = false;
        const int32_t id = word.toInt(&number);
        // A word that is not a number is treated like an unknown id, so it is reported and not
        // taken for group 0.
        const auto named = number ? source.find(id) : source.end();
        const int32_t here = named == source.end() ? -1 : groupIdByNameHere(named->second);
        if (here == -1) {
            // A group known in the source is reported by name. An id unknown there has no name and
            // is shown as written, so 7 becomes "#7".
            missing << (named == source.end() ? u'#' + word : named->second);
            continue;
        }
        const QString hereText = QString::number(here);
        // Two source groups may match one group here, whose id is then listed once, at its first
        // place.
        if (!mapped.contains(hereText))
            mapped << hereText;
    }
    return mapped.join(u' ');
}

} // namespace korva
