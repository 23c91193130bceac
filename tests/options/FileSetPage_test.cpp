// The file-set page: lines handed in and back, each kind of source added, duplicates refused,
// the mask changed in place, lines removed, and Cancel handing back the text as it was given.
#include "OptionsDialogFixture.h"

#include "base/LanguageTexts.h"
#include "dialogs/FileSetEdit.h"
#include "dialogs/InputForm.h"
#include "options/FileSetPage.h"
#include "options/OptionsForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using korva::testing::answerInputBox;
using korva::testing::answerMessage;
namespace driver = korva::ui::testing;

namespace {

// The separator between the fields is ninety blanks and a '>'. A shorter run of blanks belongs to
// the value, so a path such as "/x y" stays in one piece.
const QString spacer = QString(90, QLatin1Char(' ')) + QLatin1Char('>');

// Four fields with three separators between them: description, kind, value and mask, in the order
// splitFileSetLine returns them.
QString line(const QString& description, const QString& kind, const QString& value, const QString& mask)
{
    return description + spacer + kind + spacer + value + spacer + mask;
}

QString described(const QString& kind, const QString& value, const QString& mask)
{
    // The expected line comes from the program's own describing function, so the tests check which
    // source and mask a line holds and that it was described again, not the wording. The "-" is
    // only a filler for the old description.
    return describedFileSetLine({ QStringLiteral("-"), kind, value, mask });
}

// Opens the options dialog on a text and returns what the dialog hands back. The helpers keep
// nothing between calls, so a test may call edit more than once.
struct FileSetPageTest : korva::testing::OptionsDialogFixture {
    // Edits the text; `work` runs inside the shown dialog and closes it.
    static QString edit(const QString& text, std::function<void(OptionsForm&, FileSetPage&)> work)
    {
        // Set before the launcher runs, because suEditFileSet returns only after the dialog has
        // closed. The new text is its return value; the text passed in is not changed.
        driver::answerNextModal([work](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(form, nullptr);
            work(*form, *form->fileSet);
        });
        return suEditFileSet(text);
    }

    static QStringList items(const FileSetPage& page)
    {
        // Takes the whole stored lines, separators included, so they can be compared directly with
        // described().
        QStringList list;
        for (int i = 0; i < page.FilesList->ListCount(); ++i)
            list << page.FilesList->List(i);
        return list;
    }

    // Answers the question of the attachments' source with the choice, -1 cancelling it.
    static void answerAttachmentsSource(int16_t choice)
    {
        // Choice 0 takes the attachments of the current record. The caption is checked on each
        // use, so a different question coming up would fail the test.
        korva::testing::answerChoice(
            choice, [](InputForm& box) { EXPECT_EQ(box.Label1->Caption(), txGetText(2244, 0)); });
    }
};

} // namespace

TEST_F(FileSetPageTest, EveryKindOfLineComesInDescribedAfreshAndGoesBackInOrder)
{
    // Two lines carry outdated descriptions and two only a "-"; all four must come out described
    // anew, with kind, value and mask unchanged.
    const QString given = QStringList { line("stale", "file", "/home/ann/report.pdf", "*"),
        line("-", "current_rec", "", "*.jpg"), line("old title", "rec_by_id", "42", "*"),
        line("-", "recs_by_query", "7", "*.doc") }
                              .join(QStringLiteral("\r\n"));
    const QString result = edit(given, [](OptionsForm& form, FileSetPage& page) {
        EXPECT_EQ(form.Caption(), txGetText(2240, 0));
        ASSERT_EQ(form.MainTab->TabCount(), 1);
        // Tabs are counted from 1, while the Add buttons below are indexed from 0.
        EXPECT_EQ(form.MainTab->TabKey(1), QStringLiteral("fileset"));
        EXPECT_EQ(form.MainTab->TabCaption(1), txGetText(2240, 1));
        EXPECT_TRUE(form.FilesFrame->isVisible());
        EXPECT_TRUE(form.ApplyButt->isEnabled());
        EXPECT_FALSE(form.HelpButt->isVisible());
        EXPECT_FALSE(page.FilesAddButt(2)->isVisible());
        EXPECT_EQ(page.FilesAddButt(0)->Caption(), txGetText(2248, 0));
        EXPECT_EQ(items(page),
            (QStringList { described("file", "/home/ann/report.pdf", "*"), described("current_rec", "", "*.jpg"),
                described("rec_by_id", "42", "*"), described("recs_by_query", "7", "*.doc") }));
        driver::click(form.ApplyButt);
        EXPECT_TRUE(form.isVisible()) << "Apply does nothing in this mode";
        driver::click(form.OkButt);
    });
    // A line break after the last line would give a fifth, empty part here.
    EXPECT_EQ(result.split(QStringLiteral("\r\n")).size(), 4);
    EXPECT_EQ(result.split(QStringLiteral("\r\n")).value(2), described("rec_by_id", "42", "*"));
    EXPECT_FALSE(result.endsWith(QStringLiteral("\r\n")));
}

