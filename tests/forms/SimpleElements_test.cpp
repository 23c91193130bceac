// Multi-line, rich-text, flag, list, action-text and button elements on the main window: values
// shown from the record, stored as the user works, spread and announced when the Part's rules
// say, and the actions of action texts and buttons.
#include "ElementsFixture.h"

#include "base/Program.h"
#include "dialogs/InputForm.h"
#include "forms/FormsState.h"
#include "forms/SimpleElements.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"

#include <QScopedValueRollback>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

class SimpleElements : public korva::testing::ElementsFixture {
protected:
    // The user clicks into the box, puts the cursor at its end and types.
    template <class Box> void typeAtEnd(Box* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        driver::click(box);
        driver::press(box, Qt::Key_End, Qt::ControlModifier);
        driver::type(box, text);
    }
    // The focus moves on to the name field, which ends the edit.
    void leave() { driver::click(control<ui::TextBox>(name)); }

    // The user clicks the list's line.
    void clickLine(ui::ListBox* list, int line)
    {
        const QRect rect = list->visualItemRect(list->item(line));
        driver::click(list->viewport(), rect.center());
    }
};

TEST_F(SimpleElements, EachKindShowsTheRecordsValue)
{
    EXPECT_EQ(control<ui::TextBox>(notes)->Text(), QStringLiteral("dry\r\nlight"));
    EXPECT_EQ(control<richtext::RichTextBox>(description)->Text(), QStringLiteral("Sturdy and light"));
    EXPECT_NE(control<ui::CheckBox>(ready)->Value(), 0);
    ui::ListBox* list = control<ui::ListBox>(tags);
    EXPECT_TRUE(list->Selected(0) && !list->Selected(1) && list->Selected(2));
    EXPECT_EQ(control<ui::Button>(go)->Caption(), QStringLiteral("Go"));
    driver::screenshot(form->MainPic, shots() + QStringLiteral("/element-kinds.png"));
}

TEST_F(SimpleElements, MultiLineTextIsStoredAsTypedAndSpreadAndAnnouncedOnceWhenLeft)
{
    auto* box = control<ui::TextBox>(notes);
    typeAtEnd(box, QStringLiteral("!"));
    EXPECT_EQ(value(id(notes)), QStringLiteral("dry\r\nlight!")) << "stored at once";
    EXPECT_EQ(box->Tag(), QStringLiteral("1"));
    EXPECT_EQ(listed(id(notes)), QStringLiteral("dry\r\nlight")) << "not spread while typing";
    EXPECT_TRUE(runs.isEmpty());

    leave();
    EXPECT_EQ(box->Tag(), QString());
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(listed(id(notes)), QStringLiteral("dry\r\nlight!"));
    EXPECT_EQ(runs, QStringList { QStringLiteral("notes=dry\r\nlight!") });

    // Leaving again without typing announces nothing; nor does a commit while events are ignored
    // or while the spell check of that kind runs.
    driver::click(box);
    leave();
    typeAtEnd(box, QStringLiteral("?"));
    {
        QScopedValueRollback ignore(gIgnoreControlEvents, true);
        elsCommitMultiText(form, gDatabase.curRecord, gear, 0);
    }
    {
        QScopedValueRollback checking(gFormsState.spellCheckingMultiText, true);
        elsCommitMultiText(form, gDatabase.curRecord, gear, 0);
    }
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(box->Tag(), QStringLiteral("1"));
    // With the spell check asked for, leaving still commits the pending change once.
    ParSet(element(gear, notes).Params, QStringLiteral("tspellcheck"), QStringLiteral("1"));
    leave();
    EXPECT_EQ(runs.size(), 2);
    EXPECT_FALSE(gFormsState.spellCheckingMultiText) << "set only while the check runs";
}

TEST_F(SimpleElements, RichTextIsStoredAsPlainTextAndRtfAndSpreadWhenLeft)
{
    auto* box = control<richtext::RichTextBox>(description);
    driver::click(box);
    box->setSelStart(box->Text().size());
    driver::type(box, QStringLiteral(" tent"));
    const QString stored = value(id(description));
    const qsizetype mark = stored.indexOf(QChar(8));
    ASSERT_GT(mark, 0);
    EXPECT_EQ(stored.left(mark), QStringLiteral("Sturdy and light tent"));
    EXPECT_TRUE(stored.mid(mark + 1).startsWith(QLatin1String("{\\rtf1")));
    EXPECT_TRUE(stored.mid(mark + 1).contains(QLatin1String("\\b")));
    EXPECT_EQ(stored.mid(mark + 1), box->TextRTF());
    EXPECT_TRUE(runs.isEmpty());

    leave();
    EXPECT_EQ(box->Tag(), QString());
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs[0].startsWith(QStringLiteral("description=Sturdy and light tent") + QChar(8)));
}

