// Relation links: lists kept in step on both sides of two-way relations, one-way relations,
// reading lists with hidden and deleted records, and relation set names.
#include "SortFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WriteRefusal.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/RecordAccess.h"
#include "store/RecordLinks.h"
#include "store/RecordLocks.h"
#include "store/RecordSetData.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// Checks how relation links between an orders form and an items form are stored, read and removed.
// The fixture builds both forms, an action that records its runs, and five records; most tests
// then change links of a freshly loaded order through neApplyRelLinks or neChangeRelLinks. What
// was saved is read back with list() and compared byte for byte with packed(), while the actions
// list shows which linked records had their change action run. Forms are named by id (5 and 7) in
// lists and parameters, but by position (0 and 1, as added) in formAt and the neRelElement calls.
constexpr int32_t orders = 5, items = 7;
constexpr int32_t orderName = 1, itemName = 1;
constexpr int32_t twoWayGrid = 50, oneWayGrid = 51;
constexpr int32_t link = 2, oneWayLink = 3;

// The stored form of a list: 4 little-endian bytes per id, one character per byte.
QString packed(std::initializer_list<int32_t> ids)
{
    QString value;
    // The unsigned cast takes a negative id as its bit pattern: 0x01020304 becomes 04 03 02 01,
    // and -5 becomes FB FF FF FF.
    for (int32_t id : ids)
        for (int b = 0; b < 4; ++b)
            value += QChar(char16_t((uint32_t(id) >> (8 * b)) & 0xFF));
    return value;
}

class RecordLinks : public testing::SortFixture {
protected:
    void SetUp() override
    {
        SortFixture::SetUp();
        const QString onChange2 = actionLine();
        addForm(orders, {{orderName, ElText, "ttype=0"}, {twoWayGrid, ElRelationGrid, "link_id=2;rel_rectype=7"},
                            {oneWayGrid, ElRelationGrid, "link_id=3;rel_rectype=7;rel_oneway=1"}});
        addForm(items, {{itemName, ElText, "ttype=0"}, {60, ElRelationGrid, "link_id=2;rel_rectype=5"}});
        // The action hangs on the items form alone, so a two-way change that touches both records
        // still adds one line to actions for each linked item. The digit ending the name is the
        // link number, 2 or 3.
        ParSet(formAt(1).Params, QStringLiteral("mmr_relset_onchange2"), onChange2);
        ParSet(formAt(1).Params, QStringLiteral("mmr_relset_onchange3"), onChange2);

        ActionCommandDef def;
        def.Code = QStringLiteral("t_rel");
        def.DisplayText = QStringLiteral("TST  t_rel");
        setActionCommands({def});
        registerAction(QStringLiteral("t_rel"), [this](ActionContext& c) {
            actions << QStringLiteral("%1 add=%2 cancel=%3")
                           .arg(c.Record.Id)
                           .arg(pvGetVarValue(c.Vars, QStringLiteral("SYS:rel_is_add")),
                               pvGetVarValue(c.Vars, QStringLiteral("SYS:rel_op_cancel")));
            return QStringLiteral("0");
        });

        order = addRecordOf(orders, mainFolderId, {{orderName, QStringLiteral("Order")}});
        // The first two names run against the order of creation, so a list sorted by name cannot
        // pass for an unsorted one: itemB holds "a item" and itemA "b item".
        itemA = addRecordOf(items, mainFolderId, {{itemName, QStringLiteral("b item")}});
        itemB = addRecordOf(items, mainFolderId, {{itemName, QStringLiteral("a item")}});
        itemC = addRecordOf(items, mainFolderId, {{itemName, QStringLiteral("c item")}});
        hiddenItem = addRecordOf(items, privateFolder, {{itemName, QStringLiteral("private item")}});
    }
    void TearDown() override
    {
        resetExecutorState();
        SortFixture::TearDown();
    }

    static QString actionLine()
    {
        ActionLine line;
        line.Code = QStringLiteral("t_rel");
        return pvBuildActionLine(line);
    }

