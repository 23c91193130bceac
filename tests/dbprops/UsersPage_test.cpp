// The users page driven as an administrator uses it, and what a user made there may do after
// logging in.

#include "UsersWindowFixture.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/TextHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "store/UserAdmin.h"
#include "store/UserRights.h"
#include "support/InputBoxAnswers.h"

#include <QDir>
#include <QRegularExpression>

using namespace korva;
using namespace korva::testing;

namespace {

using UsersPageTest = UsersWindowFixture;

// Runs the whole path from page to login: the group and user made in the window are written with
// neSaveHead(), read back by reopen(), and the rights are then checked for the user who logged in.
// Each stage relies on the one before, so the steps can't be reordered.
TEST_F(UsersPageTest, AUserOfANewGroupIsRefusedWhatTheGroupLacks)
{
    // A new group, named, with the right to add records (8) taken away.
    driver::answerNextPopup(txGetText(2450, 2));
    // The popup's answer is queued before the click, because the click itself opens the menu.
    // Entry 2 of text 2450 adds a group and entry 1, used below, adds a user.
    driver::click(users->uButt(0));
    // ASSERT rather than EXPECT: the lines below index groups[2], which exists only if the group
    // was added to the two already there.
    ASSERT_EQ(gDatabase.groupCount, 3);
    // A zero-based index into gDatabase.groups. The tree's key for the same group is "grou3", and
    // the group's Id is a separate value again.
    const int32_t clerks = 2;
    EXPECT_EQ(users->gINow, clerks);
    EXPECT_FALSE(users->gPic->isHidden());
    users->gNameText->setText(QStringLiteral("Clerks"));
    // The name is stored as soon as the text changes, without leaving the box, and both the tree
    // node and the rights page's group list must follow at once.
    EXPECT_EQ(gDatabase.groups[clerks].Name, QStringLiteral("Clerks"));
    EXPECT_EQ(users->ugList->Node(QStringLiteral("grou3"))->text(0), QStringLiteral("Clerks"));
    EXPECT_EQ(rights->GroupCombo->List(clerks), QStringLiteral("Clerks"));

    showPage(*rights);
    driver::choose(rights->AbilitiesList, 0);
    pressOnRight(8, Qt::Key_Space);
    // A right taken away is stored as the text "0" in the group.
    EXPECT_EQ(rightOf(clerks, 8), QStringLiteral("0"));

    // A user of that group with a password.
    showPage(*users);
    driver::answerNextPopup(txGetText(2450, 1));
    // The new group is still the current one on the users page, so the user added here must land
    // in it.
    driver::click(users->uButt(0));
    ASSERT_EQ(gUserCount, 4);
    EXPECT_EQ(gDatabase.users[3].Name, QStringLiteral("Noname4"));
    // Membership is stored as the group's Id, not its index, so it's compared with
    // groups[clerks].Id and not with clerks.
    EXPECT_EQ(gDatabase.users[3].GroupId, gDatabase.groups[clerks].Id);
    EXPECT_EQ(users->ugList->Node(QStringLiteral("user4"))->parent(), users->ugList->Node(QStringLiteral("grou3")));
    users->uLogText->setText(QStringLiteral("clerk"));
    // The password and its repetition, queued in the order they are asked for. They differ in
    // letter case and are still accepted, and the check below matches a third spelling, "SECRET".
    answerInputBox(QStringLiteral("Secret"));
    answerInputBox(QStringLiteral("secret"));
    driver::click(users->uButt2(0));
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[3], QStringLiteral("SECRET")));
    // Eight asterisks for a password of six letters: the box doesn't give away the length.
    EXPECT_EQ(users->uPassText->Text(), QStringLiteral("********"));
    // Setting a password must leave no trace of it in the log; the search ignores letter case, so
    // it finds each spelling used here.
    for (const LogRow& row : logWindowRows())
        EXPECT_FALSE(row.text.contains(QStringLiteral("ecret"), Qt::CaseInsensitive)) << row.text.toStdString();

    // The administrator gets a password too, so that the database asks who logs in.
    clickNode(QStringLiteral("user1"));
    answerInputBox(QStringLiteral("boss"));
    answerInputBox(QStringLiteral("boss"));
    driver::click(users->uButt2(0));

    // What OK writes; then the user logs in.
    ASSERT_TRUE(neSaveHead(gDbHead));
    window.reset();
    // Logs in as "Clerk" although the stored name is "clerk": the letter case of the name doesn't
    // matter, and the next line shows that the stored spelling is kept.
    ASSERT_TRUE(reopen(path, QStringLiteral("Clerk"), QStringLiteral("secret")));
    ASSERT_EQ(gDatabase.users[size_t(gCurUser)].Name, QStringLiteral("clerk"));
    // Right 8 was taken from the group and right 23 was not, so the pair shows that one right was
    // lost and not all of them.
    EXPECT_FALSE(suHasRight(8));
    EXPECT_TRUE(suHasRight(23));

    // The store refuses the user's changes, whatever window asks for them.
    EXPECT_FALSE(mayAdministerUsers());
    int32_t index = 0;
    EXPECT_EQ(adminAddUser(gDatabase.curGroup, index), AdminResult::NotAllowed);
    // Tries to give the user's own group the missing right back. Together with the level below,
    // this is how a user could raise his own rights.
    EXPECT_EQ(adminSetGroupRights(gDatabase.curGroup, params({{"ability8", "1"}})), AdminResult::NotAllowed);
    EXPECT_EQ(adminSetGroupLevel(gDatabase.curGroup, 3), AdminResult::NotAllowed);
    // A returned NotAllowed isn't enough: the stored right and the number of users must also be
    // unchanged.
    EXPECT_EQ(rightOf(gDatabase.curGroup, 8), QStringLiteral("0"));
    EXPECT_EQ(gUserCount, 4);

    // Opened anyway, the pages take no input.
    openWindow();
    // Disabling a frame disables the controls inside it, so the two frames stand for all their
    // fields.
    EXPECT_FALSE(users->UsersFrame->isEnabled());
    EXPECT_FALSE(rights->GroupFrame->isEnabled());
}

