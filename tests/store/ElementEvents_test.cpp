// The uniqueness rule, the "onchange" action and the numbered element events of a record's
// fields.
#include "EventsFixture.h"

#include "common/ParamString.h"
#include "forms/FormWindowState.h"
#include "store/Database.h"
#include "store/ElementEvents.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <QWidget>

#include <memory>

using namespace korva;
using namespace korva::testing;

namespace {

class ElementEvents : public EventsFixture {
protected:
    // Changes the field as the form runtime does: the value first, then the change event.
    void change(RecordData& record, int32_t field, const char* value)
    {
        ASSERT_TRUE(qeSetData(record, field, QString::fromUtf8(value), true, QString()));
        qeFieldChanged(window.get(), record, field, false);
    }
    QString flag(const RecordData& record, int32_t field) const
    {
        return ParGet(gDatabase.uniqueFlags, uniqueFlagKey(record.Id, field));
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

TEST_F(ElementEvents, AValueHeldByAnotherRecordOfTheFolderIsFlaggedUntilChangedAgain)
{
    addRecord(stock, {{codeField, "101"}});
    addRecord(archive, {{codeField, "207"}});
    RecordData record = loadRecord(addRecord(stock, {{codeField, "300"}}));

    change(record, codeField, "101");
    EXPECT_EQ(flag(record, codeField), QStringLiteral("1"));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("The value of \"Code\" is already used by another record.")});

    change(record, codeField, "207"); // held only in another folder: unique here
    EXPECT_EQ(flag(record, codeField), QString());
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ElementEvents, AWholeDatabaseRuleComparesWithTheRecordsOfEveryFolder)
{
    const int32_t sub = addFolder(archive, QStringLiteral("Old"));
    addRecord(sub, {{serialField, "9001"}});
    RecordData record = loadRecord(addRecord(stock, {{serialField, "1001"}}));
    EXPECT_TRUE(qeIsValueUnique(record, serialField, true)) << "its own value counts once";

    change(record, serialField, "9001");
    EXPECT_EQ(flag(record, serialField), QStringLiteral("1"));
    EXPECT_TRUE(qeIsValueUnique(record, serialField, false)) << "no other record of its folder holds it";
}

// Element ids are 32-bit and only grow as a form is edited: an id past 32767 must reach its own
// element, not the one whose id it would read as in 16 bits (65538 as 2, the code field).
TEST_F(ElementEvents, AFieldIdPastSixteenBitsRunsItsOwnRuleAndAction)
{
    constexpr int32_t wideField = 65538;
    FormDef& form = formAt(0);
    form.Elements.push_back(element(wideField, ElText, "Batch",
        {{"sys_unique", "1"}, {"onchange_use", "1"}, {"onchange", ""}}));
    form.ElementCount = int16_t(form.Elements.size());
    ieRebuildFieldCache();
    setElementParam(wideField, QStringLiteral("onchange"), probeAction(QStringLiteral("batch")));
    addRecord(stock, {{wideField, "B7"}, {codeField, "101"}});
    RecordData record = loadRecord(addRecord(stock, {{codeField, "101"}}));

    change(record, wideField, "B7");
    EXPECT_EQ(flag(record, wideField), QStringLiteral("1"));
    EXPECT_EQ(flag(record, codeField), QString()) << "the code field's rule is not run for it";
    EXPECT_EQ(probes, QStringList{QStringLiteral("batch=")});
    takeMessages();
}

TEST_F(ElementEvents, TheChangeActionRunsWithTheOldValueWhichThenFollowsTheField)
{
    setElementParam(nameField, QStringLiteral("onchange_use"), QStringLiteral("1"));
    setElementParam(nameField, QStringLiteral("onchange"), probeAction(QStringLiteral("changed")));
    RecordData record = loadRecord(addRecord(stock, {{nameField, "Drill"}}));
    frRememberOldValue(window.get(), record, nameField);

    change(record, nameField, "Hammer");
    change(record, nameField, "Saw");
    EXPECT_EQ(probes, (QStringList{QStringLiteral("changed=Drill"), QStringLiteral("changed=Hammer")}));

    // "onchange_use" must read exactly 1.
    setElementParam(nameField, QStringLiteral("onchange_use"), QStringLiteral("2"));
    change(record, nameField, "Axe");
    EXPECT_EQ(probes.size(), 2);
}

TEST_F(ElementEvents, NumberedEventsRunWhenSwitchedOnByOneOrMinusOne)
{
    setElementParam(buttonField, QStringLiteral("onevent1"), probeAction(QStringLiteral("event1")));
    setElementParam(buttonField, QStringLiteral("onevent2"), probeAction(QStringLiteral("event2")));
    formWindowState(window.get()).FormFormI = 0;
    RecordData record = loadRecord(addRecord(stock));

    EXPECT_TRUE(qeRunElementEvent(window.get(), record, buttonField, 1, false)); // "-1"
    EXPECT_FALSE(qeRunElementEvent(window.get(), record, buttonField, 2, false)); // "2"
    EXPECT_FALSE(qeRunElementEvent(window.get(), record, buttonField, 3, false)); // absent
    EXPECT_EQ(probes, QStringList{QStringLiteral("event1=")});

    // Switched on without an action: still answered as on.
    setElementParam(buttonField, QStringLiteral("onevent_use3"), QStringLiteral("1"));
    EXPECT_TRUE(qeRunElementEvent(window.get(), record, buttonField, 3, false));

    // A window whose form is not known runs nothing.
    QWidget other;
    EXPECT_FALSE(qeRunElementEvent(&other, record, buttonField, 1, false));
    EXPECT_EQ(probes.size(), 1);
}

} // namespace