TEST_F(FileSetPageTest, EmptyTextsAndLinesWithoutTheirFieldsGiveNoItems)
{
    // A null and an empty QString compare equal, so this asks only that no text comes back.
    EXPECT_EQ(edit(QString(), [](OptionsForm& form, FileSetPage& page) {
        EXPECT_EQ(page.FilesList->ListCount(), 0);
        driver::click(form.OkButt);
    }),
        QString());

    // Of these five lines only the last has exactly four fields. The others are empty, have no
    // separator, have a fifth empty field from the added separator, or have lost the mask because
    // section keeps fields 0 to 2.
    const QString damaged = QStringList { QString(), QStringLiteral("no spacer here"), line("-", "file", "/a", "*") + spacer,
        line("-", "file", "/b", "*").section(spacer, 0, 2), line("-", "file", "/kept", "*") }
                                .join(QStringLiteral("\r\n"));
    // Lines dropped on opening are gone from the text that OK returns; the page does not carry
    // them along unseen.
    EXPECT_EQ(edit(damaged, [](OptionsForm& form, FileSetPage& page) {
        EXPECT_EQ(items(page), QStringList { described("file", "/kept", "*") });
        driver::click(form.OkButt);
    }),
        described("file", "/kept", "*"));

    // The splitter is asked directly too: two fields give no result at all, not a half-filled one.
    EXPECT_FALSE(splitFileSetLine(QStringLiteral("a") + spacer + QStringLiteral("b")).has_value());
    const auto fields = splitFileSetLine(line("d", "file", "/x y", "*.txt"));
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ((*fields)[2], QStringLiteral("/x y"));
    EXPECT_EQ((*fields)[3], QStringLiteral("*.txt"));
}