// The starting data the other tests build on: group 1 holds user1, group 2 holds user2 and user3,
// and the page opens on the first group.
TEST_F(UsersPageTest, OpensOnTheSystemGroupWithItsFixedPartsLocked)
{
    EXPECT_EQ(users->ugList->SelectedItem(), users->ugList->Node(QStringLiteral("grou1")));
    // The group panel (gPic) and the user panel (uPic) take turns. isHidden() asks whether the
    // widget itself was hidden, so a parent that isn't shown doesn't affect the answer.
    EXPECT_FALSE(users->gPic->isHidden());
    EXPECT_TRUE(users->uPic->isHidden());
    EXPECT_EQ(users->gNameText->Text(), gDatabase.groups[0].Name);
    EXPECT_EQ(users->gAccessCombo->ListIndex(), 3);
    EXPECT_EQ(users->gOwnerCheck->Value(), 1);
    for (QWidget* locked : std::initializer_list<QWidget*>{users->gNameText, users->gAccessCombo, users->gOwnerCheck})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    // The description is the field of the system group that stays editable, while its name, level
    // and owner mark are fixed.
    EXPECT_TRUE(users->gDescText->isEnabled());
    EXPECT_TRUE(users->gBlockRootCheck->isHidden());
    EXPECT_FALSE(users->gLab(2)->isHidden());

    // The tree holds every group with its users.
    EXPECT_EQ(users->ugList->Node(QStringLiteral("user1"))->parent(), users->ugList->Node(QStringLiteral("grou1")));
    EXPECT_EQ(users->ugList->Node(QStringLiteral("user3"))->parent(), users->ugList->Node(QStringLiteral("grou2")));

    clickNode(QStringLiteral("user1"));
    EXPECT_FALSE(users->uPic->isHidden());
    EXPECT_EQ(users->uINow, 0);
    // The first user can neither change group nor be made inactive, but may be given another login
    // name. The next user, user2, has the group list enabled.
    EXPECT_FALSE(users->uGroupCombo->isEnabled());
    EXPECT_FALSE(users->uActiveCheck->isEnabled());
    EXPECT_TRUE(users->uLogText->isEnabled());

    clickNode(QStringLiteral("user2"));
    EXPECT_EQ(users->uLogText->Text(), QStringLiteral("User 1"));
    EXPECT_EQ(users->uGroupCombo->ListIndex(), 1);
    EXPECT_TRUE(users->uGroupCombo->isEnabled());
    EXPECT_EQ(users->uPassText->Text(), QString()) << "no password";
    EXPECT_EQ(rights->GroupCombo->ListIndex(), 1) << "the rights follow the user's group";
}

