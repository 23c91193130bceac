// The current folder's table-style command reaches the table-style editor: what the user
// changes there becomes the folder's style, and deleting the style gives the folder the default.
#include "OpenWindowFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PopupClickTick.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/TableStyleList.h"
#include "tableview/TableStyleForm.h"
#include "tableview/TableStyleWindow.h"

#include <QAction>
#include <QMessageBox>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

namespace driver = ui::testing;

constexpr int32_t ownStyleId = 2002;

// Gives the database two styles, the default one with nothing but its id and "Stock" under
// ownStyleId, and puts the current folder on "Stock". Tests then act inside the real editor and
// read the result from gDbHead and the current folder.
class TableStyleCommand : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        installTableStyleWindow();
        QString standard;
        ParSet(standard, QStringLiteral("ts_id"), QString::number(defaultTableStyleId));
        QString own;
        ParSet(own, QStringLiteral("ts_id"), QString::number(ownStyleId));
        ParSet(own, QStringLiteral("ts_name"), QStringLiteral("Stock"));
        // Starts at 0 so that the later choices, 2 and 5, both differ from the stored value.
        ParSet(own, QStringLiteral("ts_row_height"), QStringLiteral("0"));
        gDbHead.TableStyles[0] = standard;
        gDbHead.TableStyles[1] = own;
        // Lookups are given the array together with this count, so it has to match the slots
        // filled above.
        gDbHead.TableStyleCount = 2;
        gDatabase.curFolder.TableStyleId = ownStyleId;
    }

    void TearDown() override
    {
        resetEditorLaunch();
        OpenWindowFixture::TearDown();
    }

    // Runs the folder's table-style command with the user playing the editor.
    void runCommand(const std::function<void(tsForm&)>& act)
    {
        // Queued before the tick, because the tick opens the editor modally and the test cannot
        // act again until it closes. That makes it the task of act to end the dialog.
        driver::answerNextModal([act](QWidget* w) {
            auto* editor = qobject_cast<tsForm*>(w);
            // A failed ASSERT leaves only this lambda, which is enough to keep act from being
            // handed a null editor.
            ASSERT_NE(editor, nullptr);
            driver::runEvents();
            act(*editor);
        });
        form->PopupClickTimerAct = QStringLiteral("root_ts");
        // Calls the tick directly instead of waiting for the timer, so the editor's whole run
        // falls within this call.
        popupClickTick(form->PopupClickTimerAct);
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }

    static QString ownStyle()
    {
        // A negative index means the style is gone; the empty string then fails the caller's
        // comparison instead of indexing outside the list.
        const int32_t index = tsFindStyleById(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, ownStyleId);
        return index < 0 ? QString() : gDbHead.TableStyles[size_t(index)];
    }
};

TEST_F(TableStyleCommand, TheEditorsChangesBecomeTheFoldersStyle)
{
    runCommand([](tsForm& editor) {
        // The default style has no name here, so this ending shows that the editor was opened on
        // the folder's own style.
        EXPECT_TRUE(editor.windowTitle().endsWith(QStringLiteral(" - Stock")));
        editor.MainTab->setSelectedIndex(editor.MainTab->TabIndex(QStringLiteral("ts_rows")));
        driver::choose(editor.TS_RowHeightCombo, 2);
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(ParGet(ownStyle(), QStringLiteral("ts_row_height")), "2");

    // Picks 5 and cancels. The stored value must still be the 2 confirmed before, so edits may not
    // reach gDbHead ahead of OK.
    runCommand([](tsForm& editor) {
        editor.MainTab->setSelectedIndex(editor.MainTab->TabIndex(QStringLiteral("ts_rows")));
        driver::choose(editor.TS_RowHeightCombo, 5);
        driver::click(editor.CancelButt);
    });
    EXPECT_EQ(ParGet(ownStyle(), QStringLiteral("ts_row_height")), "2");
}

TEST_F(TableStyleCommand, DeletingTheStyleGivesTheFolderTheDefault)
{
    // The deletion is confirmed in a message box, so messages have to be switched on for the
    // answer below to have a box to click.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    runCommand([](tsForm& editor) {
        // Nested inside the editor's answer and queued before the click, since the question comes
        // up while that click is still being handled.
        driver::answerNextModal([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        });
        driver::click(editor.tsBuffButt(tsForm::deleteButton));
    });
    EXPECT_EQ(gDatabase.curFolder.TableStyleId, defaultTableStyleId);
    // Searches the whole list by name, as a deletion may move the remaining entries to other
    // slots.
    for (int32_t i = 0; i < gDbHead.TableStyleCount; ++i)
        EXPECT_NE(ParGet(gDbHead.TableStyles[size_t(i)], QStringLiteral("ts_name")), "Stock");
}

TEST_F(TableStyleCommand, TheFolderMenusAppearanceAndNewStyleReachTheEditor)
{
    // The folder shows a form's own style, so no question comes first.
    ParSet(gDbHead.TableStyles[1], QStringLiteral("ts_type"), QStringLiteral("1"));
    const auto viaMenu = [](const char* item, const std::function<void(tsForm&)>& act) {
        // Shared between this function and the queued answer: if no editor ever opens, the answer
        // may outlive this call, and a reference to a local would dangle.
        auto reached = std::make_shared<bool>(false);
        driver::answerNextModal([reached, act](QWidget* w) {
            auto* editor = qobject_cast<tsForm*>(w);
            ASSERT_NE(editor, nullptr);
            *reached = true;
            driver::runEvents();
            act(*editor);
        });
        driver::find<ui::Menu>(QStringLiteral("MainForm.") + QLatin1String(item))->action()->trigger();
        // The editor may open during the trigger or later from the event loop, so the flag is
        // waited for.
        EXPECT_TRUE(driver::waitFor([reached] { return *reached; })) << item;
        driver::runEvents();
    };

    viaMenu("mnuTS_Conf(4)", [](tsForm& editor) {
        editor.MainTab->setSelectedIndex(editor.MainTab->TabIndex(QStringLiteral("ts_rows")));
        driver::choose(editor.TS_RowHeightCombo, 3);
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(ParGet(ownStyle(), QStringLiteral("ts_row_height")), "3");

    // Also the slot where the new style must land: with 2 styles before, it is read from index 2.
    const int32_t before = gDbHead.TableStyleCount;
    answerInputBox(QStringLiteral("Shelves"));
    QString caption;
    viaMenu("mnuTS_Conf(1)", [&caption](tsForm& editor) {
        caption = editor.windowTitle();
        driver::click(editor.OkButt);
    });
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" - Shelves"))) << caption.toStdString();
    ASSERT_EQ(gDbHead.TableStyleCount, before + 1);
    const QString& added = gDbHead.TableStyles[size_t(before)];
    EXPECT_EQ(ParGet(added, QStringLiteral("ts_name")), "Shelves");
    EXPECT_EQ(gDatabase.curFolder.TableStyleId, ParGetNum(added, QStringLiteral("ts_id")));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
