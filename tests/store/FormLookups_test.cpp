/*
 * Checks how forms, their elements and their text outputs are found by id, and two small helpers
 * for truth texts and default sorts. The lookups read the forms in the global gDatabase, so a
 * fixture fills two form slots before a test and sets the form count back to 0 after it. Ids and
 * positions differ, so a function that returned one for the other would fail. Fields derived from
 * the parameters are valid only after ieRebuildFieldCache, which has to run again when elements
 * change.
 */
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/DefaultSort.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/TextOutputRefs.h"
#include "store/TextTruth.h"
#include "store/ValueType.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// The pairs go into the Params text through ParSet. Derived fields such as KindOrdinal and
// TextType are not set here; they keep their defaults until the field cache is rebuilt.
ElementDef element(int32_t id, int16_t kind, const QString& name, std::initializer_list<std::pair<const char*, const char*>> params = {})
{
    ElementDef e;
    e.Id = id;
    e.Kind = kind;
    e.Name = name;
    for (const auto& [key, value] : params)
        ParSet(e.Params, QString::fromUtf8(key), QString::fromUtf8(value));
    return e;
}

class FormLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDatabase.head.FormCount = 2;
        FormDef& first = formAt(0);
        // The slots are global and outlive a test. Without the reset, derived fields such as the
        // relation list would carry over from an earlier test.
        first = FormDef{};
        first.Id = 7;
        // Id 7 is left out, so the distance between id and position changes: id 6 is at position
        // 5, but id 8 is at 6 and id 9 at 7.
        first.Elements = {element(1, ElText, "Name"), element(2, ElCombo, "Kind"), element(3, ElText, "Price", {{"ttype", "5"}}),
                          element(4, ElLabel, "Caption"), element(5, ElRelationGrid, "Parts", {{"link_id", "2"}, {"rel_rectype", "9"}}),
                          element(6, ElValueButton, "Supplier", {{"doing", "3"}, {"link_id", "1"}, {"rel_rectype", "9"}}),
                          element(8, ElValueButton, "Supplier name", {{"doing", "4"}}),
                          element(9, ElText, "Code", {{"is_system", "1"}, {"tformat", "000"}})};
        // ElementCount is kept apart from the vector's size, so it has to be set again whenever
        // elements are added.
        first.ElementCount = int16_t(first.Elements.size());
        TextOutput letter;
        letter.Id = 4;
        TextOutput mail;
        mail.Id = 11;
        first.TextOutputs = {letter, mail};
        first.TextOutputCount = 2;
        FormDef& second = formAt(1);
        second = FormDef{};
        second.Id = 9;
    }
    void TearDown() override { gDatabase.head.FormCount = 0; }
};

TEST_F(FormLookups, FindFormsAndElementsOrReportAbsence)
{
    EXPECT_EQ(frFormIndex(7), 0);
    EXPECT_EQ(frFormIndex(9), 1);
    EXPECT_EQ(frFormIndex(8), -1);
    EXPECT_EQ(frElementIndex(6, formAt(0)), 5);
    EXPECT_EQ(frElementIndex(99, formAt(0)), -1);
    // The argument order differs between the lookups: frElementName(3, 7) is element 3 of form 7,
    // while neFormHasElement(7, 8) is form 7, element 8.
    EXPECT_EQ(frElementName(3, 7), "Price");
    EXPECT_EQ(frElementName(3, 8), "???");
    EXPECT_EQ(frElementName(99, 7), "???");
    // An unknown id gives a nameless label instead of an error; absence itself shows in the -1 of
    // frElementIndex.
    const ElementDef missing = frGetElement(99, formAt(0));
    EXPECT_EQ(missing.Kind, ElLabel);
    EXPECT_EQ(missing.Name, "");
    EXPECT_EQ(frGetElement(2, formAt(0)).Name, "Kind");
    EXPECT_TRUE(neFormHasElement(7, 8));
    EXPECT_FALSE(neFormHasElement(9, 8));
}