TEST_F(UsersPageTest, RefusedDeletionsChangeNothing)
{
    // One row for each reason to refuse: the first user, the system group, and a group that still
    // has users. The number picks the message within text 2454, and the name fills its
    // placeholder.
    const struct {
        const char* node;
        int16_t text;
        const char* name;
    } cases[] = {
        {"user1", 0, "Administrator"},
        {"grou1", 1, "Administrators"},
        {"grou2", 3, ""},
    };
    for (const auto& c : cases) {
        clickNode(QString::fromLatin1(c.node));
        driver::click(users->uButt(1));
        const QStringList shown = takeMessages();
        // Stops here if there isn't exactly one message, since the next line reads shown[0].
        ASSERT_EQ(shown.size(), 1) << c.node;
        EXPECT_EQ(shown[0], glFillPlaceholder(txGetText(2454, c.text), QString::fromLatin1(c.name))) << c.node;
        EXPECT_EQ(gUserCount, 3) << c.node;
        EXPECT_EQ(gDatabase.groupCount, 2) << c.node;
        EXPECT_NE(users->ugList->Node(QString::fromLatin1(c.node)), nullptr) << c.node;
    }
}

TEST_F(UsersPageTest, DeletingAfterAskingShowsTheGroup)
{
    showMessages();
    clickNode(QStringLiteral("user2"));
    QString asked;
    // This deletion asks first, so an answer is queued before each click. No must leave the user
    // in place; the same click with Yes then removes him.
    answerMessage(&asked, QMessageBox::No);
    driver::click(users->uButt(1));
    EXPECT_EQ(asked, glFillPlaceholder(txGetText(2454, 2), QStringLiteral("User 1")));
    EXPECT_EQ(gUserCount, 3);

    answerMessage(&asked, QMessageBox::Yes);
    driver::click(users->uButt(1));
    ASSERT_EQ(gUserCount, 2);
    // The users behind the deleted one move up: "User 2" goes from index 2 to index 1. Node keys
    // don't follow the index, so no node is called "user2" afterwards, although users[1] exists.
    EXPECT_EQ(gDatabase.users[1].Name, QStringLiteral("User 2"));
    EXPECT_EQ(users->ugList->Node(QStringLiteral("user2")), nullptr);
    EXPECT_FALSE(users->gPic->isHidden());
    EXPECT_EQ(users->gNameText->Text(), QStringLiteral("Users"));

    // A new group without users goes; the system group is shown then.
    driver::answerNextPopup(txGetText(2450, 2));
    // The new group becomes the current one, so the next click on the delete button applies to it.
    driver::click(users->uButt(0));
    answerMessage(&asked, QMessageBox::Yes);
    driver::click(users->uButt(1));
    EXPECT_EQ(gDatabase.groupCount, 2);
    EXPECT_EQ(users->ugList->Node(QStringLiteral("grou3")), nullptr);
    EXPECT_EQ(users->gINow, 0);
    EXPECT_EQ(rights->GroupCombo->ListCount(), 2);
}

// Leaves the box as a click elsewhere does: what was typed is settled.
void leave(ui::TextBox* box) { Q_EMIT box->events()->LostFocus(); }