TEST_F(SimpleElements, FlagAndListClicksAreStoredSpreadAndAnnouncedAtOnce)
{
    auto* flag = control<ui::CheckBox>(ready);
    driver::press(flag, Qt::Key_Space);
    EXPECT_EQ(value(id(ready)), QString());
    driver::press(flag, Qt::Key_Space);
    EXPECT_EQ(value(id(ready)), QStringLiteral("1"));
    EXPECT_EQ(runs, (QStringList { QStringLiteral("ready="), QStringLiteral("ready=1") }));
    runs.clear();

    ui::ListBox* list = control<ui::ListBox>(tags);
    clickLine(list, 0); // A off: C stays
    EXPECT_EQ(value(id(tags)), QStringLiteral("C"));
    clickLine(list, 1);
    EXPECT_EQ(value(id(tags)), QStringLiteral("B\r\nC")) << "in list order";
    EXPECT_EQ(listed(id(tags)), QStringLiteral("B\r\nC"));
    clickLine(list, 1);
    clickLine(list, 2);
    EXPECT_EQ(value(id(tags)), QString()) << "nothing selected";
    EXPECT_EQ(runs, (QStringList { "tags=C", "tags=B\r\nC", "tags=C", "tags=" }));

    // A change the program makes is no click of the user.
    QScopedValueRollback ignore(gIgnoreControlEvents, true);
    list->setSelected(0, true);
    elsListChanged(form, gDatabase.curRecord, 0);
    elsFlagClick(form, gDatabase.curRecord, 0);
    EXPECT_EQ(value(id(tags)), QString());
    EXPECT_EQ(value(id(ready)), QStringLiteral("1"));
}

TEST_F(SimpleElements, EnterInAnActionTextRunsItsActionWithTheTypedTextAsTheAnswer)
{
    auto* box = control<ui::TextBox>(command);
    driver::click(box);
    driver::type(box, QStringLiteral("drill"));
    EXPECT_TRUE(runs.isEmpty()) << "other keys run nothing";
    driver::press(box, Qt::Key_Return);
    EXPECT_EQ(runs, QStringList { QStringLiteral("asked=drill input=drill") }) << "no input box showed";
    EXPECT_EQ(box->Text(), QString());
    EXPECT_EQ(gProgram.queuedInputCount, 0);
    EXPECT_EQ(QApplication::focusWidget(), box->editor()) << "the box keeps the focus";

    // With "at_type" 1 the input box shows; the text is only in "input".
    ParSet(element(gear, command).Params, QStringLiteral("at_type"), QStringLiteral("1"));
    driver::answerNextModal([](QWidget* window) {
        auto* input = dynamic_cast<InputForm*>(window);
        ASSERT_NE(input, nullptr);
        input->Text1->setText(QStringLiteral("saw"));
        driver::click(input->OkButt);
    });
    driver::type(box, QStringLiteral("hammer"));
    driver::press(box, Qt::Key_Return);
    EXPECT_EQ(runs.last(), QStringLiteral("asked=saw input=hammer"));
}

TEST_F(SimpleElements, AnActionThatDoesNotAskLeavesNoAnswerForTheNextInputBox)
{
    ParSet(element(gear, command).Params, QStringLiteral("action"), probe(QStringLiteral("command")));
    auto* box = control<ui::TextBox>(command);
    driver::click(box);
    driver::type(box, QStringLiteral("unused"));
    driver::press(box, Qt::Key_Return);
    EXPECT_EQ(runs, QStringList { QStringLiteral("command=") });
    EXPECT_EQ(gProgram.queuedInputCount, 0);
}

TEST_F(SimpleElements, AButtonRunsItsActionOnTheShownRecord)
{
    driver::click(control<ui::Button>(go));
    EXPECT_EQ(runs, QStringList { QStringLiteral("go=") });
    // Even while the program fills controls: a button holds no value.
    QScopedValueRollback ignore(gIgnoreControlEvents, true);
    elsButtonClick(form, gDatabase.curRecord, 0);
    EXPECT_EQ(runs.size(), 2);
}

} // namespace