TEST_F(FormLookups, SignaturesDifferWhenElementsDo)
{
    const QString before = frFormSignature(formAt(0));
    // Each element is written as id, kind, name length, name and position: "1,2,4:Name,0" is id 1,
    // kind 2, four characters, position 0.
    EXPECT_TRUE(before.startsWith(QStringLiteral("*1,2,4:Name,0*2,4,4:Kind,1*")));
    formAt(0).Elements[1].Name = QStringLiteral("Sort");
    EXPECT_NE(frFormSignature(formAt(0)), before);
    EXPECT_EQ(frFormSignature(formAt(1)), "");
}

// Run together without delimiters, these pairs of element lists gave the same signature.
TEST_F(FormLookups, SignaturesOfDifferentStructuresNeverCollide)
{
    // In the first pair, id 11 with kind 2 would run together as 112, just like id 1 with kind 12.
    // In the last, the name imitates the text of a second element; its length prefix is 11 where
    // the real two-element list has 1, so the signatures still differ.
    const struct {
        const char* what;
        std::vector<ElementDef> a, b;
    } cases[] = {
        {"id and kind", {element(1, ElStaticImage, "")}, {element(11, ElText, "")}},
        {"kind and name", {element(1, ElLabel, "2")}, {element(1, ElStaticImage, "")}},
        {"id, kind and name", {element(1, ElLabel, "2x")}, {element(11, ElText, "x")}},
        {"a delimiter in a name", {element(1, ElText, "a,0*2,2,1:b")}, {element(1, ElText, "a"), element(2, ElText, "b")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormDef a, b;
        a.Elements = c.a;
        a.ElementCount = int16_t(a.Elements.size());
        b.Elements = c.b;
        b.ElementCount = int16_t(b.Elements.size());
        EXPECT_NE(frFormSignature(a), frFormSignature(b));
    }
}

TEST_F(FormLookups, ElementsHoldDataByKind)
{
    // The member any is the result expected with false as second argument, stored the one with
    // true. The relation grid 5 and the value button 8, whose doing is 4, hold data but no stored
    // data; the value button 6, whose doing is 3, has both.
    struct Case {
        int32_t id;
        bool any, stored;
    } const cases[] = {{1, true, true}, {4, false, false}, {5, true, false}, {6, true, true}, {8, true, false}};
    for (const Case& c : cases) {
        const ElementDef e = frGetElement(c.id, formAt(0));
        EXPECT_EQ(neElementHoldsData(e, false), c.any) << c.id;
        EXPECT_EQ(neElementHoldsData(e, true), c.stored) << c.id;
    }
}

TEST_F(FormLookups, TheFieldCacheIsBuiltFromTheParameters)
{
    // Any value but 0 will do here; it makes visible that the rebuild clears the id.
    gDatabase.ruleCacheRecID = 12;
    ieRebuildFieldCache();
    EXPECT_EQ(gDatabase.ruleCacheRecID, 0);
    const FormDef& form = formAt(0);
    // Kind ordinals count per kind in element order: texts 1, 3, 9 are 0, 1, 2.
    const int16_t ordinals[] = {0, 0, 1, 0, 0, 0, 1, 2};
    for (size_t i = 0; i < form.Elements.size(); ++i)
        EXPECT_EQ(form.Elements[i].KindOrdinal, ordinals[i]) << i;
    int16_t kind = 0;
    int16_t control = 0;
    // The second result is the element's ordinal within its kind, not its position: element 9 is
    // at position 7 but is the third text, hence 2.
    frElementCtl(9, form, kind, control);
    EXPECT_EQ(kind, ElText);
    EXPECT_EQ(control, 2);
    frElementCtl(99, form, kind, control);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(control, -1);
    EXPECT_EQ(form.Elements[2].TextType, 5);
    EXPECT_EQ(form.Elements[5].Doing, 3);
    EXPECT_EQ(form.Elements[7].DisplayFormat, "000");
    // The label and the text with is_system are marked as having no data, while the plain text
    // stays 0.
    EXPECT_EQ(form.Elements[3].NoData, -1);
    EXPECT_EQ(form.Elements[7].NoData, -1);
    EXPECT_EQ(form.Elements[0].NoData, 0);
    // The grid and the value button with doing 3 are listed in element order; the button with
    // doing 4 is not. The list id packs link_id and rel_rectype into one negative number: link 2
    // and type 9 give -400009, link 1 and type 9 give -300009.
    ASSERT_EQ(form.RelationFieldCount, 2);
    EXPECT_EQ(form.RelationElementIndexes[0], 4);
    EXPECT_EQ(form.RelationListFieldIds[0], -(200000 + 100000 * 2 + 9));
    EXPECT_EQ(form.RelationElementIndexes[1], 5);
    EXPECT_EQ(form.RelationListFieldIds[1], -(200000 + 100000 * 1 + 9));

    // A relational field added later is in the list after the next rebuild.
    formAt(0).Elements.push_back(element(10, ElValueButton, "Buyer", {{"doing", "3"}, {"link_id", "3"}, {"rel_rectype", "7"}}));
    formAt(0).ElementCount = int16_t(formAt(0).Elements.size());
    ieRebuildFieldCache();
    ASSERT_EQ(formAt(0).RelationFieldCount, 3);
    EXPECT_EQ(formAt(0).RelationElementIndexes[2], 8);
}

TEST_F(FormLookups, TextOutputReferences)
{
    EXPECT_EQ(neTextOutRef(7, 11), "7*11");
    // A reference is the form id, a star and the output id; the results are positions. "7*5" still
    // finds its form although the output is absent, and "9*4" finds a form that has no outputs.
    // Only a reference with both parts found is valid.
    struct Case {
        const char* ref;
        int32_t formIndex, index;
        bool valid;
    } const cases[] = {{"7*11", 0, 1, true}, {"7*4", 0, 0, true},    {"7*5", 0, -1, false}, {"8*4", -1, -1, false},
                       {"*4", -1, -1, false}, {"74", -1, -1, false}, {"", -1, -1, false},   {"9*4", 1, -1, false}};
    for (const Case& c : cases) {
        const QString ref = QString::fromUtf8(c.ref);
        EXPECT_EQ(neTextOutFormIndex(ref), c.formIndex) << c.ref;
        EXPECT_EQ(neTextOutIndex(ref), c.index) << c.ref;
        EXPECT_EQ(neTextOutValid(ref), c.valid) << c.ref;
    }
    int32_t formId = 0;
    int32_t index = 0;
    // Parsing returns the form id as written, even though no form 8 exists; only the output index
    // reports the failure.
    neParseTextOutRef(QStringLiteral("8*4"), formId, index);
    EXPECT_EQ(formId, 8);
    EXPECT_EQ(index, -1);
}

TEST(TrueTexts, OnlyTheListedTextsAreFalse)
{
    for (const char* text : {"0", "-", "", "   ", "FALSE", "false"})
        EXPECT_FALSE(neIsTrueText(QString::fromUtf8(text))) << text;
    // Blanks alone count as false, but " 0" is true: the text is not trimmed before it is compared
    // with "0".
    for (const char* text : {"no", " 0", "1", "x", "00"})
        EXPECT_TRUE(neIsTrueText(QString::fromUtf8(text))) << text;
}

TEST(DefaultSort, SetsOnlyAnAbsentKey)
{
    QString params;
    // The value is the two numbers joined by a semicolon, with a "z" added when the last argument
    // is true. That argument may be a bool, a text or a number, so "1" acts like true and 0 like
    // false.
    neSetDefaultSort(params, QStringLiteral("sort"), 7, 3, true);
    EXPECT_EQ(ParGet(params, QStringLiteral("sort")), "7;3z");
    neSetDefaultSort(params, QStringLiteral("sort2"), 7, 4, QStringLiteral("1"));
    EXPECT_EQ(ParGet(params, QStringLiteral("sort2")), "7;4z");
    neSetDefaultSort(params, QStringLiteral("sort3"), 7, 5, 0);
    EXPECT_EQ(ParGet(params, QStringLiteral("sort3")), "7;5");
    ParSet(params, QStringLiteral("kept"), QString());
    neSetDefaultSort(params, QStringLiteral("kept"), 7, 6, false);
    // An empty result alone cannot tell a key with an empty value from an absent one. This call
    // sets gParFound for the check that follows, which proves the key was there and was left
    // alone.
    ParGet(params, QStringLiteral("kept"));
    EXPECT_TRUE(gParFound);
    EXPECT_EQ(ParGet(params, QStringLiteral("kept")), "");
}

} // namespace
} // namespace korva