    // Reads the stored record, not a copy held by the test, so a change that was never saved shows
    // as missing. formId is the form of the records in the list, not of the record that holds it:
    // an order's items are list(order, link, items).
    static QString list(int32_t recordId, int32_t linkId, int32_t formId)
    {
        return qeGetData(stored(recordId), linkListFieldId(linkId, formId));
    }

    // Loads the order anew for each call and drops the copy afterwards, so nothing carries over to
    // the next call except what neApplyRelLinks saved.
    bool apply(bool add, std::vector<int32_t> ids, int32_t linkId = link, bool oneWay = false)
    {
        RecordData record = loaded(order);
        return neApplyRelLinks(add, record, int32_t(ids.size()), ids, linkId, oneWay);
    }

    QStringList actions;
    int32_t order = 0, itemA = 0, itemB = 0, itemC = 0, hiddenItem = 0;
};

TEST_F(RecordLinks, TwoWayLinksAreStoredOnBothSidesAndRemovedFromBoth)
{
    ASSERT_TRUE(apply(true, {itemA}));
    EXPECT_EQ(list(order, link, items), packed({itemA}));
    EXPECT_EQ(list(itemA, link, orders), packed({order}));
    EXPECT_EQ(actions, QStringList{QStringLiteral("%1 add=1 cancel=0").arg(itemA)});
    EXPECT_TRUE(gDatabase.changingRecs.trimmed().isEmpty())
        << "both records are committed: " << gDatabase.changingRecs.toStdString();

    actions.clear();
    EXPECT_FALSE(apply(true, {itemA})) << "the same pair again";
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_EQ(list(order, link, items), packed({itemA}));

    ASSERT_TRUE(apply(true, {itemB, itemC}));
    EXPECT_EQ(list(order, link, items), packed({itemA, itemB, itemC}));
    EXPECT_EQ(list(itemC, link, orders), packed({order}));

    actions.clear();
    ASSERT_TRUE(apply(false, {itemA}));
    EXPECT_EQ(list(order, link, items), packed({itemC, itemB})) << "the last id takes the removed one's place";
    // A list that loses its only id becomes an empty value, not four zero bytes.
    EXPECT_EQ(list(itemA, link, orders), QString());
    EXPECT_EQ(actions, QStringList{QStringLiteral("%1 add=0 cancel=0").arg(itemA)});
    EXPECT_FALSE(apply(false, {itemA}));
}

// The file refuses every write: each linked record's back-link is refused, and the linked
// record, whose copy the change does not keep, is free again.
TEST_F(RecordLinks, ALinkedRecordTheFileRefusesIsFreedAgain)
{
    engine::refuseWrites(1, true);
    (void)apply(true, {itemA, itemB}); // the refusals are told; the order's copy is the caller's
    engine::refuseWrites(0, false);
    EXPECT_FALSE(takeMessages().isEmpty());
    for (const int32_t id : {itemA, itemB})
        EXPECT_FALSE(neRecBeingChanged(id)) << "nobody holds the change of " << id;
    EXPECT_EQ(list(itemA, link, orders), QString());
}

TEST_F(RecordLinks, ARecordLinkedToItselfKeepsWhatTheChangeActionDid)
{
    // Issue: the record was changed twice, in the caller's copy and in a second one loaded as
    // the linked record; the second was saved first and then overwritten by the first.
    constexpr int32_t selfLink = 4;
    ActionCommandDef def;
    def.Code = QStringLiteral("t_touch");
    setActionCommands({def});
    registerAction(QStringLiteral("t_touch"), [](ActionContext& c) {
        EXPECT_TRUE(qeSetData(c.Record, orderName, qeGetData(c.Record, orderName) + QStringLiteral(" touched"), true, {}));
        return QStringLiteral("0");
    });
    ActionLine touch;
    touch.Code = QStringLiteral("t_touch");
    // This time the action belongs to the orders form, because the linked record is the order
    // itself. The items form has none for link 4, so linking itemA runs nothing.
    ParSet(formAt(0).Params, QStringLiteral("mmr_relset_onchange4"), pvBuildActionLine(touch));

    ASSERT_TRUE(apply(true, {order, itemA}, selfLink));
    // Both sides of this link are the same field of the same record, and the id must stand in it
    // once.
    EXPECT_EQ(list(order, selfLink, orders), packed({order}));
    EXPECT_EQ(qeGetData(stored(order), orderName), QStringLiteral("Order touched"));
    EXPECT_TRUE(gDatabase.changingRecs.trimmed().isEmpty()) << gDatabase.changingRecs.toStdString();

    ASSERT_TRUE(apply(false, {order}, selfLink));
    EXPECT_EQ(list(order, selfLink, orders), QString());
    EXPECT_EQ(qeGetData(stored(order), orderName), QStringLiteral("Order touched touched"));
}

