/*
 * Drives the spelling check of text controls through its modal dialog and compares the words asked
 * about, the selection, the resulting text and the user dictionary file with what is expected.
 * Apart from the word splitter's test, a test fills a control, queues one answer for each dialog
 * it expects and calls checkSpelling. The dialogs open inside that call, so the answers must be
 * queued before it. Each answer records what its dialog showed before it presses a button, and the
 * test looks at those records once the check has returned.
 */
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "net/SpellEngine.h"
#include "netwindows/SpellCheck.h"
#include "netwindows/SpellForm.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// What one spelling dialog showed: the word, the suggestions and the text selected in the control.
struct Asked {
    QString word;
    QStringList suggestions;
    QString selected;
};

class SpellCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static registers the hook once per process, although SetUp runs for each test.
        // Without the reset, words skipped or added in one test could pass unasked in a later one.
        static const bool reset = onEachTest([] { resetSpellCheck(); });
        (void)reset;
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        box.setMultiLine(true);
        if (spellDictionaryBase(gProgram.langCode).isEmpty())
            GTEST_SKIP() << "no English hunspell dictionary installed";
    }

    // Answers the next spelling dialog with the choice and the word typed into it.
    void answer(const QString& choice, const QString& word = {}, const QString& screenshot = {})
    {
        // The lambda runs after this method has returned, while a dialog is open, so it holds
        // copies of the arguments. Several calls queue up and are used in order. A failed ASSERT
        // inside it leaves only the lambda, not the test.
        ui::testing::answerNextModal([this, choice, word, screenshot](QWidget* window) {
            auto* form = qobject_cast<SpellForm*>(window);
            ASSERT_NE(form, nullptr);
            QStringList suggestions;
            for (int i = 0; i < form->SuggestList->ListCount(); ++i)
                suggestions << form->SuggestList->List(i);
            // Recorded before the click, because the button lets the check go on and change the
            // text and the selection.
            asked.append({ form->WordLab->Caption(), suggestions, selectedText() });
            if (!screenshot.isEmpty())
                ui::testing::screenshot(form,
                    qEnvironmentVariable("KORVA_SCREENSHOT_DIR", QStringLiteral(KORVA_SCREENSHOT_DIR)) + QLatin1Char('/') + screenshot);
            // An empty word leaves the dialog's text box as the dialog set it up.
            if (!word.isEmpty())
                form->WordText->setText(word);
            // findChild matches the object name, so choice must be that name exactly, such as
            // "ReplaceButt".
            auto* button = form->findChild<ui::Button*>(choice);
            ASSERT_NE(button, nullptr) << choice.toStdString();
            ui::testing::click(button);
        });
    }

    // Virtual so that answer() reads the selection of the control under test; the rich text
    // fixture overrides it.
    virtual QString selectedText() const { return box.SelText(); }

    QStringList askedWords() const
    {
        QStringList words;
        for (const Asked& a : asked)
            words << a.word;
        return words;
    }

    ui::TextBox box;
    QList<Asked> asked;
};

TEST(SpellWords, WordsComeWithTheirCharacterPositions)
{
    // Positions count UTF-16 units from 0, with CR and LF as one each: the last word before the
    // break starts at 30 and has five letters, the break takes 35 and 36, and "end" starts at 37.
    // "42" and "abc1" are left out because they hold digits, while the apostrophe stays inside
    // "don't".
    const QString text = QStringLiteral("Helo wrld, don't stop 42 abc1 na\u00EFve\r\nend");
    QStringList found;
    for (const SpellWord& w : spellWords(text))
        found << QStringLiteral("%1@%2").arg(w.word).arg(w.position);
    EXPECT_EQ(found, (QStringList { QStringLiteral("Helo@0"), QStringLiteral("wrld@5"), QStringLiteral("don't@11"),
                         QStringLiteral("stop@17"), QStringLiteral("na\u00EFve@30"), QStringLiteral("end@37") }));
}

