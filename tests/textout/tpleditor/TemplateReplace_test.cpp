// Replacing a text in the parts, the name and the mail settings of a template.
#include "TemplatesFixture.h"

#include "support/QStringPrinting.h"
#include "textout/TemplateReplace.h"

namespace korva {
namespace {

using testing::TemplatesFixture;

// Adds nothing to the fixture; it names the suite.
class TemplateReplacing : public TemplatesFixture {};

TEST_F(TemplateReplacing, ATextIsAskedAboutOnlyWhenItHoldsTheFindTextInItsOwnCase)
{
    // The field decides where the text is put and read back: "Text" means part 0, "Name" the name,
    // and any other word the setting of that key. A row with nullptr also expects the text to stay
    // as it was before.
    const struct {
        const char* name;
        const char* field;
        const char* before;
        bool answer;
        const char* after; // nullptr: not asked
        // Counts the texts that were replaced, not the places in them: "abc and ABC" changes in
        // two places and counts 1. A text the user declines counts 0.
        int32_t count;
    } cases[] = {
        { "bothCasesAskedOnceReplacedBoth", "Text", "abc and ABC", true, "xyz and xyz", 1 },
        { "otherCaseOnlyNeitherAskedNorChanged", "Text", "only ABC", true, nullptr, 0 },
        { "answerNoChangesNothing", "Text", "abc", false, "abc", 0 },
        { "name", "Name", "abc report", true, "xyz report", 1 },
        { "setting", "smtp_server", "mail.abc.example", true, "mail.xyz.example", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextOutput output;
        const QString field = QString::fromUtf8(c.field);
        const QString before = QString::fromUtf8(c.before);
        if (field == u"Text")
            output.Parts[0] = before;
        else if (field == u"Name")
            output.Name = before;
        else
            ParSet(output.Settings, field, before);
        QStringList asked;
        // The finding text decides by its own case whether a question is asked, but a confirmed
        // replacement then takes every case. So "abc and ABC" becomes "xyz and xyz", while "only
        // ABC" never gets as far as the question.
        const int32_t count = replaceInTextOutput(output, field, QStringLiteral("abc"), QStringLiteral("xyz"),
            [&](const QString& text) {
                asked << text;
                return c.answer;
            });
        const QString after = field == u"Text" ? output.Parts[0]
            : field == u"Name"                 ? output.Name
                                               : ParGet(output.Settings, field);
        EXPECT_EQ(count, c.count);
        // The question receives the whole text as it was before the replacement, and once per text
        // even with several matches.
        EXPECT_EQ(asked, c.after ? QStringList { before } : QStringList {});
        EXPECT_EQ(after, c.after ? QString::fromUtf8(c.after) : before);
    }
}

// "Text" means every part slot, those past the kind's parts included, each asked on its own.
TEST_F(TemplateReplacing, TextReachesEveryPartSlot)
{
    TextOutput output;
    // Kind 6 has three parts in the fixture's table, so slot 8 lies beyond them and must be
    // reached all the same.
    output.Kind = 6;
    output.Parts[0] = QStringLiteral("[Name]");
    output.Parts[8] = QStringLiteral("[Name] again");
    int asked = 0;
    // The callback counts its calls and, as the count is above 0 from the first one on, confirms
    // each of them.
    const int32_t count = replaceInTextOutput(output, QStringLiteral("Text"), QStringLiteral("[Name]"),
        QStringLiteral("[Title]"), [&](const QString&) { return ++asked > 0; });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(output.Parts[0], QStringLiteral("[Title]"));
    EXPECT_EQ(output.Parts[8], QStringLiteral("[Title] again"));
}

// A value the settings cannot hold is refused: the setting keeps its value, the confirmed
// replacement still counts.
TEST_F(TemplateReplacing, ARefusedSettingKeepsItsValue)
{
    TextOutput output;
    ParSet(output.Settings, QStringLiteral("smtp_login"), QStringLiteral("joe"));
    // The new value would be "jo" followed by the control character 7, which the settings do not
    // take. The count of 1 therefore says that the user confirmed, not that the value was stored.
    const int32_t count = replaceInTextOutput(output, QStringLiteral("smtp_login"), QStringLiteral("joe"),
        QStringLiteral("jo") + QChar(7), [](const QString&) { return true; });
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ParGet(output.Settings, QStringLiteral("smtp_login")), QStringLiteral("joe"));
}

TEST_F(TemplateReplacing, AnEmptyFindTextOrAnUnknownFieldChangesNothing)
{
    TextOutput output;
    output.Name = QStringLiteral("abc");
    // A call is recorded as a failure but still answers yes, so a wrongly asked question would
    // also go on to change the name and be caught by the last check.
    const auto never = [](const QString&) -> bool {
        ADD_FAILURE() << "asked";
        return true;
    };
    EXPECT_EQ(replaceInTextOutput(output, QStringLiteral("Name"), QString(), QStringLiteral("x"), never), 0);
    // "ext" is not a field this command handles. The name does contain "abc", so the check after
    // it also shows that an unknown field does not fall back on the name.
    EXPECT_EQ(replaceInTextOutput(output, QStringLiteral("ext"), QStringLiteral("abc"), QStringLiteral("x"), never), 0);
    EXPECT_EQ(output.Name, QStringLiteral("abc"));
}

} // namespace
} // namespace korva
