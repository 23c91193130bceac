/*
 * Checks small helpers that work on text, file names, field names and two window controls. Most
 * are plain calls compared with a fixed answer. The path test puts real files into the temporary
 * folder, because the answer depends on what exists there. The last two tests need a form as the
 * parent of their control, and the very last one also answers the message box that a failed load
 * opens.
 */
#include "common/TextHelpers.h"
#include "dialogs/TextServices.h"
#include "store/FormFields.h"

#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Opening for writing is enough to create an empty file, and the QFile closes it when it goes out
// of scope.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(TextServices, RegexMatchAnswersTheFirstGroupOrTheMatch)
{
    // The pattern is in small letters and still finds "Order", so case is ignored; the group wins
    // over the whole match.
    EXPECT_EQ(txRegexMatch(QStringLiteral("Order 1234 sent"), QStringLiteral("order (\\d+)")), QStringLiteral("1234"));
    EXPECT_EQ(txRegexMatch(QStringLiteral("Order 1234 sent"), QStringLiteral("\\d+")), QStringLiteral("1234"));
    EXPECT_EQ(txRegexMatch(QStringLiteral("abc"), QStringLiteral("x")), QString());
    // The anchors match at line breaks inside the text, not only at its ends.
    EXPECT_EQ(txRegexMatch(QStringLiteral("a\nb"), QStringLiteral("^b$")), QStringLiteral("b"));
    // An invalid pattern gives the same empty answer as no match.
    EXPECT_EQ(txRegexMatch(QStringLiteral("abc"), QStringLiteral("(")), QString());
}

TEST(TextServices, UniquePathSkipsTakenNames)
{
    const QString dir = korva::testing::tempDir();
    EXPECT_EQ(txMakeUniquePath(dir + "/new.korva"), dir + "/new.korva");
    touch(dir + "/stock12.korva");
    // The digits at the end of a taken name are removed before a new one is sought, so stock12
    // becomes stock and not stock13.
    EXPECT_EQ(txMakeUniquePath(dir + "/stock12.korva"), dir + "/stock.korva");
    touch(dir + "/stock.korva");
    touch(dir + "/stock1.korva");
    // With stock and stock1 both taken, the numbering goes on to 2.
    EXPECT_EQ(txMakeUniquePath(dir + "/stock.korva"), dir + "/stock2.korva");
}

TEST(TextServices, StringsToLongsAndCounting)
{
    std::vector<int32_t> numbers;
    // Starts at index 1, so "x" is left out, and -1 takes everything to the end. Numbers are
    // rounded and not cut off, as 7.6 gives 8, though 2.5 gives 2; a text that is no number gives
    // 0.
    txStringsToLongs({QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("2.5"), QStringLiteral("abc"), QStringLiteral("7.6")},
        numbers, 1, -1);
    EXPECT_EQ(numbers, (std::vector<int32_t>{12, 2, 0, 8}));
    // Asking for three numbers from one text fills the rest with zeros, and nothing of the earlier
    // four numbers remains.
    txStringsToLongs({QStringLiteral("3")}, numbers, 0, 3);
    EXPECT_EQ(numbers, (std::vector<int32_t>{3, 0, 0}));

    // Overlapping matches count: "aa" is found at positions 0 and 1.
    EXPECT_EQ(suCountOccurrences(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(suCountOccurrences(QStringLiteral("abcabc"), QStringLiteral("c")), 2);
    EXPECT_EQ(suCountOccurrences(QStringLiteral("abc"), QStringLiteral("C")), 0);
    EXPECT_EQ(suCountOccurrences(QStringLiteral("abc"), QString()), 0);
}

TEST(TextServices, FieldNamesInAnyWriting)
{
    for (const char* name : {"_id", "[_ID]", "|_Id|"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(suFieldIdByName(0, QString::fromUtf8(name)), -7);
    }
    EXPECT_EQ(suFieldIdByName(0, QStringLiteral("_root id")), -8);
    EXPECT_EQ(suFieldIdByName(0, QStringLiteral("[_Root]")), -5);
    // A lone bracket is left with no name inside and must give -1 like any unknown name.
    EXPECT_EQ(suFieldIdByName(0, QStringLiteral("[")), -1);
    EXPECT_EQ(suFieldIdByName(0, QStringLiteral("Name")), -1);
}

TEST(TextServices, InsertAtCaretReplacesTheSelection)
{
    ui::Form form;
    ui::TextBox box(&form);
    box.setText(QStringLiteral("Hello world"));
    // Position 6 and length 5 select exactly "world".
    box.setSelStart(6);
    box.setSelLength(5);
    txInsertAtCaret(box, QStringLiteral("there"));
    EXPECT_EQ(box.Text(), QStringLiteral("Hello there"));
    box.setSelStart(0);
    box.setSelLength(0);
    txInsertAtCaret(box, QStringLiteral(">"));
    EXPECT_EQ(box.Text(), QStringLiteral(">Hello there"));
}

TEST(TextServices, LoadPictureFileTellsWhenItFails)
{
    ui::Form form;
    ui::PictureBox picture(&form);
    const QString good = korva::testing::tempPath(QStringLiteral("dot.png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good));
    EXPECT_TRUE(suLoadPictureFile(picture, good));
    EXPECT_EQ(picture.Picture().size(), QSize(4, 3));

    QString shown;
    // Set before the load, since the message box is modal and would otherwise wait for a user. If
    // no QMessageBox comes, shown stays empty and the last check fails.
    ui::testing::answerNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(suLoadPictureFile(picture, korva::testing::tempPath(QStringLiteral("missing.png"))));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Failed to load picture: "))) << shown.toStdString();
}
