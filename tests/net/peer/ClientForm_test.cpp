// A sharing client's main window shows a record's form as a local open does: each element on a
// control of its own, with its own value. The server is a peer process; this process is the
// client with its main window, looked at through the window driver.
#include "PeerProcess.h"
#include "mainwindow/OpenWindowFixture.h"

#include "base/CurrentUser.h"
#include "forms/MainRecordShow.h"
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

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

constexpr int32_t clientFormPort = 21335;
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

} // namespace
