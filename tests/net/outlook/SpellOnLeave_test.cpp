// A multi-line text element with the spell check switched on: leaving it checks the words, and
// the replacement chosen in the spelling dialog reaches the record through the box's change.
#include "forms/ElementsFixture.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "net/SpellEngine.h"
#include "netwindows/SpellCheck.h"
#include "netwindows/SpellForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

class SpellOnLeave : public korva::testing::ElementsFixture {
protected:
    void SetUp() override
    {
        // Registered once per process through the static, so that no skipped or added word carries
        // over from another test.
        static const bool reset = korva::testing::onEachTest([] { resetSpellCheck(); });
        (void)reset;
        gProgram.langCode = QStringLiteral("eng");
        // The language must be set before this lookup. GTEST_SKIP returns at once, so without a
        // dictionary the elements fixture is not set up.
        if (spellDictionaryBase(gProgram.langCode).isEmpty())
            GTEST_SKIP() << "no English hunspell dictionary installed";
        ElementsFixture::SetUp();
    }
};

TEST_F(SpellOnLeave, ReplacedWordIsStoredInTheRecord)
{
    ParSet(element(gear, notes).Params, QStringLiteral("tspellcheck"), QStringLiteral("1"));
    auto* box = control<ui::TextBox>(notes);
    driver::click(box);
    // Ctrl+End goes to the end of the whole text, past the line break, so the typed word follows
    // "light" on the second line.
    driver::press(box, Qt::Key_End, Qt::ControlModifier);
    driver::type(box, QStringLiteral(" wordds"));
    QString asked;
    // Queued before focus moves, since the dialog opens during the click below. Capturing asked by
    // reference works because that click returns before the test ends.
    driver::answerNextModal([&asked](QWidget* window) {
        auto* spell = qobject_cast<SpellForm*>(window);
        ASSERT_NE(spell, nullptr);
        asked = spell->WordLab->Caption();
        spell->WordText->setText(QStringLiteral("words"));
        driver::click(spell->ReplaceButt);
    });
    // Clicking another element's box takes the focus from the notes, which starts the check.
    driver::click(control<ui::TextBox>(name));
    EXPECT_EQ(asked, QStringLiteral("wordds"));
    EXPECT_EQ(value(id(notes)), QStringLiteral("dry\r\nlight words"));
    EXPECT_EQ(listed(id(notes)), QStringLiteral("dry\r\nlight words"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
