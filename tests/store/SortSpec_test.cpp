// Sort texts and their parsed form.
#include "SortFixture.h"

#include "store/RecordSort.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::ElementSpec;

class SortSpecs : public testing::SortFixture {};

// One expected key; descending is 0 for a rising and -1 for a falling order, as SortSpec holds it.
struct Key {
    int32_t field;
    int16_t descending;
};

// The count is asserted before the loops, since a wrong one would make the key comparisons
// meaningless; a failure there leaves this helper but not the test that called it. Slots past the
// count must be zero, so that no key of a longer text is left behind.
void expectSpec(const SortSpec& spec, int32_t formId, std::initializer_list<Key> keys)
{
    EXPECT_EQ(spec.FormId, formId);
    ASSERT_EQ(spec.KeyCount, int16_t(keys.size()));
    int k = 0;
    for (const Key& key : keys) {
        EXPECT_EQ(spec.FieldIds[size_t(k)], key.field) << "key " << k;
        EXPECT_EQ(spec.Descending[size_t(k)], key.descending) << "key " << k;
        ++k;
    }
    for (; k < maxSortKeys; ++k) {
        EXPECT_EQ(spec.FieldIds[size_t(k)], 0) << "unused key " << k;
        EXPECT_EQ(spec.Descending[size_t(k)], 0) << "unused key " << k;
    }
}

TEST_F(SortSpecs, TextsParseIntoFormAndKeys)
{
    // Element 70 comes first and so is the main field of form 7: the text "7" becomes one key on
    // field 70. Form 8 is not there to be looked up, which leaves its key at field 0.
    addForm(7, {{70, ElText, "ttype=0"}, {71, ElText, "ttype=5"}});
    SCOPED_TRACE("a bare number sorts by the main field");
    expectSpec(neParseSortSpec(QStringLiteral("7")), 7, {{70, 0}});
    expectSpec(neParseSortSpec(QStringLiteral("8")), 8, {{0, 0}}); // no such form
    SCOPED_TRACE("a trailing separator is one key 0");
    expectSpec(neParseSortSpec(QStringLiteral("7;")), 7, {{0, 0}});
    expectSpec(neParseSortSpec(QStringLiteral("12;105z;3")), 12, {{105, -1}, {3, 0}});
    expectSpec(neParseSortSpec(QStringLiteral("12;105;107z")), 12, {{105, 0}, {107, -1}});
    SCOPED_TRACE("only a lower-case z descends");
    expectSpec(neParseSortSpec(QStringLiteral("12;105Z")), 12, {{105, 0}});
    expectSpec(neParseSortSpec(QStringLiteral("12;z105")), 12, {{0, -1}}); // the number must come first
    SCOPED_TRACE("special fields and the main-field key");
    expectSpec(neParseSortSpec(QStringLiteral("12;-2;-7z")), 12, {{-2, 0}, {-7, -1}});
    SCOPED_TRACE("a form number not written as the number it reads as");
    // "07" reads as form 7 but is not the text "7", so it does not count as a bare number and gets
    // no main-field key.
    expectSpec(neParseSortSpec(QStringLiteral("07")), 7, {});
    SCOPED_TRACE("past six keys the first six are kept");
    // Eight keys follow form 1. Fields 1 to 6 stay, the sixth with its falling order, and 7 and 8
    // are dropped without making the text invalid.
    expectSpec(neParseSortSpec(QStringLiteral("1;1;2;3;4;5;6z;7;8")), 1, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, -1}});
    expectSpec(neParseSortSpec(QString()), 0, {});
}

TEST_F(SortSpecs, BuildingGivesBackTheTextItWasParsedFrom)
{
    // These texts name their keys outright. A bare "7" would not come back unchanged, because
    // parsing turns it into a key on the main field.
    for (const char* text : {"12;105z;3", "12;105;107z", "5;-2", "1;1;2;3;4;5;6z", "-4;0z"}) {
        SCOPED_TRACE(text);
        const QString sortText = QString::fromLatin1(text);
        EXPECT_EQ(neSortSpecText(neParseSortSpec(sortText)), sortText);
    }
    SortSpec spec;
    spec.FormId = 3;
    spec.KeyCount = 2;
    spec.FieldIds = {9, -7};
    spec.Descending = {0, -1};
    EXPECT_EQ(neSortSpecText(spec), QStringLiteral("3;9;-7z"));
    EXPECT_EQ(neSortSpecText(neParseSortSpec(neSortSpecText(spec))), QStringLiteral("3;9;-7z"));
}

TEST_F(SortSpecs, TheEngineTextNamesEachPlainKeyWithItsKind)
{
    addForm(12, {{100, ElText, "ttype=0"}, {105, ElText, "ttype=0"}, {107, ElText, "ttype=5"}, {108, ElText, "ttype=3"},
                    {109, ElText, "ttype=4"}, {110, ElText, "ttype=2"}, {111, ElRichText, ""},
                    {112, ElValueButton, "doing=6"}, {113, ElValueButton, "doing=5"}});
    // The engine text is the form, the number of keys, then field, kind and direction for each
    // key, every number closed by a semicolon. "12;105;107z" gives 2 keys: 105 of kind 2 rising
    // (0) and 107 of kind 1 falling (1, where the spec holds -1). Key -2 is written as the main
    // field, 100. One key the engine cannot compare empties the whole text, as 110 does beside the
    // plain 105.
    const struct {
        const char* sortText;
        const char* engineText;
    } cases[] = {
        {"12;105;107z", "12;2;105;2;0;107;1;1;"},
        {"12;108z;109", "12;2;108;3;1;109;4;0;"},
        {"12;-2", "12;1;100;2;0;"},
        {"12;113", "12;1;113;1;0;"},
        {"12;105;110", ""}, // a formula compares by its display text
        {"12;111", ""},     // rich text by its plain line
        {"12;112", ""},     // a folder field by the folder's name
        {"12;-7", ""},
        {"99;1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sortText);
        SortSpec spec = neParseSortSpec(QString::fromLatin1(c.sortText));
        EXPECT_EQ(engineSortText(spec), QString::fromLatin1(c.engineText));
    }
}

} // namespace
} // namespace korva
