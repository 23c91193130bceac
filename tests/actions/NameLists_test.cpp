/*
 * Checks the rules for names: forbidden characters are replaced, a taken name gets a number, and
 * variable names are collected without repeats. The first two report to the user, so their calls
 * run inside a MessageCatcher, which passes the result on and keeps the message texts and icons.
 * The expected wording needs loadTestTexts to run first. A name list is an array with spare room
 * and a Count, and only the entries below Count are names.
 */
#include "actions/NameLists.h"

#include "support/MessageCatcher.h"
#include "support/QStringPrinting.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace korva;

// Each forbidden character becomes one underscore, and blanks at the ends are removed: "
// a,b^c#d$e%f " gives "a_b_c_d_e_f".
TEST(NameLists, CleansTypedNames)
{
    loadTestTexts();
    const struct {
        const char* name;
        const char* cleaned;
        const char* message;  // nullptr: no message
    } cases[] = {
        {"Price;Net", "Price_Net", "The name held characters that are not allowed.\r\n\r\n\"Price;Net\" became \"Price_Net\"."},
        {"[a]", "_a_", "The name held characters that are not allowed.\r\n\r\n\"[a]\" became \"_a_\"."},
        {" a,b^c#d$e%f ", "a_b_c_d_e_f", "The name held characters that are not allowed.\r\n\r\n\" a,b^c#d$e%f \" became \"a_b_c_d_e_f\"."},
        {"  Orders  ", "Orders", nullptr},  // trimming alone is no reason
        {"Plain", "Plain", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCatcher catcher;
        EXPECT_EQ(catcher.run([&] { return pvCleanName(QString::fromUtf8(c.name)); }), QString::fromUtf8(c.cleaned));
        // The check is stricter than the message: "  Orders  " is cleaned silently, yet it does
        // not count as clean because cleaning changes it.
        EXPECT_EQ(pvNameIsClean(QString::fromUtf8(c.name)), std::strcmp(c.name, c.cleaned) == 0);
        if (c.message) {
            ASSERT_EQ(catcher.texts.size(), 1);
            EXPECT_EQ(catcher.texts.front(), QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(catcher.texts.isEmpty());
        }
    }

    // A blank name is replaced by "Name" and a number. The number is not fixed, so only its range
    // of 0 to 99 is tested.
    MessageCatcher catcher;
    const QString generated = catcher.run([] { return pvCleanName(QStringLiteral("   ")); });
    ASSERT_TRUE(generated.startsWith(QStringLiteral("Name")));
    const int number = generated.mid(4).toInt();
    EXPECT_TRUE(number >= 0 && number <= 99) << generated;
    ASSERT_EQ(catcher.texts.size(), 1);
    EXPECT_TRUE(catcher.texts.front().startsWith(QStringLiteral("The name was empty.")));
}

TEST(NameLists, RenamesDuplicatesUntilTheNameIsFree)
{
    loadTestTexts();
    QStringList taken{QStringLiteral("Admin")};
    // Takes every suffix from 0 to 99 except 42, so Admin42 is the only free name in that range,
    // in whatever order the numbers are tried.
    for (int n = 0; n < 100; ++n) {
        if (n != 42)
            taken.append(QStringLiteral("Admin%1").arg(n));
    }
    MessageCatcher catcher;
    EXPECT_EQ(catcher.run([&] { return pvRenameDuplicate(QStringLiteral("Admin"), taken); }), QStringLiteral("Admin42"));
    ASSERT_EQ(catcher.texts.size(), 1);
    EXPECT_EQ(catcher.texts.front(), QStringLiteral("The name \"Admin\" is taken. The new name is \"Admin42\""));
    EXPECT_EQ(catcher.icons.front(), QMessageBox::Warning);

    taken.append(QStringLiteral("Admin42"));  // every suffix taken: the name grows
    const QString longer = catcher.run([&] { return pvRenameDuplicate(QStringLiteral("Admin"), taken); });
    // The longer name is not fixed either, so the test asks only that it is free and still begins
    // with the old name.
    EXPECT_FALSE(taken.contains(longer));
    EXPECT_TRUE(longer.startsWith(QStringLiteral("Admin")));
    EXPECT_GE(longer.size(), 7);
}

TEST(NameLists, CollectsUniqueNamesAndClearsTheLists)
{
    StringList list;
    pvAddUniqueName(list, QStringLiteral("  Total  "));
    pvAddUniqueName(list, QStringLiteral("total"));
    pvAddUniqueName(list, QStringLiteral("Sum"));
    EXPECT_EQ(list.Count, 2);
    // Names are stored trimmed and in lower case, which is why "total" is found to be a repeat of
    // "  Total  ".
    EXPECT_EQ(list.Items.mid(0, 2), QStringList({"total", "sum"}));
    EXPECT_GE(list.Items.size(), 3);  // room for one more

    VarNameLists lists;
    lists.Globals = list;
    lists.Statics = list;
    lists.Locals = list;
    lists.Defined = list;
    pvClearVarLists(lists);
    EXPECT_EQ(lists.Globals.Count, 0);
    EXPECT_EQ(lists.Locals.Count, 0);
    EXPECT_EQ(lists.Defined.Count, 0);
    // The clear leaves Statics alone: its two names outlast the reset of the other three lists.
    EXPECT_EQ(lists.Statics.Count, 2);

    // Names left in the array by a clear do not count as present.
    pvAddUniqueName(lists.Globals, QStringLiteral("total"));
    EXPECT_EQ(lists.Globals.Count, 1);
}
