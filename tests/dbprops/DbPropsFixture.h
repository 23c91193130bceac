// A new database with its administrator logged in, and the database-properties window opened on
// it as the launchers open it (without the modal showing, so that the test drives it).
#pragma once

#include "support/DatabaseFixture.h"

#include "base/CurrentUser.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dbprops/DBProps.h"
#include "dbprops/DbPropsPage.h"
#include "dialogs/FormActivation.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace korva::testing {

class DbPropsFixture : public DatabaseFixture {
protected:
    DbPropsFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gProgram.rightEnabled.fill(1);
        // Opened again as the program opens a database: the administrator's rights are read.
        ASSERT_TRUE(reopen(path));
        takeMessages();
        window = std::make_unique<DBProps>();
    }
    void TearDown() override
    {
        window.reset();
        DatabaseFixture::TearDown();
    }

    // Loads the window and sets it up for the tag, shown when asked.
    void openIn(const QString& tag, bool show = false)
    {
        window->load();
        window->setTag(tag);
        window->actText->setText(activationStamp() + QString::number(++m_openings));
        if (show)
            window->Show(false, nullptr);
    }

    QStringList tabKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= window->TabStrip1->TabCount(); ++i)
            keys << window->TabStrip1->TabKey(i);
        return keys;
    }

    void selectTab(const QString& key) const
    {
        const int index = window->TabStrip1->TabIndex(key);
        ASSERT_GT(index, 0) << key.toStdString();
        ui::testing::click(window->TabStrip1, window->TabStrip1->tabRect(index - 1).center());
    }

    static void shoot(QWidget* widget, const char* name)
    {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        EXPECT_FALSE(
            ui::testing::screenshot(widget, QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QLatin1String(name)).isEmpty());
    }

    std::unique_ptr<DBProps> window;

private:
    int m_openings = 0;
};

} // namespace korva::testing
