// The user and group ids that imported records and folders hold, translated from the source's
// users and groups to the open database's: by name (letter case aside), since the two databases
// number their users and groups independently. A source user without a namesake here becomes the
// importing user; a source group without one loses its level, so no access is granted to
// whichever group here happens to have its number.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// The source's users and groups by id, read while the source is open.
struct SourceAccounts {
    QHash<int32_t, QString> userNames;
    QHash<int32_t, QString> groupNames;
};
SourceAccounts ieReadSourceAccounts();

class ImportAccounts {
public:
    // Matches the source's names with the open database's users and groups (build it after the
    // switch back).
    explicit ImportAccounts(const SourceAccounts& source);

    // The user here for a source user id; the importing user when it has no namesake, and 0 when
    // nobody is logged in here (a database without users).
    int32_t userId(int32_t sourceUserId) const;
    // The group here for a source group id; -1 when it has no namesake.
    int32_t groupId(int32_t sourceGroupId) const;

    // The record's owner, its creator, its last editor and its group levels (fields -200, -251,
    // -253 and -(100000 + group id)); the marker of a user editing it in the source is dropped.
    void mapRecord(RecordData& record) const;
    // A folder's owners ("!o", blank-separated user ids) and group levels (group id + "!g").
    QString mapFolderParams(const QString& params) const;

private:
    QHash<int32_t, int32_t> m_users;
    QHash<int32_t, int32_t> m_groups;
    int32_t m_importingUser = 0;
};

} // namespace korva
