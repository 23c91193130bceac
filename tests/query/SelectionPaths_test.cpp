// The engine's record query and the record-by-record test select the same records in the same
// order, on random databases and random rule sets.
#include "SelectFixture.h"

#include "actions/ScriptVars.h"
#include "common/CompiledRules.h"
#include "query/RecordSelection.h"

#include <gtest/gtest.h>

#include <random>

using namespace korva;
using namespace korva::testing;

namespace {

// Builds random folder trees, records and compiled rule sets, then runs the same selection by the
// engine, record by record and by automatic choice, and compares the id lists including their
// order. The record-by-record result is the yardstick for the two others. The random helpers draw
// from one generator with a fixed seed, so a draw added or removed anywhere changes the cases that
// follow. The rules are put together directly in compiled form and no rule text is parsed.
class SelectionPaths : public SelectFixture {
protected:
    // The list must not be empty, as size() - 1 would wrap round. The answer refers into the list,
    // so a value picked from a temporary has to be copied within the same expression.
    template <class T> const T& pick(const std::vector<T>& from) { return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)]; }
    // Both ends count: upTo(4) answers 0 to 4.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(rng); }
    // upTo(99) has 100 outcomes, so chance(25) holds for 0 to 24.
    bool chance(int percent) { return upTo(99) < percent; }

    // Spellings on which two ways of reading numbers could part: signs, an exponent, a decimal
    // comma, blanks before or after, and text that is no number.
    const std::vector<QString> numbers{"", "0", "5", "-3", "12.5", "1e3", "abc", "+5", "7,5", " 5", "5 "};
    // Differences in case, a trailing blank, shared beginnings (b, ban, banana), a part from the
    // middle (nana), a control character and a letter outside ASCII.
    const std::vector<QString> texts{"", "apple", "Apple", "APPLE ", "banana", "b", "B", "ban", QStringLiteral("x\bY"),
        QStringLiteral("\u00e4pfel"), "nana", "5"};
    // 2024-1-5 and 2024-01-05 mean the same day but differ as text; one entry carries a time and
    // one is no date.
    const std::vector<QString> dates{"", "2024-01-05", "2023-12-31", "2024-1-5", "2024-01-05 10:00", "x"};
    const std::vector<int32_t> fields{numberField, textField, dateField};

    QString randomValue(int32_t field)
    {
        return field == numberField ? pick(numbers) : field == textField ? pick(texts) : pick(dates);
    }

    // A random record of the folder: empties, other forms, own access levels and owners.
    void addRandomRecord(int32_t folder)
    {
        std::map<int32_t, QString> values;
        // A field left out and a field holding an empty text are different cases; both occur,
        // since the value lists contain "".
        for (const int32_t field : fields)
            if (!chance(15))
                values[field] = randomValue(field);
        // About one record in ten gets its own access level, open or closed in equal parts. It
        // matters in the rounds run as Ann, whose group is 5.
        if (chance(10)) {
            values[-201] = QStringLiteral("1");
            values[-100005] = chance(50) ? QStringLiteral("1") : QStringLiteral("0");
        }
        if (chance(10))
            values[-200] = chance(50) ? QStringLiteral("2") : QStringLiteral("1");
        addListedRecord(folder, values, chance(10) ? otherForm : stockForm);
    }

    // A start folder with sub-folders two levels deep, one of them closed to the staff group;
    // answers the start folder.
    int32_t randomTree()
    {
        const int32_t start = addFolder(mainFolderId, QStringLiteral("Start"));
        std::vector<int32_t> folders{start};
        // A new folder hangs under one made before it, so up to four can form a chain below the
        // start. Each has a one in four chance of being closed.
        for (int i = upTo(4); i > 0; --i) {
            const QString closed = chance(25) ? params({{"!c", "1"}, {"5!g", "0"}}) : QString();
            folders.push_back(addFolder(pick(folders), QStringLiteral("Sub"), closed));
        }
        for (const int32_t folder : folders)
            for (int i = upTo(25); i > 0; --i)
                addRandomRecord(folder);
        // A listed id whose record is gone.
        const int32_t gone = addListedRecord(start, {{numberField, "5"}});
        // The id stays in the folder's list while the record is deleted; both ways have to pass
        // over it alike.
        EXPECT_TRUE(engine::ffDeleteEl(gone));
        return start;
    }

    CompiledCondition randomComparison()
    {
        CompiledCondition c;
        for (size_t side = 0; side < 2; ++side) {
            // The left side is mostly a field. The right side is a field in 25 of 100 cases and
            // otherwise a number or a text in equal parts, so field against field and text against
            // text also occur.
            const int kind = side == 0 ? (chance(85) ? operandField : operandText) : (chance(25) ? operandField : (chance(50) ? operandNumber : operandText));
            c.OperandKind[side] = int16_t(kind);
            if (kind == operandField)
                c.OperandField[side] = pick(fields);
            else
                c.OperandText[side] = kind == operandNumber ? pick(std::vector<QString>{"0", "5", "-3", "12.5", "1000", "7.5"}) : randomValue(pick(fields));
        }
        // upTo(6) + 1 gives 1 to 7, so the unknown 7 can already come up here, also as -7.
        c.Operator = int16_t(upTo(6) + 1) * (chance(20) ? -1 : 1);
        if (chance(3))
            c.Operator = 7; // unknown: never holds
        // Chosen without regard to the field, so texts are also compared as numbers and numbers as
        // text.
        c.CompareKind = chance(50) ? compareNumeric : compareText;
        c.EngineCapable = true;
        if (chance(10)) {
            // Read by display text: the engine cannot decide it, so its hits are tested again.
            c.EngineCapable = false;
            c.UseDisplayText[0] = true;
        } else if (chance(5)) {
            c.AlwaysTrue = true;
        } else if (chance(5)) {
            c.AlwaysFalse = true;
        }
        return c;
    }

    // Groups nest as compiled sets do: every group but the first is referenced once, from a
    // group before it.
    CompiledRuleSet randomRules()
    {
        CompiledRuleSet set;
        set.FormIndex = chance(85) ? 0 : -1;
        set.Ready = true;
        const int groups = 1 + upTo(2);
        set.Groups.resize(size_t(groups));
        for (int g = 0; g < groups; ++g) {
            ConditionGroup& group = set.Groups[size_t(g)];
            group.IsOr = chance(50);
            // The first group may start without members; the later ones get at least one.
            for (int m = upTo(3) + (g > 0 ? 1 : 0); m > 0; --m)
                group.Members.push_back(randomComparison());
        }
        // Group g is referred to from one of the groups 0 to g - 1, so no circle can arise: group
        // 2 goes into group 0 or 1. The place among the members is random too, the end included.
        for (int g = 1; g < groups; ++g) {
            CompiledCondition reference;
            reference.SubGroup = int16_t(g);
            std::vector<CompiledCondition>& members = set.Groups[size_t(upTo(g - 1))].Members;
            members.insert(members.begin() + upTo(int(members.size())), reference);
        }
        return set;
    }

    std::vector<int32_t> select(int32_t start, CompiledRuleSet& rules, int32_t distinct, SelectionWay way)
    {
        VarStore vars;
        std::vector<int32_t> ids;
        // Starts at -1, so a selection that does not set the count fails the check below.
        int32_t count = -1;
        selectCompiled(start, true, rules, RecordData{}, vars, true, distinct, count, ids, way);
        EXPECT_EQ(count, int32_t(ids.size()));
        return ids;
    }

    std::mt19937 rng{20261216};
};

