// The users and rights pages of the database-properties window on a database made as the program
// makes one (groups "Administrators" and "Users"; users "Administrator", "User 1", "User 2"),
// with its administrator logged in and the window opened for users and rights.
#pragma once

#include "dbprops/DBProps.h"
#include "dbprops/RightsPage.h"
#include "dbprops/UsersPage.h"
#include "platform/grid/Grid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "tableview/CheckList.h"

#include <QTreeWidgetItem>

#include <memory>

namespace korva::testing {

namespace driver = ui::testing;

class UsersWindowFixture : public DatabaseFixture {
protected:
    UsersWindowFixture()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        path = createDatabase(QStringLiteral("users.korva"));
        ASSERT_EQ(gCurUser, 0);
        openWindow();
    }

    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        DatabaseFixture::TearDown();
    }

    // Opens the window as the window's set-up does for users and rights, the users page shown.
    void openWindow()
    {
        window = std::make_unique<DBProps>();
        users = dynamic_cast<UsersPage*>(window->page(QStringLiteral("users")));
        rights = dynamic_cast<RightsPage*>(window->page(QStringLiteral("group")));
        ASSERT_NE(users, nullptr);
        ASSERT_NE(rights, nullptr);
        window->resize(640, 480);
        window->show();
        users->setUp(1);
        rights->setUp(1);
        showPage(*users);
    }

    void showPage(DbPropsPage& page)
    {
        users->panel()->setVisible(&page == users);
        rights->panel()->setVisible(&page == rights);
        page.shown();
        driver::runEvents();
    }

    void clickNode(const QString& key)
    {
        QTreeWidgetItem* node = users->ugList->Node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        users->ugList->scrollToItem(node);
        driver::click(users->ugList->viewport(), users->ugList->visualItemRect(node).center());
    }

    // Messages ask again instead of being answered "no" without a window.
    static void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }

    // The row of the right in the rights list; 0 when not listed.
    int rightRow(int right) const
    {
        grid::Grid& list = *rights->FeaturesList;
        for (int position = list.headerRowCount(); position < list.headerRowCount() + list.rowCount(); ++position)
            if (const int row = list.rowAtPosition(position); row > 0 && list.cellValue(row, checkListKeyColumn).toInt() == right)
                return row;
        return 0;
    }

    // Makes the right's row current and presses the key in the rights list.
    void pressOnRight(int right, Qt::Key key)
    {
        const int row = rightRow(right);
        ASSERT_GT(row, 0) << right;
        rights->FeaturesList->setCurrentRow(row);
        driver::press(rights->FeaturesList, key);
    }

    static QString rightOf(int32_t group, int right)
    {
        return ParGet(
            gDatabase.groups[size_t(group)].Params, QStringLiteral("ability") + QString::number(right));
    }

    std::unique_ptr<DBProps> window;
    UsersPage* users {};
    RightsPage* rights {};
};

} // namespace korva::testing
