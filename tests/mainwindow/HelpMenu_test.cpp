// The Help menu's addresses: the home page and the feedback mail open through the desktop, and
// only web and mail addresses are handed to it.
#include "mainwindow/HelpMenuCommands.h"

#include "platform/winapi/WinApi.h"
#include "support/DesktopCatcher.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Stands in for the desktop's programs: notes every address handed to them.
class AddressCatcher {
public:
    AddressCatcher()
    {
        winapi::setShellOpenHandler([this](const QString& target) {
            opened << korva::testing::desktopTargetUrl(target);
            return 42;
        });
    }
    ~AddressCatcher() { winapi::setShellOpenHandler({}); }
    QList<QUrl> opened;
};

TEST(HelpMenu, TheHomePageAndTheFeedbackMailOpenThroughTheDesktop)
{
    AddressCatcher desktop;
    runHelpEntry(HelpEntry::HomePage);
    runHelpEntry(HelpEntry::Feedback);
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[0].scheme(), QStringLiteral("https"));
    EXPECT_FALSE(desktop.opened[0].host().isEmpty());
    EXPECT_EQ(desktop.opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(desktop.opened[1].path().contains(QLatin1Char('@')));
}

TEST(HelpMenu, OnlyWebAndMailAddressesAreOpened)
{
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.org/page", true},
        {"HTTP://example.org/", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        AddressCatcher desktop;
        EXPECT_EQ(openWebOrMailAddress(QUrl(QString::fromLatin1(c.address))), c.opened);
        EXPECT_EQ(desktop.opened.size(), c.opened ? 1 : 0);
    }
}

} // namespace
