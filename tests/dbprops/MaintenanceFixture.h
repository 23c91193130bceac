// A new database with a folder of records, and the database-properties window's pages opened
// as the window opens them, for the maintenance tools.
#pragma once

#include "support/DatabaseFixture.h"

#include "dbprops/DBProps.h"
#include "dbprops/DbPropsPage.h"
#include "dialogs/DialogPanels.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace korva::testing {

class MaintenanceFixture : public DatabaseFixture {
protected:
    MaintenanceFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        formId = formAt(0).Id;
        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
    }

    // The page of the key shown as the window shows it: placed in the tab strip, the window
    // and the panel visible, set up for mode 2 and told it is shown.
    static DbPropsPage& openPage(DBProps& window, const QString& key)
    {
        DbPropsPage* page = window.page(key);
        EXPECT_NE(page, nullptr) << key.toStdString();
        window.setTag(QStringLiteral("2"));
        glPlaceTabPanel(*page->panel(), *window.TabStrip1);
        window.resize(window.TabStrip1->width() + 20, window.OkButt->geometry().bottom() + 12);
        window.show();
        page->panel()->show();
        page->panel()->raise();
        page->setUp(2);
        page->shown();
        return *page;
    }

    // Answers the next count message boxes: Yes where the box has it, else OK; keeps the texts.
    static void answerMessages(int count, QStringList& texts)
    {
        for (int i = 0; i < count; ++i)
            ui::testing::answerNextModal([&texts](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                texts << box->text();
                QAbstractButton* button = box->button(QMessageBox::Yes);
                if (!button)
                    button = box->button(QMessageBox::Ok);
                ASSERT_NE(button, nullptr);
                button->click();
            });
    }

    // Runs SQL on the closed database file, as a damage from outside the program.
    static void damageClosedFile(const QString& file, const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << why.toStdString();
    }

    // One value of a closed file's element, as hex.
    static QString elementHex(const QString& file, int32_t id)
    {
        sqlite3* db = nullptr;
        QString hex;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            const QByteArray sql = QByteArrayLiteral("SELECT hex(data) FROM elements WHERE id=") + QByteArray::number(id);
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
                hex = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return hex;
    }

    static FolderInfo folderOnFile(int32_t id)
    {
        FolderInfo folder;
        neLoadRoot(id, folder, true);
        return folder;
    }

    static std::vector<int32_t> listedRecords(const FolderInfo& folder)
    {
        return { folder.RecordIds.begin(), folder.RecordIds.begin() + folder.RecordCount };
    }

    static constexpr int32_t mainFolderId = 3;
    int32_t formId = 0;
    int32_t stock = 0;
};

} // namespace korva::testing