TEST_F(SpellCheckTest, ReplacementsShiftTheLaterWordsSelection)
{
    // "wordds" starts at 6 and "thingz" at 17. After the first replacement "thingz" starts at 16,
    // so a selection made at the old position would read "hingz ".
    box.setText(QStringLiteral("Hello wordds and thingz here"));
    answer(QStringLiteral("ReplaceButt"), QStringLiteral("words"), QStringLiteral("spell_dialog.png"));
    answer(QStringLiteral("ReplaceButt"), QStringLiteral("things"));
    checkSpelling(&box);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].word, QStringLiteral("wordds"));
    EXPECT_EQ(asked[0].selected, QStringLiteral("wordds"));
    EXPECT_TRUE(asked[0].suggestions.contains(QStringLiteral("words")));
    // The six-letter word became five letters: the second word is still selected whole.
    EXPECT_EQ(asked[1].selected, QStringLiteral("thingz"));
    EXPECT_EQ(box.Text(), QStringLiteral("Hello words and things here"));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(SpellCheckTest, ReplaceAllChangesWholeWordsInTheirCaseAndChecksAgain)
{
    // "Teh", "teh" and "TEH" each take the replacement in their own case: "The", "the" and "THE".
    // "Tehran" and "tehteh" only contain the letters and must stay.
    box.setText(QStringLiteral("Teh cat saw teh dog. TEH END. Tehran stays; tehteh too."));
    answer(QStringLiteral("ReplaceAllButt"), QStringLiteral("The"));
    answer(QStringLiteral("CancelButt"));
    checkSpelling(&box);
    EXPECT_EQ(box.Text(), QStringLiteral("The cat saw the dog. THE END. Tehran stays; tehteh too."));
    // The changed text is checked again from its start: the next unknown word is the longer one.
    EXPECT_EQ(askedWords(), (QStringList { QStringLiteral("Teh"), QStringLiteral("tehteh") }));
}

TEST_F(SpellCheckTest, SkipAllPassesTheWordInItsExactCaseForTheRun)
{
    // Skip All on the first "qwzx" also covers the second, but not "Qwzx", which differs in case
    // and needs an answer of its own.
    box.setText(QStringLiteral("The qwzx and qwzx then Qwzx."));
    answer(QStringLiteral("SkipAllButt"));
    answer(QStringLiteral("SkipButt"));
    checkSpelling(&box);
    EXPECT_EQ(askedWords(), (QStringList { QStringLiteral("qwzx"), QStringLiteral("Qwzx") }));

    // The second check asks only for "Qwzx": Skip All outlasts one checkSpelling call, while a
    // plain Skip does not.
    asked.clear();
    answer(QStringLiteral("CancelButt"));
    checkSpelling(&box);
    EXPECT_EQ(askedWords(), QStringList { QStringLiteral("Qwzx") });
    EXPECT_EQ(box.Text(), QStringLiteral("The qwzx and qwzx then Qwzx."));
}

TEST_F(SpellCheckTest, AddedWordIsWrittenToTheUserDictionaryAtOnce)
{
    const QString dictionary = txGetDictPath();
    ASSERT_FALSE(QFile::exists(dictionary));
    // Cancel ends the check with the rest unchanged; the first check made an empty dictionary.
    box.setText(QStringLiteral("korvaxx wordds"));
    answer(QStringLiteral("CancelButt"));
    checkSpelling(&box);
    EXPECT_EQ(askedWords(), QStringList { QStringLiteral("korvaxx") });
    EXPECT_EQ(box.Text(), QStringLiteral("korvaxx wordds"));
    ASSERT_TRUE(QFile::exists(dictionary));
    EXPECT_EQ(QFileInfo(dictionary).size(), 0);

    asked.clear();
    // Add takes the word as typed in the dialog, not as found: "Korvax" replaces "korvaxx" in the
    // text and is also what goes into the file.
    answer(QStringLiteral("AddButt"), QStringLiteral("Korvax"));
    answer(QStringLiteral("SkipButt"));
    checkSpelling(&box);
    EXPECT_EQ(box.Text(), QStringLiteral("Korvax wordds"));
    QFile file(dictionary);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Korvax\n"));

    // A checker loaded anew reads the word back.
    resetSpellCheck();
    // The text now holds "Korvax", so only "wordds" may be asked about; the reset ensures that the
    // word comes from the file and not from memory.
    asked.clear();
    answer(QStringLiteral("SkipButt"));
    checkSpelling(&box);
    EXPECT_EQ(askedWords(), QStringList { QStringLiteral("wordds") });
}

