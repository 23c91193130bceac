// The user and group ids of imported records and folders become those of the users and groups
// of the same name here, whatever numbers the two databases gave them.
#include "common/ParamString.h"
#include "exchange/ImportAccounts.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;
namespace t = korva::testing;

namespace {

// The source: users Admin 1, Ann 2 and Bob 3; groups Admins 1, Staff 2 and Sales 3.
SourceAccounts sourceAccounts()
{
    SourceAccounts source;
    source.userNames = {{1, QStringLiteral("Admin")}, {2, QStringLiteral("Ann")}, {3, QStringLiteral("Bob")}};
    source.groupNames = {{1, QStringLiteral("Admins")}, {2, QStringLiteral("Staff")}, {3, QStringLiteral("Sales")}};
    return source;
}

// Here: groups Admins 1, Guests 2 and "STAFF" 5; users Admin 1 (logged in), Guest 2 and "ann" 7.
void accountsHere()
{
    t::loginAdministrator({{2, QStringLiteral("Guests"), 1, {}, {}}, {5, QStringLiteral("STAFF"), 2, {}, {}}},
        {{2, "Guest", 2}, {7, "ann", 5}});
}

TEST(ImportAccounts, IdsFollowTheNamesLetterCaseAside)
{
    accountsHere();
    const ImportAccounts accounts(sourceAccounts());
    const struct {
        const char* what;
        int32_t source;
        int32_t user;
        int32_t group;
    } cases[] = {
        {"the same name and number", 1, 1, 1},
        {"a namesake under another number", 2, 7, 5},
        {"no namesake here: the importing user, no group", 3, 1, -1},
        {"an id the source does not have either", 99, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(accounts.userId(c.source), c.user);
        EXPECT_EQ(accounts.groupId(c.source), c.group);
    }
}

TEST(ImportAccounts, ARecordKeepsItsAccessForTheNamesakesOnly)
{
    accountsHere();
    const ImportAccounts accounts(sourceAccounts());
    RecordData record;
    // Sorted as records are: -300000, -100003, -100002, -100001, -253, -251, -201, -200, 5.
    const std::pair<int32_t, const char*> values[] = {{fieldEditingUser, "2"}, {-100003, "3"}, {-100002, "2"},
        {-100001, "1"}, {fieldChangedBy, "3"}, {fieldCreatedBy, "2"}, {-201, "1"}, {fieldOwner, "2"}, {5, "Title"}};
    sizeRecordValues(record, int16_t(std::size(values)));
    for (size_t i = 0; i < std::size(values); ++i) {
        record.FieldIds[i] = values[i].first;
        record.Values[i] = QString::fromUtf8(values[i].second);
    }
    accounts.mapRecord(record);

    QStringList pairs;
    for (int16_t i = 0; i < record.Count; ++i)
        pairs << QString::number(record.FieldIds[size_t(i)]) + QLatin1Char('=') + record.Values[size_t(i)];
    // Staff's level moves to group 5, Sales (no namesake) loses its level, Admins' stays; the
    // editing marker of a source user goes.
    EXPECT_EQ(pairs, (QStringList{"-100005=2", "-100001=1", "-253=1", "-251=7", "-201=1", "-200=7", "5=Title"}));
}

TEST(ImportAccounts, AFolderKeepsItsOwnersAndLevelsForTheNamesakesOnly)
{
    accountsHere();
    const ImportAccounts accounts(sourceAccounts());
    const QString source = t::params({{"root_layout", "cards"}, {"!o", "2 3 1"}, {"!c", "1"}, {"2!g", "2"},
        {"3!g", "3"}, {"1!g", "3"}, {"12!gx", "kept"}});
    const QString mapped = accounts.mapFolderParams(source);
    EXPECT_EQ(ParGet(mapped, QStringLiteral("root_layout")), QStringLiteral("cards"));
    EXPECT_EQ(ParGet(mapped, QStringLiteral("!o")), QStringLiteral("7 1")) << "Bob has no namesake: the importer";
    EXPECT_EQ(ParGet(mapped, QStringLiteral("!c")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(mapped, QStringLiteral("5!g")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(mapped, QStringLiteral("1!g")), QStringLiteral("3"));
    ParGet(mapped, QStringLiteral("2!g"));
    EXPECT_FALSE(gParFound) << "the guests here get nothing of the source's group 2";
    ParGet(mapped, QStringLiteral("3!g"));
    EXPECT_FALSE(gParFound);
    EXPECT_EQ(ParGet(mapped, QStringLiteral("12!gx")), QStringLiteral("kept"));
}

} // namespace