TEST_F(UsersPageTest, NamesAreCleanedAndKeptApart)
{
    clickNode(QStringLiteral("user2"));
    // "User 2" belongs to the third user, so the name given instead is that text with one or two
    // digits added, such as "User 237".
    const QRegularExpression renamed(QStringLiteral("^User 2\\d{1,2}$"));
    // Setting the text doesn't settle a taken name; leave() does, by sending the box's LostFocus.
    users->uLogText->setText(QStringLiteral("User 2"));
    leave(users->uLogText);
    EXPECT_TRUE(renamed.match(gDatabase.users[1].Name).hasMatch()) << gDatabase.users[1].Name.toStdString();
    // The box kept the refused name until another user was chosen.
    EXPECT_EQ(users->uLogText->Text(), gDatabase.users[1].Name) << "the box shows the name given instead";
    EXPECT_EQ(users->ugList->Node(QStringLiteral("user2"))->text(0), gDatabase.users[1].Name);
    EXPECT_EQ(takeMessages().size(), 1);

    // A login names a user in any letter case: another user's name in other letters is refused.
    const QString kept = gDatabase.users[1].Name;
    users->uLogText->setText(QStringLiteral("user 2"));
    leave(users->uLogText);
    // Unlike the first refusal, the expected result is exact: the user keeps the name he had.
    EXPECT_EQ(gDatabase.users[1].Name, kept);
    EXPECT_EQ(users->uLogText->Text(), kept);
    EXPECT_EQ(takeMessages().size(), 1);
    // Settling trims the blanks at both ends and turns the semicolon into an underscore, so "
    // Ann;Lee " becomes "Ann_Lee". Both corrections together give a single message.
    users->uLogText->setText(QStringLiteral(" Ann;Lee "));
    EXPECT_EQ(gDatabase.users[1].Name, kept) << "cleaned only when the box is left";
    leave(users->uLogText);
    EXPECT_EQ(gDatabase.users[1].Name, QStringLiteral("Ann_Lee"));
    EXPECT_EQ(takeMessages().size(), 1) << "one word about the cleaning";
    // The comparison must leave out the user being edited; otherwise a change of letter case would
    // clash with his own name. As the name can stand, it's stored without leaving the box.
    users->uLogText->setText(QStringLiteral("ann_lee"));
    EXPECT_EQ(gDatabase.users[1].Name, QStringLiteral("ann_lee")) << "its own name in other letters";

    clickNode(QStringLiteral("grou2"));
    // Drops whatever was reported so far, so that the count below covers the group's name alone.
    takeMessages();
    users->gNameText->setText(gDatabase.groups[0].Name);
    leave(users->gNameText);
    EXPECT_NE(gDatabase.groups[1].Name, gDatabase.groups[0].Name);
    EXPECT_EQ(users->gNameText->Text(), gDatabase.groups[1].Name);
    EXPECT_EQ(takeMessages().size(), 1);
    // An empty group name is replaced when the box is left. The exact replacement isn't fixed
    // here, just that it isn't blank, differs from the first group's name and reaches the rights
    // page.
    users->gNameText->setText(QString());
    leave(users->gNameText);
    EXPECT_FALSE(gDatabase.groups[1].Name.trimmed().isEmpty());
    EXPECT_NE(gDatabase.groups[1].Name, gDatabase.groups[0].Name);
    EXPECT_EQ(rights->GroupCombo->List(1), gDatabase.groups[1].Name);
    EXPECT_FALSE(takeMessages().isEmpty());
}

// A name was checked at every key: on the way to "User 10" the user was told "User 1" is taken
// and given another name, and a box emptied to type anew got a generated name. A name is taken
// as it is typed only while it can stand; the rest waits until the box is left or OK clicked.
TEST_F(UsersPageTest, ANameIsTypedToItsEndBeforeItIsJudged)
{
    clickNode(QStringLiteral("user2"));
    // The test depends on this name being taken: typing "User 20" key by key passes through "User
    // 2", the point where a check at each key would interfere.
    ASSERT_EQ(gDatabase.users[2].Name, QStringLiteral("User 2"));
    takeMessages();
    users->uLogText->setText(QString());
    driver::type(users->uLogText, QStringLiteral("User 20"));
    EXPECT_EQ(takeMessages(), QStringList()) << "nothing said while typing";
    // Already stored before the box is left, because the finished name is free.
    EXPECT_EQ(gDatabase.users[1].Name, QStringLiteral("User 20"));
    EXPECT_EQ(users->ugList->Node(QStringLiteral("user2"))->text(0), QStringLiteral("User 20"));
    leave(users->uLogText);
    EXPECT_EQ(takeMessages(), QStringList());

    // A taken name typed and confirmed with OK (Enter leaves no box) is still settled.
    users->uLogText->setText(QStringLiteral("User 2"));
    // The taken name waits in the box while the stored one stays as it was; the click on OK below
    // has to settle it.
    EXPECT_EQ(gDatabase.users[1].Name, QStringLiteral("User 20"));
    driver::click(window->OkButt);
    // The name given in its place has random digits added: they may even make "User 20" again.
    EXPECT_NE(gDatabase.users[1].Name, QStringLiteral("User 2"));
    EXPECT_TRUE(gDatabase.users[1].Name.startsWith(QStringLiteral("User 2")))
        << gDatabase.users[1].Name.toStdString();
    EXPECT_EQ(users->uLogText->Text(), gDatabase.users[1].Name) << "the box shows the name given";
    const QStringList told = takeMessages();
    EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
}

