// Cloning, deleting and sorting the templates of record types.
#include "TemplatesFixture.h"

#include "common/TextHelpers.h"
#include "support/QStringPrinting.h"
#include "textout/TextOutputTemplates.h"

namespace korva {
namespace {

using testing::TemplatesFixture;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TemplateLists : public TemplatesFixture {};

TEST_F(TemplateLists, SortingByNameOrdersByCharacterCodeInEveryRecordType)
{
    for (const char* name : { "beta", "Zeta", "alpha", "Alpha" })
        addTemplate(0, QString::fromUtf8(name), 0);
    // Another record type, and kinds of every group: all are sorted.
    for (const auto& [name, kind] : { std::pair{ "mail", 7 }, std::pair{ "Clip", 6 }, std::pair{ "doc", 4 } })
        addTemplate(1, QString::fromUtf8(name), int16_t(kind));

    // Takes no form index, so one call sorts the list of each record type, whatever group its
    // kinds belong to.
    sortTextOutputs(TextOutputSortKey::Name);

    // Capitals come first because their codes are lower: Z is 90 and a is 97, so "Zeta" precedes
    // "alpha".
    EXPECT_EQ(names(0), QStringList({ "Alpha", "Zeta", "alpha", "beta" }));
    EXPECT_EQ(names(1), QStringList({ "Clip", "doc", "mail" }));
}

// Equal sort values keep their former order, also past the tenth template (position 10 must
// not count as coming before position 2).
TEST_F(TemplateLists, EqualSortValuesKeepTheirFormerOrder)
{
    // The names repeat, so the ids are what tells the templates apart after sorting.
    std::vector<int32_t> ids;
    for (int i = 0; i < 14; ++i)
        ids.push_back(templateAt(0, addTemplate(0, i % 2 ? QStringLiteral("b") : QStringLiteral("a"), 0)).Id);

    sortTextOutputs(TextOutputSortKey::Name);

    // The even positions were named "a" and the odd ones "b". The first pass therefore collects
    // the ids of 0, 2 to 12 and the second those of 1, 3 to 13, each in the order they were added.
    std::vector<int32_t> expected;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = pass; i < 14; i += 2)
            expected.push_back(ids[size_t(i)]);
    std::vector<int32_t> sorted;
    for (int i = 0; i < 14; ++i)
        sorted.push_back(templateAt(0, i).Id);
    EXPECT_EQ(sorted, expected);
}

TEST_F(TemplateLists, SortingBySettingsAndKind)
{
    addTemplate(0, QStringLiteral("t1"), 8, { { "ext", "txt" }, { "smtp_server", "b.example" } });
    addTemplate(0, QStringLiteral("t2"), 3, { { "ext", "html" }, { "smtp_server", "a.example" } });
    addTemplate(0, QStringLiteral("t3"), 5, {});

    // The cases run one after another on the same list, so each starts from the order the one
    // before left. The last case relies on it: no template has a login, and t3, t2, t1 stays as it
    // was. A missing setting sorts as empty text, which puts t3 first.
    const struct {
        TextOutputSortKey key;
        QStringList order;
    } cases[] = {
        { TextOutputSortKey::Kind, { "t2", "t3", "t1" } },
        { TextOutputSortKey::Extension, { "t3", "t2", "t1" } },
        { TextOutputSortKey::SmtpServer, { "t3", "t2", "t1" } },
        { TextOutputSortKey::SmtpLogin, { "t3", "t2", "t1" } }, // all equal: as they were
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key));
        sortTextOutputs(c.key);
        EXPECT_EQ(names(0), c.order);
    }
}

TEST_F(TemplateLists, ACloneCopiesTheTemplateUnderItsOwnIdAndName)
{
    addTemplate(0, QStringLiteral("first"), 0);
    // Nine parts are given so that the last slot, 8, is filled although the kind has three
    // captions. A clone that copied just the captioned parts would fail the comparison below.
    const int32_t source = addTemplate(0, QStringLiteral("Letter"), 4, { { "ext", "docx" } },
        { QStringLiteral("Dear [Name]"), QStringLiteral("body"), QString(), QString(), QString(), QString(),
            QString(), QString(), QStringLiteral("slot 8") });

    // The source is template 1 of two, so the clone is appended as template 2. The empty name has
    // to be kept as given and not replaced by the source's name.
    const int32_t clone = cloneTextOutput(0, source, QString());

    ASSERT_EQ(clone, 2);
    // Both references are taken after the clone was made, because adding to the list may move its
    // entries and leave an earlier reference dangling.
    const TextOutput& copy = templateAt(0, clone);
    const TextOutput& original = templateAt(0, source);
    EXPECT_EQ(copy.Name, QString());
    EXPECT_EQ(copy.Kind, original.Kind);
    EXPECT_EQ(copy.Parts, original.Parts);
    EXPECT_EQ(copy.Settings, original.Settings);
    EXPECT_NE(copy.Id, original.Id);
    EXPECT_NE(copy.Id, templateAt(0, 0).Id);
    EXPECT_EQ(cloneTextOutput(0, 7, QStringLiteral("x")), -1) << "no such template";
}

// A record type numbers its templates below 700 in the lists: past the limit the numbers of
// two record types would meet, so no clone is made.
TEST_F(TemplateLists, ACloneIsRefusedWhenTheRecordTypeIsFull)
{
    // Leaves exactly one free place. The first clone fills it and answers its index, which is the
    // former count, textOutputLimit - 1, without a message.
    for (int i = 0; i < textOutputLimit - 1; ++i)
        addTemplate(0, QStringLiteral("t%1").arg(i), 0);
    EXPECT_EQ(cloneTextOutput(0, 0, QStringLiteral("last")), textOutputLimit - 1);
    EXPECT_EQ(takeMessages(), QStringList());

    EXPECT_EQ(cloneTextOutput(0, 0, QStringLiteral("one too many")), -1);
    EXPECT_EQ(textOutputCountOf(formAt(0)), textOutputLimit);
    // The number in the message is textOutputItemFactor, the step between record types in the
    // lists, and not textOutputLimit.
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(1752, 1), textOutputItemFactor) });
}

TEST_F(TemplateLists, RemovingMovesTheLaterTemplatesForward)
{
    for (const char* name : { "a", "b", "c" })
        addTemplate(1, QString::fromUtf8(name), 0);

    EXPECT_TRUE(removeTextOutput(1, 0));
    EXPECT_EQ(names(1), QStringList({ "b", "c" }));
    EXPECT_EQ(formAt(1).TextOutputCount, 2);
    // After the first removal two templates are left, so index 2 is just past the end. Record type
    // 5 does not exist either. Both calls answer false and must leave the list as it is.
    EXPECT_FALSE(removeTextOutput(1, 2));
    EXPECT_FALSE(removeTextOutput(5, 0));
    EXPECT_EQ(names(1), QStringList({ "b", "c" }));
}

} // namespace
} // namespace korva