// neChangeRelLinks takes an element id in place of a link and a direction and finds both in that
// element's parameters: 51 gives link 3 one way, 50 gives link 2 on both sides. For an id the form
// does not have it returns false.
TEST_F(RecordLinks, AnElementsRelationDecidesLinkAndDirection)
{
    RecordData record = loaded(order);
    const std::vector<int32_t> ids{itemA};
    ASSERT_TRUE(neChangeRelLinks(true, record, 1, ids, oneWayGrid));
    EXPECT_EQ(list(order, oneWayLink, items), packed({itemA}));
    EXPECT_EQ(list(itemA, oneWayLink, orders), QString()) << "one way: the other side stays";
    EXPECT_EQ(actions, QStringList{QStringLiteral("%1 add=1 cancel=0").arg(itemA)}) << "its action still runs";
    EXPECT_TRUE(gDatabase.changingRecs.trimmed().isEmpty());

    record = loaded(order);
    ASSERT_TRUE(neChangeRelLinks(true, record, 1, ids, twoWayGrid));
    EXPECT_EQ(list(itemA, link, orders), packed({order}));
    EXPECT_FALSE(neChangeRelLinks(true, record, 1, ids, 999)) << "no such element";
}

TEST_F(RecordLinks, TheScriptInputRecordLinksOnlyOneWay)
{
    // One mention of the script input record is enough to refuse the whole list, so itemA, named
    // before it, is not linked either.
    EXPECT_FALSE(apply(true, {itemA, scriptInputRecordId}));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2595, 0)});
    EXPECT_EQ(list(order, link, items), QString());

    RecordData input;
    input.Id = scriptInputRecordId;
    input.FormId = orders;
    const std::vector<int32_t> ids{itemA};
    EXPECT_FALSE(neApplyRelLinks(true, input, 1, ids, link, false));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2595, 0)});
    ASSERT_TRUE(neApplyRelLinks(true, input, 1, ids, link, true));
    EXPECT_EQ(qeGetData(input, linkListFieldId(link, items)), packed({itemA}));
    EXPECT_EQ(list(itemA, link, orders), QString());
}

TEST_F(RecordLinks, ReadingDropsRecordsTheUserMayNotSeeOrThatWereDeleted)
{
    ASSERT_TRUE(apply(true, {itemA, itemB, hiddenItem, itemC}));
    ASSERT_TRUE(engine::ffDeleteEl(itemC));
    testing::loginAs(staff);

    RecordData record = loaded(order);
    int32_t count = -1;
    std::vector<int32_t> ids;
    // With true as the last argument the list comes back as stored, hidden and deleted ids
    // included; false leaves those out. ids may be longer than count, so only its first count
    // entries are compared.
    neGetRelLinks(record, items, count, ids, link, true);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + count), (std::vector<int32_t>{itemA, itemB, hiddenItem, itemC}));
    neGetRelLinks(record, items, count, ids, link, false);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + count), (std::vector<int32_t>{itemA, itemB}));

    std::vector<int32_t> rank;
    // The key carries the id of the items form and that of its name element. rank receives
    // positions in ids, not record ids: with itemA at 0 and itemB at 1, sorting by name gives 1,
    // 0.
    neGetSortedRelLinks(record, items, count, ids, QStringLiteral("7;1"), rank, link);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(ids[size_t(rank[0])], itemB) << "a item";
    EXPECT_EQ(ids[size_t(rank[1])], itemA) << "b item";

    testing::loginAs(admin);
    record = loaded(order);
    EXPECT_TRUE(neApplyRelLinks(false, record, 2, {itemA, itemC}, link, false)) << "the deleted record is skipped";
    // From A, B, hidden, C the last id moves into A's slot. C stays listed although its removal
    // was asked for too, and the call still returns true for the one link it removed.
    EXPECT_EQ(list(order, link, items), packed({itemC, itemB, hiddenItem}));
}