TEST_F(UsersPageTest, UserAndGroupFieldsAreStored)
{
    clickNode(QStringLiteral("user3"));
    users->uDescText->setText(QStringLiteral("Night shift"));
    users->uActiveCheck->setValue(0);
    driver::choose(users->uGroupCombo, 0);
    const UserDef& user = gDatabase.users[2];
    EXPECT_EQ(user.Description, QStringLiteral("Night shift"));
    EXPECT_EQ(user.Active, 0);
    // Id and index of the same group: the first group has Id 1 and index 0. Moving a user must
    // update both, or they would point to different groups.
    EXPECT_EQ(user.GroupId, 1);
    EXPECT_EQ(user.GroupIndex, 0);
    EXPECT_EQ(users->ugList->Node(QStringLiteral("user3"))->parent(), users->ugList->Node(QStringLiteral("grou1")));
    // The move puts the user's node under another parent; the selection and the user panel must
    // survive that.
    EXPECT_EQ(users->ugList->SelectedItem(), users->ugList->Node(QStringLiteral("user3")));
    EXPECT_FALSE(users->uPic->isHidden());

    clickNode(QStringLiteral("grou2"));
    driver::choose(users->gAccessCombo, 1);
    users->gDescText->setText(QStringLiteral("Readers"));
    users->gOwnerCheck->setValue(1);
    users->gBlockRootCheck->setValue(1);
    const GroupDef& group = gDatabase.groups[1];
    EXPECT_EQ(group.Level, 1);
    EXPECT_EQ(group.Description, QStringLiteral("Readers"));
    // The two check boxes are kept as texts in the group's Params, while level and description
    // have fields of their own.
    EXPECT_EQ(ParGet(group.Params, QStringLiteral("owner")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(group.Params, QStringLiteral("block_root")), QStringLiteral("1"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(UsersPageTest, WithoutTheManageRightNothingCanBeChanged)
{
    // Writes the right straight into the group, past the page. neLoadAbilities() must then run
    // before setUp(), so that the page is set up with the changed rights.
    ParSet(gDatabase.groups[0].Params, QStringLiteral("ability40"), QStringLiteral("0"));
    neLoadAbilities();
    users->setUp(1);
    for (QWidget* locked : std::initializer_list<QWidget*>{users->uButt(0), users->uButt(1), users->gDescText,
             users->gBlockRootCheck, users->gNameText, users->gAccessCombo})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    // Another node can still be chosen, and choosing it must not enable anything: user2's group
    // list is enabled when the right is there. The delete button is checked again for the same
    // reason.
    clickNode(QStringLiteral("user2"));
    for (QWidget* locked : std::initializer_list<QWidget*>{users->uLogText, users->uDescText, users->uGroupCombo,
             users->uActiveCheck, users->uButt2(0), users->uButt(1)})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
}

TEST_F(UsersPageTest, Screenshots)
{
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    // Creates missing parent directories too, and an existing directory is no error.
    QDir().mkpath(dir);
    clickNode(QStringLiteral("user2"));
    users->uDescText->setText(QStringLiteral("Enters the orders of the day."));
    // Gives the user a password so that the picture shows the box filled in.
    answerInputBox(QStringLiteral("pw"));
    answerInputBox(QStringLiteral("pw"));
    driver::click(users->uButt2(0));
    // Checks just that a picture was produced; its content isn't compared with anything.
    EXPECT_FALSE(driver::screenshot(window.get(), dir + QStringLiteral("/users-user.png")).isEmpty());
    clickNode(QStringLiteral("grou2"));
    EXPECT_FALSE(driver::screenshot(window.get(), dir + QStringLiteral("/users-group.png")).isEmpty());
    // Pictured separately because the system group looks different: locked fields and no
    // gBlockRootCheck.
    clickNode(QStringLiteral("grou1"));
    EXPECT_FALSE(driver::screenshot(window.get(), dir + QStringLiteral("/users-system-group.png")).isEmpty());
    clickNode(QStringLiteral("grou2"));
    showPage(*rights);
    driver::choose(rights->AbilitiesList, 0);
    EXPECT_FALSE(driver::screenshot(window.get(), dir + QStringLiteral("/rights.png")).isEmpty());
}

} // namespace