TEST_F(SpellCheckTest, AUserDictionaryThatCannotBeWrittenIsReportedAndTheWordKeptForTheRun)
{
    box.setText(QStringLiteral("korvaxx wordds korvaxx"));
    answer(QStringLiteral("CancelButt"));
    checkSpelling(&box); // makes the empty user dictionary
    const QString dictionary = txGetDictPath();
    ASSERT_TRUE(QFile::remove(dictionary));
    ASSERT_TRUE(QDir().mkdir(dictionary)); // a folder in its place: no file can be written there
    resetLog();
    asked.clear();
    answer(QStringLiteral("AddButt"));
    answer(QStringLiteral("SkipButt"));
    checkSpelling(&box);
    // The second "korvaxx" brings no dialog, so the added word counts in memory even though saving
    // it failed.
    EXPECT_EQ(askedWords(), (QStringList { QStringLiteral("korvaxx"), QStringLiteral("wordds") }));
    bool reported = false;
    for (const LogRow& row : logWindowRows())
        reported = reported || (row.kind == QLatin1String("error") && row.text.contains(dictionary));
    EXPECT_TRUE(reported);
    // rmdir removes only an empty folder, so this also shows that nothing was put inside it.
    ASSERT_TRUE(QDir().rmdir(dictionary));
}

TEST_F(SpellCheckTest, MissingUserDictionaryIsSeededFromTheProgramsTexts)
{
    gProgram.appPath = tempPath(QStringLiteral("program/"));
    ASSERT_TRUE(QDir().mkpath(gProgram.appPath + QStringLiteral("Texts")));
    // The byte order mark and the CRLF line ends must not become part of the words, or "Quorvex"
    // and "zyxwab" would be asked about; yet the copy has to keep them byte for byte.
    ASSERT_TRUE(writeTestFile(
        gProgram.appPath + QStringLiteral("Texts/dict_eng.txt"), "\xEF\xBB\xBFQuorvex\r\nzyxwab\r\n"));
    box.setText(QStringLiteral("Quorvex and zyxwab"));
    checkSpelling(&box);
    EXPECT_TRUE(asked.isEmpty());
    QFile copy(txGetDictPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\xEF\xBB\xBFQuorvex\r\nzyxwab\r\n"));
}

class RichSpellCheckTest : public SpellCheckTest {
protected:
    QString selectedText() const override { return rich.textCursor().selectedText(); }
    richtext::RichTextBox rich;
};

TEST_F(RichSpellCheckTest, PositionsHoldAcrossParagraphsOfARichTextBox)
{
    // A paragraph break is two characters in Text() but one position in the text cursor's
    // document. Once "Firstt" is shortened, "Secondd" starts at 12 in the text and at 11 in the
    // document, and the gap grows by one with each further break.
    rich.setText(QStringLiteral("Firstt line\r\nSecondd line\r\nthirdd"));
    answer(QStringLiteral("ReplaceButt"), QStringLiteral("First"));
    answer(QStringLiteral("ReplaceButt"), QStringLiteral("Second"));
    answer(QStringLiteral("ReplaceButt"), QStringLiteral("third"));
    checkSpelling(&rich);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1].selected, QStringLiteral("Secondd"));
    EXPECT_EQ(asked[2].selected, QStringLiteral("thirdd"));
    EXPECT_EQ(rich.Text(), QStringLiteral("First line\r\nSecond line\r\nthird"));
}

} // namespace
