// The window a read of a slow server shows: it comes once the read has waited a while, and its
// Cancel gives the read up while the connection stays.
#include "base/LanguageTexts.h"
#include "net/NetQueue.h"
#include "netwindows/ServerWaitForm.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Driver.h"
#include "support/Patience.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

ServerWaitForm* shownWaitWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ServerWaitForm*>(widget); form && form->isVisible())
            return form;
    return nullptr;
}

TEST(ServerWaitWindow, ASlowServersReadShowsTheWindowAndItsCancelGivesTheReadUp)
{
    ASSERT_TRUE(txLoadTextFile(qEnvironmentVariable("KORVA_HOME") + QStringLiteral("/Texts/main_eng.txt"), false));
    netInit();
    // A server that welcomes its client and then never answers.
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost));
    bool accepted = false;
    QObject::connect(&slow, &QTcpServer::newConnection, &slow, [&] {
        const QByteArray welcome("lev0");
        const uint32_t length = uint32_t(welcome.size() + 1);
        slow.nextPendingConnection()->write(QByteArray(reinterpret_cast<const char*>(&length), 4) + char(0) + welcome);
        accepted = true;
    });
    int32_t error = -1;
    engine::ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), slow.serverPort(), error);
    ASSERT_EQ(error, 0);
    const QDeadlineTimer patience(korva::testing::eventWaitMs);
    while (!accepted && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(accepted);
    QCoreApplication::processEvents();

    // The user looks at the window when it shows and cancels.
    QString caption;
    QString text;
    int cancels = 0;
    driver::answerNextModal([&](QWidget* window) {
        auto* form = qobject_cast<ServerWaitForm*>(window);
        ASSERT_NE(form, nullptr);
        ++cancels;
        caption = form->Caption();
        text = form->WaitLab->Caption();
        EXPECT_FALSE(driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/server-wait.png")).isEmpty());
        form->CancelButt->click();
    });
    int32_t found = -1;
    engine::ffReadElBegin(1, found);
    (void)engine::ffReadElEnd(); // the read was given up: nothing was read
    EXPECT_EQ(found, 0) << "the read was given up";
    EXPECT_EQ(cancels, 1);
    const QStringList problems = driver::takeProblems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(caption, QStringLiteral("Waiting for the server"));
    EXPECT_EQ(text, txGetText(6621, 1));
    EXPECT_EQ(shownWaitWindow(), nullptr) << "the window went with the wait";
    EXPECT_TRUE(engine::isFileOpen()) << "the connection stays";
    engine::ffnDisConnect(error);
}

} // namespace