TEST_F(FileSetPageTest, SourcesAreAddedOnceMasksChangeInPlaceAndCancelKeepsTheText)
{
    const QString given = line("-", "file", "/srv/a.txt", "*");
    const QString result = edit(given, [](OptionsForm& form, FileSetPage& page) {
        // Each answer is set just before its click. Of the three clicks only the first adds a
        // line: nullopt stands for Cancel and QString() for an empty path.
        answerInputBox(QStringLiteral("/srv/b.txt"), [](InputForm& box) {
            EXPECT_EQ(box.Label1->Caption(), txGetText(2242, 0));
            EXPECT_EQ(box.Text1->Text(), QString());
        });
        driver::click(page.FilesAddButt(0));
        answerInputBox(std::nullopt);
        driver::click(page.FilesAddButt(0));
        answerInputBox(QString());
        driver::click(page.FilesAddButt(0));
        EXPECT_EQ(items(page), (QStringList { described("file", "/srv/a.txt", "*"), described("file", "/srv/b.txt", "*") }))
            << "a cancelled or empty path adds nothing";

        answerAttachmentsSource(0);
        driver::click(page.FilesAddButt(1));
        // This kind needs no value, so the field stays empty, and a new source starts with the
        // mask "*".
        EXPECT_EQ(items(page).value(2), described("current_rec", "", "*"));
        QString message;
        // One click leads through two boxes, first the question and then the refusal, so both
        // answers have to be waiting before it.
        answerAttachmentsSource(0);
        answerMessage(&message);
        driver::click(page.FilesAddButt(1));
        EXPECT_EQ(message, txGetText(2246, 0));
        EXPECT_EQ(page.FilesList->ListCount(), 3) << "the current record's attachments are taken once";
        // This path came with the given text and was not added by hand, so the check for
        // duplicates has to cover the loaded lines too.
        answerInputBox(QStringLiteral("/srv/a.txt"));
        answerMessage(&message);
        // The refusal expected next has the same text as the one before, so without clearing, the
        // old message could pass the check.
        message.clear();
        driver::click(page.FilesAddButt(0));
        EXPECT_EQ(message, txGetText(2246, 0));
        EXPECT_EQ(page.FilesList->ListCount(), 3) << "the same path twice is refused";
        answerAttachmentsSource(-1);
        driver::click(page.FilesAddButt(1));
        page.FilesAddButt(2)->click(); // never shown: only code could press it
        EXPECT_EQ(page.FilesList->ListCount(), 3) << "a cancelled question and the hidden button add nothing";

        // The mask of the first path: the path stays, the description is made again.
        driver::choose(page.FilesList, 0);
        // The box opens with the line's present mask, here still "*".
        answerInputBox(QStringLiteral("*.pdf"), [](InputForm& box) {
            EXPECT_EQ(box.Label1->Caption(), txGetText(2246, 2));
            EXPECT_EQ(box.Text1->Text(), QStringLiteral("*"));
        });
        driver::click(page.FilesMaskButt);
        EXPECT_EQ(items(page).value(0), described("file", "/srv/a.txt", "*.pdf"));
        answerInputBox(std::nullopt);
        driver::click(page.FilesMaskButt);
        EXPECT_EQ(items(page).value(0), described("file", "/srv/a.txt", "*.pdf")) << "Cancel keeps the mask";
        // The mask is "*.pdf" at this point, so going back to "*" is a real change and leaves the
        // line as the later check expects it.
        answerInputBox(QStringLiteral("*"));
        driver::click(page.FilesMaskButt);
        EXPECT_EQ(items(page).value(0), described("file", "/srv/a.txt", "*"));

        // Index 1 is /srv/b.txt. With it gone, the line for the current record moves up from 2 to
        // 1.
        driver::choose(page.FilesList, 1);
        driver::click(page.FilesDelButt);
        EXPECT_EQ(items(page), (QStringList { described("file", "/srv/a.txt", "*"), described("current_rec", "", "*") }));
        driver::click(form.CancelButt);
    });
    // The list still holds an added line when Cancel is clicked. The text returned even keeps its
    // "-" description, although the list showed that line described afresh.
    EXPECT_EQ(result, given) << "Cancel hands back the text as it was given";
}

TEST_F(FileSetPageTest, MaskAndRemoveWithoutASelectedLineChangeNothing)
{
    const QString given = QStringList { line("-", "file", "/a", "*"), line("-", "current_rec", "", "*") }.join(QStringLiteral("\r\n"));
    const QString result = edit(given, [](OptionsForm& form, FileSetPage& page) {
        // Clears the selection, so both buttons are pressed with no line to work on.
        page.FilesList->setListIndex(-1);
        QString message;
        // Only the Mask button is given a message to answer. Remove is expected to do nothing,
        // without a message of its own.
        answerMessage(&message);
        driver::click(page.FilesMaskButt);
        EXPECT_EQ(message, txGetText(2246, 1));
        driver::click(page.FilesDelButt);
        EXPECT_EQ(page.FilesList->ListCount(), 2);
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-file-set.png"));
        driver::click(form.OkButt);
    });
    // OK still describes both lines anew, so the result differs from the given text in the
    // descriptions only.
    EXPECT_EQ(result, QStringList({ described("file", "/a", "*"), described("current_rec", "", "*") }).join(QStringLiteral("\r\n")));
}
