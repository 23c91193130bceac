// A database with one record type of every value kind and a target folder, outside SQLite files
// made with plain SQL, and the exchange window set up on them.
#pragma once

#include "actions/DataFormats.h"
#include "exchange/ImForm.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/FormBuilders.h"
#include "support/QStringPrinting.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace korva::imform_testing {

using testing::tempPath;
using testing::writeTestFile;

constexpr int32_t itemsForm = 901;
constexpr int32_t otherForm = 902;
// The fields of "Items".
constexpr int32_t nameField = 1, bornField = 2, atField = 3, qtyField = 4, okField = 5, notesField = 6,
                  headingField = 7;

// Runs the statements on a SQLite file (made when missing) through its own connection.
inline void runSql(const QString& file, const QStringList& statements)
{
    const QString connection = QStringLiteral("imform-fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// A file of the test's folder holding the bytes; its path.
inline QString writtenFile(const QString& name, const QByteArray& bytes)
{
    const QString path = tempPath(name);
    EXPECT_TRUE(writeTestFile(path, bytes));
    return path;
}

// The rows of a query on a SQLite file, each row's values as texts ("<null>" for Null).
inline std::vector<QStringList> selectRows(const QString& file, const QString& statement)
{
    std::vector<QStringList> rows;
    const QString connection = QStringLiteral("imform-fixture-read");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
            rows.push_back(row);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

class ImFormFixture : public testing::DatabaseFixture {
protected:
    ImFormFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        using testing::field;
        formAt(gDatabase.head.FormCount++) = testing::form(itemsForm, "Items",
            { field(nameField, "Name", ElText), field(bornField, "Born", ElText, "ttype", "3"),
                field(atField, "At", ElText, "ttype", "4"), field(qtyField, "Qty", ElText, "ttype", "5"),
                field(okField, "Ok", ElFlag), field(notesField, "Notes", ElMultiLine),
                field(headingField, "Heading", ElLabel) });
        formAt(gDatabase.head.FormCount++) = testing::form(otherForm, "Other", { field(1, "Title", ElText) });
        ieRebuildFieldCache();
        folderId = addFolder(mainFolderId, QStringLiteral("Stock"));
        ieDataFormatsLoad();
        outside = testing::tempPath(QStringLiteral("outside.db"));
    }

    void TearDown() override
    {
        gImForm().CloseExtDB();
        gImForm().unload();
        const QStringList problems = ui::testing::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        DatabaseFixture::TearDown();
    }

    // The window set up in the mode on the file and preset, as a launcher does.
    ImForm& openWindow(bool import, const QString& file, int32_t presetId = 0)
    {
        ImForm& window = gImForm();
        window.IsImport = import ? -1 : 0;
        window.load();
        window.Init(file, presetId);
        return window;
    }

    // The record type chosen in the window and the columns paired by position.
    static void pair(ImForm& window, int32_t formId, const std::vector<int32_t>& fieldIds)
    {
        for (int i = 0; i < window.FormsCombo->ListCount(); ++i)
            if (window.FormsCombo->ItemData(i) == formId)
                window.FormsCombo->setListIndex(i);
        for (size_t i = 0; i < fieldIds.size(); ++i)
            window.ColumnMap[i] = fieldIds[i];
        window.DrawColumnMap();
    }

    static QStringList rowTexts(const ImForm& window)
    {
        QStringList texts;
        for (int i = 0; i < window.ImList->topLevelItemCount(); ++i)
            texts << window.ImList->topLevelItem(i)->text(0);
        return texts;
    }

    // The records of the folder: each as its values by field id.
    static std::vector<std::map<int32_t, QString>> folderRecords(int32_t folder)
    {
        FolderInfo info;
        neLoadRoot(folder, info, true);
        std::vector<std::map<int32_t, QString>> records;
        for (int32_t i = 0; i < info.RecordCount; ++i) {
            RecordData record;
            EXPECT_TRUE(neLoadQeRec(info.RecordIds[size_t(i)], record, true, true));
            std::map<int32_t, QString> values;
            for (int16_t v = 0; v < record.Count; ++v)
                if (record.FieldIds[size_t(v)] > 0)
                    values[record.FieldIds[size_t(v)]] = record.Values[size_t(v)];
            records.push_back(values);
        }
        return records;
    }

    int32_t folderId = 0;
    QString outside;
};

} // namespace korva::imform_testing