TEST_F(RecordLinks, ListsOfEveryFormJoinInTheOrderOfTheFormsTable)
{
    const int32_t otherOrder = addRecordOf(orders, mainFolderId, {{orderName, QStringLiteral("Other")}});
    ASSERT_TRUE(apply(true, {itemA}));
    ASSERT_TRUE(apply(true, {otherOrder}));
    RecordData record = loaded(order);
    int32_t count = 0;
    std::vector<int32_t> ids;
    // Form 0 asks for the lists of all forms. The orders form was added first, so otherOrder comes
    // before itemA although it was linked later.
    neGetRelLinks(record, 0, count, ids, link, false);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(ids[0], otherOrder);
    EXPECT_EQ(ids[1], itemA);
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(list(otherOrder, link, orders), packed({order}));
}

TEST_F(RecordLinks, ReadingAndWritingAListInMemory)
{
    RecordData record = loaded(order);
    RecordData toFind;
    toFind.Id = itemB;
    int32_t count = -1;
    std::vector<int32_t> ids;
    EXPECT_EQ(neReadLinkList(record, link, items, count, ids, toFind), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ids.size(), 1u);

    ASSERT_TRUE(neWriteLinkList(record, link, items, {itemA, itemB, -5, 0x01020304}, 4));
    EXPECT_EQ(qeGetData(record, linkListFieldId(link, items)), packed({itemA, itemB, -5, 0x01020304}));
    // The result is the position of the searched id, 1 for itemB. The length has to be taken from
    // count, because ids is larger.
    EXPECT_EQ(neReadLinkList(record, link, items, count, ids, toFind), 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(ids[2], -5);
    toFind.Id = -5;
    EXPECT_EQ(neReadLinkList(record, link, items, count, ids, toFind), -1) << "ids of 0 or less are not searched";

    RecordData none;
    EXPECT_FALSE(neAddRelLink(record, none, link, items));
    EXPECT_TRUE(neRemoveRelLink(record, itemA, link, items));
    // The last of the four ids, 0x01020304, has filled the slot of itemA, and -5 has kept its
    // sign.
    EXPECT_EQ(qeGetData(record, linkListFieldId(link, items)), packed({0x01020304, itemB, -5}));
    ASSERT_TRUE(neWriteLinkList(record, link, items, {}, 0));
    EXPECT_EQ(qeGetData(record, linkListFieldId(link, items)), QString());
}

TEST_F(RecordLinks, RelationSetNamesLiveWithTheSmallerFormId)
{
    EXPECT_EQ(neRelSetName(items, orders, 3), txGetText(1453, 3));
    // The name is kept with form 5, and its key holds the other form's id and the set number, 7-3,
    // whichever way round the forms are given. The spaces stay in the stored text and are cut off
    // on reading.
    neSetRelSetName(items, orders, 3, QStringLiteral("  Lines "));
    EXPECT_EQ(ParGet(formAt(0).Params, QStringLiteral("relset_name7-3")), QStringLiteral("  Lines "));
    EXPECT_EQ(neRelSetName(orders, items, 3), QStringLiteral("Lines"));
    EXPECT_EQ(neRelSetName(orders, items, 4), txGetText(1453, 4));
    // Both arguments are positions counted from 0: form 0 is orders, and its elements 1 and 2 are
    // the two grids. A position past the last element gives link 0.
    EXPECT_EQ(neRelElementForm(0, 1), items);
    EXPECT_EQ(neRelElementLinkId(0, 2), oneWayLink);
    EXPECT_EQ(neRelElementLinkId(0, 9), 0);
}

} // namespace
} // namespace korva
