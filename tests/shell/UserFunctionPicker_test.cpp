// Choosing a user function from the list, and where the pickers open beside the formula editor.
#include "base/LanguageTexts.h"
#include "dialogs/PickerPlacement.h"
#include "dialogs/UserFunctionPicker.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/Timers.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Starts from a new database and ends by failing the test if the driver noted problems, such as
// those raised inside a dialog callback that the test body can't see.
class UserFunctionPicker : public testing::DatabaseFixture {
protected:
    UserFunctionPicker()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        testing::DatabaseFixture::TearDown();
    }
    void addFunctions()
    {
        // The ids 41 to 43 differ from the positions 0 to 2, so a mix-up of id and index shows.
        // The count is kept beside the list and must be changed with it.
        gDatabase.userFuncs = {{41, QStringLiteral("Total"), {}, {}}, {42, QStringLiteral("Tax"), {}, {}},
            {43, QStringLiteral("Round"), {}, {}}};
        gDatabase.userFuncCount = 3;
    }
};

TEST_F(UserFunctionPicker, NoFunctionsAnswersMinusOneAfterItsMessage)
{
    gDatabase.userFuncs.clear();
    gDatabase.userFuncCount = 0;
    // Drops messages left from the set-up, so that the next call returns just those of the picker.
    takeMessages();
    // The current id 5 is not handed back here; -1 sets an empty list apart from a cancelled
    // choice.
    EXPECT_EQ(suPickUserFunction(5, QString()), -1);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2202, 2)});
}

TEST_F(UserFunctionPicker, ChosenIdOrTheCurrentIdWhenCancelled)
{
    addFunctions();
    QStringList names;
    QString caption;
    QString selected;
    // The callback runs while the picker call below is waiting, so the locals it captures by
    // reference are still alive.
    driver::answerNextModal([&](QWidget* window) {
        auto& picker = *qobject_cast<SelectFieldForm*>(window);
        caption = picker.Caption();
        selected = iconListCurrentKey(*picker.lv2);
        // Grid rows count from 1, and the name stands in column 3.
        for (int row = 1; picker.lv2->rowExists(row); ++row)
            names << picker.lv2->cellText(row, 3);
        // Row 3 is Round, so the answer must be 43 although the list opened on 42. The row keys
        // are "ffff" followed by the id.
        picker.lv2->setCurrentRow(3);
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(suPickUserFunction(42, QString()), 43);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Total"), QStringLiteral("Tax"), QStringLiteral("Round")}));
    // An empty caption argument makes the picker use its own text; the second call below passes
    // one and gets it back unchanged.
    EXPECT_EQ(caption, txGetText(2202, 3));
    EXPECT_EQ(selected, QStringLiteral("ffff42"));

    driver::answerNextModal([&](QWidget* window) {
        auto& picker = *qobject_cast<SelectFieldForm*>(window);
        caption = picker.Caption();
        // Moving to Total before cancelling shows that the row under the cursor doesn't leak into
        // the answer, which stays 42.
        picker.lv2->setCurrentRow(1);
        driver::click(picker.CancelButt);
    });
    EXPECT_EQ(suPickUserFunction(42, QStringLiteral("Function to call")), 42);
    EXPECT_EQ(caption, QStringLiteral("Function to call"));
}

TEST(PickerPlacement, BesideTheFormulaEditorAndInsideTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget editor(nullptr, Qt::Window);
    editor.setObjectName(QStringLiteral("CodeForm"));
    QWidget picker(nullptr, Qt::Window);
    picker.resize(200, 150);

    // The editor window exists already but is not shown, and that counts as no editor. The
    // function is given the picker alone and has to find the editor by itself.
    suPlacePickerWindow(&picker);
    EXPECT_EQ(picker.frameGeometry().center(), screen.center()) << "no formula editor: the middle";

    editor.setGeometry(screen.left() + 10, screen.top() + 20, 300, 200);
    editor.show();
    suPlacePickerWindow(&picker);
    // QRect's top right is the last column inside the frame, so one more pixel puts the picker
    // directly beside it without overlap.
    EXPECT_EQ(picker.frameGeometry().topLeft(), editor.frameGeometry().topRight() + QPoint(1, 0));

    // The editor now ends 51 pixels before the right edge, too few for a picker 200 wide, and its
    // top leaves about 180 rows, too few for 250. Both corrections are therefore needed at once.
    editor.setGeometry(screen.right() - 250, screen.bottom() - 180, 200, 170);
    picker.resize(200, 250); // taller than the room below the editor's top
    suPlacePickerWindow(&picker);
    EXPECT_EQ(picker.frameGeometry().right(), screen.right()) << "flush with the right edge";
    EXPECT_EQ(picker.frameGeometry().bottom(), editor.frameGeometry().bottom()) << "bottom-aligned";
}

} // namespace
} // namespace korva
