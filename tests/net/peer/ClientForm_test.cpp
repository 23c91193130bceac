// A sharing client's main window shows a record's form as a local open does: each element on a
// control of its own, with its own value; what the windows kept for a local database's folders
// is not applied to the server's folders of the same ids, nor the other way round. The server is
// a peer process; this process is the client with its main window, looked at through the window
// driver.
#include "PeerProcess.h"
#include "mainwindow/OpenWindowFixture.h"

#include "base/CurrentUser.h"
#include "dialogs/WizardLaunch.h"
#include "folderview/FolderShow.h"
#include "forms/MainRecordShow.h"
#include "forms/QuickFilterCommands.h"
#include "net/NetQueue.h"
#include "net/ShareClient.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NetMode.h"
#include "store/NewObjects.h"
#include "store/NewRecord.h"
#include "store/PasswordVerifier.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/UsersGroups.h"
#include "support/QStringPrinting.h"
#include "tableview/GridRows.h"
#include "wizard/WizardWindow.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

constexpr int32_t clientFormPort = 21335;
constexpr int32_t clientSwitchPort = 21336;
constexpr int32_t firstFolder = 4;

class ClientFormTest : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gDatabase.users[0].Name = QStringLiteral("boss");
        gDatabase.users[0].Password = userPasswordVerifier(QStringLiteral("boss-pw"));
        gDatabase.users[1].Name = QStringLiteral("clerk");
        gDatabase.users[1].Password = userPasswordVerifier(QStringLiteral("pw"));
        // Three text elements on the form, one under the other.
        FormDef& form = formAt(0);
        const char* const names[] = { "Name", "Category", "Location" };
        const char* const values[] = { "Hammer", "Tools", "Shed" };
        std::vector<int32_t> fields;
        for (int i = 0; i < 3; ++i) {
            const auto at = int16_t(form.ElementCount);
            neInitElement(0, at, ElText);
            ++form.ElementCount;
            ElementDef& e = form.Elements[size_t(at)];
            e.Name = QString::fromLatin1(names[i]);
            e.Left = 1500;
            e.Top = 2000 + 500 * i;
            e.Width = 3000;
            e.Height = 315;
            fields.push_back(e.Id);
            m_values << QString::fromLatin1(values[i]);
        }
        ieRebuildFieldCache();
        ASSERT_TRUE(neSaveAllFR());
        RecordData record = qeNewRecord(firstFolder, form.Id, gCurUser, true, true, QString(), false);
        ASSERT_GT(record.Id, 0);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(qeSetData(record, fields[size_t(i)], m_values[i], true, QString()));
        ASSERT_TRUE(neCommitRecord(record, false, true));
        m_record = record.Id;
        ASSERT_TRUE(neSaveAll());
        m_path = gDatabase.head.FilePath;
        ASSERT_TRUE(neCloseDb());
    }

    void TearDown() override
    {
        if (gNetMode == 2)
            netDisconnect();
        OpenWindowFixture::TearDown();
    }

    // The texts of the text boxes the main window shows.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (ui::TextBox* box : form->findChildren<ui::TextBox*>())
            if (box->isVisibleTo(form) && !box->Text().isEmpty())
                texts << box->Text();
        texts.sort();
        return texts;
    }

    QStringList m_values;
    int32_t m_record = 0;
    QString m_path;
};

TEST_F(ClientFormTest, EveryElementOfAKindShowsOnItsOwnControl)
{
    PeerProcess server(QStringLiteral("server"));
    ASSERT_EQ(server.ask(QStringLiteral("open ") + m_path + QStringLiteral(" boss boss-pw")), QStringLiteral("ok"));
    ASSERT_EQ(server.ask(QStringLiteral("share ") + QString::number(clientFormPort)), QStringLiteral("ok"));

    netInit();
    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, &drain, [] { netDrainQueue(); });
    drain.start(1);
    ASSERT_TRUE(netConnect(QStringLiteral("127.0.0.1"), clientFormPort, QStringLiteral("clerk"), QStringLiteral("pw"), true))
        << server.errors().toStdString();
    ASSERT_EQ(gNetMode, 2);
    ASSERT_TRUE(frSetRecord(m_record, false, false, false));
    driver::runEvents();
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/client-form.png"));
    QStringList expected = m_values;
    expected.sort();
    EXPECT_EQ(shownTexts(), expected);
}

// A quick filter made on a local database's folder stays with that database: the server's folder
// of the same id lists its records once connected, and the local folder all of its own after the
// disconnection.
TEST_F(ClientFormTest, SwitchingToTheServerAndBackKeepsNoQuickFilterOfTheOther)
{
    PeerProcess server(QStringLiteral("server"));
    ASSERT_EQ(
        server.ask(QStringLiteral("open ") + m_path + QStringLiteral(" boss boss-pw")), QStringLiteral("ok"));
    ASSERT_EQ(server.ask(QStringLiteral("share ") + QString::number(clientSwitchPort)), QStringLiteral("ok"));

    // The local database: a record of its own in the first folder, its title filtered to another.
    const QString local = createDatabase(QStringLiteral("local.korva"));
    const FormDef& type = formAt(0);
    int32_t title = 0;
    for (int16_t i = 0; i < type.ElementCount && !title; ++i)
        if (type.Elements[size_t(i)].Kind == ElText)
            title = type.Elements[size_t(i)].Id;
    ASSERT_GT(title, 0);
    const int32_t saw = addListedRecordOfForm(firstFolder, type.Id, { { title, QStringLiteral("Saw") } });
    frSetRoot(firstFolder, saw, false);
    setWizardWindow([](int16_t, QString&, QString&) { return true; });
    editColumnFilterRule(title);
    installWizardWindow();
    ASSERT_GT(tsFindRecordRow(*form->MainGrid, saw), 0) << "the filter keeps the shown record";

    netInit();
    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, &drain, [] { netDrainQueue(); });
    drain.start(1);
    ASSERT_TRUE(netConnect(
        QStringLiteral("127.0.0.1"), clientSwitchPort, QStringLiteral("clerk"), QStringLiteral("pw"), true))
        << server.errors().toStdString();
    ASSERT_EQ(gNetMode, 2);
    frSetRoot(firstFolder, -1, false);
    driver::runEvents();
    EXPECT_GT(tsFindRecordRow(*form->MainGrid, m_record), 0) << "the server's record is listed";

    ASSERT_TRUE(netDisconnect());
    ASSERT_TRUE(reopen(local));
    frSetRoot(firstFolder, -1, false);
    driver::runEvents();
    EXPECT_EQ(gDatabase.curRecord.Id, saw);
    EXPECT_GT(tsFindRecordRow(*form->MainGrid, saw), 0);
}

} // namespace
