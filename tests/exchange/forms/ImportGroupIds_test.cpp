// Source user-group ids translated into the groups here by their names.
#include "exchange/ImportGroupIds.h"
#include "store/Database.h"
#include "store/UsersGroups.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Feeds id lists through ieMapGroupIds one case at a time, checking both the returned text and the
// entries reported as unmatched.
TEST(ImportGroupIds, SourceGroupsBecomeTheirNamesakesHereAndTheRestIsLeftOut)
{
    // Id 3 is Guests here but Editors in the source, so matching by id would give 3 where the name
    // gives 8.
    gDatabase.groups = { { 1, QStringLiteral("Admins"), 3, {}, {} },
        { 3, QStringLiteral("Guests"), 2, {}, {} }, { 8, QStringLiteral("EDITORS"), 2, {}, {} } };
    gDatabase.groupCount = 3;
    const SourceGroupNames source { { 1, QStringLiteral("Admins") }, { 3, QStringLiteral("Editors") },
        { 4, QStringLiteral("Auditors") }, { 5, QStringLiteral("editors") } };
    const struct {
        const char* what;
        const char* ids;
        // Ids joined by single spaces in order of first appearance: " 3  5 1 " gives "8 1", as 3
        // and 5 both land on 8.
        const char* mapped;
        // A known source group is reported by name, anything else as # plus its text.
        QStringList missing;
    } cases[] = {
        { "same name, another id, case ignored", "3", "8", {} },
        { "same id, same name", "1", "1", {} },
        { "no namesake here", "4", "", { "Auditors" } },
        { "no such group in the source", "9", "", { "#9" } },
        { "two source groups, one group here", " 3  5 1 ", "8 1", {} },
        { "not an id", "x 1", "1", { "#x" } },
        { "none", "", "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList missing;
        EXPECT_EQ(ieMapGroupIds(QString::fromUtf8(c.ids), source, missing), QString::fromUtf8(c.mapped));
        EXPECT_EQ(missing, c.missing);
    }
}

} // namespace
