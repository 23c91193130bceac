// What the network mode allows: the guard of structural changes, leaving network mode, and the
// share item and caption after a change of mode.
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "net/NetQueue.h"
#include "net/NetState.h"
#include "net/NetStop.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"
#include "store/NetMode.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Sets gNetMode to 0, 1 and 2 by hand and checks what follows from it: whether structural changes
// are allowed, whether network mode may be left, and what the share item shows. The mode and
// gNetState.netClients are globals that outlive a test, so the fixture resets both before the
// database fixture goes down. Messages to the user are collected with takeMessages(), which is
// also called first where older ones could spoil a comparison.
class ModeGuards : public DatabaseFixture {
protected:
    ModeGuards()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void TearDown() override
    {
        gNetMode = 0;
        gNetState.netClients.clear();
        DatabaseFixture::TearDown();
    }
};

TEST_F(ModeGuards, OnlyADatabaseUsedAloneIsChangedInItsStructure)
{
    // A refusal is told just where silent is false: mode 1 gives allowed false both times, with
    // text 2 of 1850 when not silent and an empty list when silent.
    const struct {
        int16_t mode;
        bool silent;
        bool allowed;
        bool told;
    } cases[] = {
        {0, false, true, false}, {0, true, true, false}, {1, false, false, true},
        {1, true, false, false}, {2, false, false, true}, {2, true, false, false},
    };
    takeMessages();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.silent ? " silent" : ""));
        gNetMode = c.mode;
        EXPECT_EQ(netRequireLocal(c.silent), c.allowed);
        EXPECT_EQ(takeMessages(), c.told ? QStringList{txGetText(1850, 2)} : QStringList{});
    }
}

TEST_F(ModeGuards, StoppingAskedWhileClientsAreConnectedKeepsThemOnNo)
{
    takeMessages();
    EXPECT_TRUE(netStop()) << "alone: nothing to stop";
    EXPECT_EQ(gNetMode, 0);

    gNetMode = 1;
    // The clients are put straight into the table with no connection behind them; their number, 2,
    // is what fills the placeholder of the question.
    for (int32_t id : {4, 5}) {
        NetClient client;
        client.id = id;
        gNetState.netClients.push_back(client);
    }
    // Messages are answered without a window here: the question gets No.
    EXPECT_FALSE(netStop());
    EXPECT_EQ(gNetMode, 1);
    EXPECT_EQ(gNetState.netClients.size(), 2u);
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(1850, 3), 2)});

    // The mode is still 1 after the refused stop, so this does not repeat the mode 0 case at the
    // top.
    gNetState.netClients.clear();
    EXPECT_TRUE(netStop()) << "no client: stopped without asking";
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ModeGuards, TheShareItemFollowsTheModeAndTheTimerWorksTheQueueOff)
{
    MainForm& main = MainForm::load();
    ui::Menu* share = main.mnuFile2(4);
    gNetMode = 1;
    netRefreshModeUI();
    EXPECT_EQ(share->Caption(), txGetText(1850, 1));
    gNetMode = 2;
    netRefreshModeUI();
    EXPECT_EQ(share->Caption(), txGetText(1850, 1)) << "a client leaves it";
    gNetMode = 0;
    netRefreshModeUI();
    EXPECT_EQ(share->Caption(), txGetText(1850, 0));

    // The handle belongs to no engine event, yet the drain must still remove it. Emitting Tick by
    // hand avoids waiting for the timer's interval.
    netQueueAdd(1000000, 0);
    Q_EMIT main.netProcessBufferTimer->Tick();
    EXPECT_EQ(netQueueCount(), 0);
}

} // namespace
