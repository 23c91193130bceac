// A database and a small mail store for the mail source tests: the store's Inbox and a folder
// "Done" to move mails into, mails delivered by the test, and the list picker's check list
// answered as a user ticks it.
#pragma once

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "net/OutlookAccess.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <utility>

namespace korva::testing {

struct TestAttachment {
    const char* name;
    QByteArray data;
};

// A mail with a text and, when given, attachments.
inline QByteArray testMail(const QString& subject, const char* body, const QList<TestAttachment>& attachments = {},
    const char* extraHeaders = "")
{
    QByteArray head = "From: Ann Archer <ann@example.org>\r\nTo: Bob <bob@example.org>\r\nSubject: " + subject.toUtf8()
        + "\r\nDate: Mon, 30 Jun 2025 09:00:00 +0000\r\n" + extraHeaders + "MIME-Version: 1.0\r\n";
    if (attachments.isEmpty())
        return head + "Content-Type: text/plain; charset=utf-8\r\n\r\n" + body;
    QByteArray mail = head + "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n--b1\r\n"
        + "Content-Type: text/plain; charset=utf-8\r\n\r\n" + body + "\r\n";
    for (const TestAttachment& a : attachments)
        mail += QByteArray("--b1\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"")
            + a.name + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + a.data.toBase64() + "\r\n";
    return mail + "--b1--\r\n";
}

class MailSourceFixture : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        outlookRelease();
        root = tempPath(QStringLiteral("store"));
        makeMaildir(root);
        done = root + QStringLiteral("/.Done");
        makeMaildir(done);
        ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), root);
        pvLoadActionCommands();
    }

    void TearDown() override
    {
        const QStringList problems = ui::testing::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        outlookRelease();
        setActionCommands({});
        PickerFixture::TearDown();
    }

    static void makeMaildir(const QString& dir)
    {
        for (const char* part : { "cur", "new", "tmp" })
            ASSERT_TRUE(QDir().mkpath(dir + QLatin1Char('/') + QLatin1String(part)));
    }

    // Delivers the mail into the folder as mail number n (names sort in delivery order); read
    // mails go to cur/ with the seen flag, unread ones to new/.
    static QString deliver(const QString& folder, int n, const QByteArray& mail, bool read = true)
    {
        const QString unique = QStringLiteral("17000000%1.M%1P1.test").arg(n, 2, 10, QLatin1Char('0'));
        const QString path = read ? QString(folder + QStringLiteral("/cur/") + unique + QStringLiteral(":2,S"))
                                  : QString(folder + QStringLiteral("/new/") + unique);
        EXPECT_TRUE(writeTestFile(path, mail));
        return unique;
    }

    // The unique names of the mails in the folder, sorted.
    static QStringList mailsIn(const QString& folder)
    {
        QStringList names;
        for (const char* sub : { "cur", "new" })
            for (const QString& name : QDir(folder + QLatin1Char('/') + QLatin1String(sub)).entryList(QDir::Files))
                names << name.section(QLatin1Char(':'), 0, 0);
        names.sort();
        return names;
    }

    // The folder reference of a store folder: its path, CR LF and its entry id.
    static QString reference(const char* path, const char* relative)
    {
        return QString::fromUtf8(path) + QStringLiteral("\r\n") + QString::fromLatin1(QByteArray(relative).toHex().toUpper());
    }

    // Answers the next check list: keeps its captions and title, ticks the rows of those keys
    // and confirms; with cancel set it cancels instead.
    static void answerChecks(const QStringList& keys, QStringList* captions = nullptr, QString* title = nullptr,
        bool cancel = false)
    {
        ui::testing::answerNextModal([=](QWidget* window) {
            auto* picker = qobject_cast<SelectFieldForm*>(window);
            ASSERT_NE(picker, nullptr);
            grid::Grid& grid = *picker->ListGrid;
            if (title)
                *title = picker->Caption();
            for (int position = grid.headerRowCount(); position < grid.headerRowCount() + grid.recordRowCount(); ++position) {
                const int row = grid.rowAtPosition(position);
                if (captions)
                    *captions << grid.cellText(row, checkListTextColumn);
                if (keys.contains(grid.cellText(row, checkListKeyColumn))) {
                    grid.setCurrentRow(row);
                    ui::testing::press(&grid, Qt::Key_Space);
                }
            }
            ui::testing::click(cancel ? picker->CancelButt : picker->OkButt);
        });
    }

    // The value of the field in each record of the folder, in the folder's order; the main
    // window's current record as it holds it (it is saved when the main window leaves it).
    static QStringList valuesIn(int32_t folderId, int32_t fieldId)
    {
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        QStringList values;
        for (int32_t i = 0; i < folder.RecordCount; ++i) {
            RecordData record;
            EXPECT_TRUE(neLoadQeRec(folder.RecordIds[size_t(i)], record, true, false));
            values << qeGetData(record.Id == gDatabase.curRecord.Id ? gDatabase.curRecord : record, fieldId);
        }
        return values;
    }

    // A parser's rule: the text between the boundaries into the field and the variable.
    static void rule(QString& parser, int i, const char* left, const char* right, int32_t fieldId, const char* variable = "")
    {
        const QString n = QString::number(i);
        ParSet(parser, QStringLiteral("field_bl") + n, QString::fromUtf8(left));
        ParSet(parser, QStringLiteral("field_br") + n, QString::fromUtf8(right));
        ParSet(parser, QStringLiteral("field_id") + n, QString::number(fieldId));
        ParSet(parser, QStringLiteral("field_var") + n, QString::fromUtf8(variable));
        ParSet(parser, QStringLiteral("field_n"), QString::number(std::max(ParGetNum(parser, QStringLiteral("field_n")), i + 1)));
    }

    // Runs an action as a script line does, on the main window's current record.
    static QString act(const char* code, const QString& p1 = {}, const QString& p2 = {}, const QString& p3 = {},
        const QString& p4 = {})
    {
        ActionLine action;
        action.Code = QString::fromLatin1(code);
        action.P[0] = p1;
        action.P[1] = p2;
        action.P[2] = p3;
        action.P[3] = p4;
        VarStore vars;
        return pvExecAction(action, gDatabase.curRecord, nullptr, vars, false, true);
    }

    QString root;
    QString done;
};

} // namespace korva::testing