TEST_F(SelectionPaths, EngineAndRecordByRecordSelectTheSameRecordsInTheSameOrder)
{
    int nonEmpty = 0;
    for (int database = 0; database < 6; ++database) {
        // Each pass adds a tree to the same database. The earlier trees stay, but lie outside the
        // new start folder.
        const int32_t start = randomTree();
        for (int round = 0; round < 60; ++round) {
            CompiledRuleSet rules = randomRules();
            // 0 stands for no distinct field.
            const int32_t distinct = chance(25) ? pick(fields) : 0;
            loginAs(chance(50) ? admin : ann);
            SCOPED_TRACE(::testing::Message() << "database " << database << " round " << round << " user " << gCurUser
                                            << " distinct " << distinct);
            const std::vector<int32_t> byRecord = select(start, rules, distinct, SelectionWay::RecordByRecord);
            EXPECT_EQ(select(start, rules, distinct, SelectionWay::Engine), byRecord);
            EXPECT_EQ(select(start, rules, distinct, SelectionWay::Auto), byRecord);
            nonEmpty += byRecord.empty() ? 0 : 1;
        }
    }
    // There are 6 * 60 = 360 rounds. Two empty lists are equal as well, so more than 60 rounds
    // must find records for the comparison to mean something.
    EXPECT_GT(nonEmpty, 60); // the rule sets are not all trivially empty
}

} // namespace
