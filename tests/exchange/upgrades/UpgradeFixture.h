// Databases of ours made to look written by older versions: a new database with records and
// forms stored as the test needs, then closed, its head tag and format byte set back and old
// record elements written by hand; opened again through the loader, which upgrades them.
#pragma once

#include "base/MainWindowLink.h"
#include "base/Program.h"
#include "dialogs/CommandLine.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "support/DatabaseFixture.h"
#include "support/EngineFileChange.h"
#include "support/FileSizeLimit.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korva::testing {

// A head tag older than the newest: the record-field upgrade runs, the head reads as a new one.
inline constexpr int32_t olderHeadTag = 0x10000015;
// The mark that begins the values of older forms.
inline const QString oldMark = QStringLiteral("\x08");

// The main window's caption as the upgrades set it, with a hook on each new caption.
class CaptionLog final : public MainWindowLink {
public:
    void setTitle(const QString& title) override
    {
        titles << title;
        if (onTitle)
            onTitle(title);
    }
    // The captions that start with the text.
    QStringList startingWith(const QString& text) const
    {
        return titles.filter(QRegularExpression(u'^' + QRegularExpression::escape(text)));
    }

    QStringList titles;
    std::function<void(const QString&)> onTitle;
};

class UpgradeFixture : public DatabaseFixture {
protected:
    UpgradeFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        m_commandLine = gProgram.commandLine;
        gProgram.commandLine = QStringLiteral("-convert "); // agreed to upgrade, no copy beside the file
        setMainWindowLink(&captions);
        takeMessages();
    }

    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::takeProblems().isEmpty()) << "a window nobody expected showed";
        setMainWindowLink(nullptr);
        gProgram.commandLine = m_commandLine;
        DatabaseFixture::TearDown();
    }

    // The next message box (shown while the database opens: the database's own setting that
    // answers messages holds only once it is open) is answered with OK and its text kept.
    void expectMessage()
    {
        ui::testing::answerNextModal([this](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr) << "another window than a message box showed";
            messages << box->text();
            box->button(QMessageBox::Ok)->click();
        });
    }

    // Opens the database again with a disk that is full from the upgrade's first status line on;
    // the message the failure shows is expected. Answers whether it opened.
    bool reopenWithDiskFullFromFirstStatus()
    {
        std::unique_ptr<korva::testing::FileSizeLimit> fullDisk;
        captions.onTitle = [&](const QString& title) {
            if (title.startsWith(QStringLiteral("Converting: ")) && !fullDisk)
                fullDisk = std::make_unique<korva::testing::FileSizeLimit>(0);
        };
        expectMessage();
        const bool opened = reopen(path);
        fullDisk.reset();
        captions.onTitle = {};
        return opened;
    }

    // Appends a form to the open database's forms and stores them; answers its index.
    static int32_t addForm(const FormDef& form)
    {
        const int32_t index = gDatabase.head.FormCount;
        formAt(index) = form;
        ++gDatabase.head.FormCount;
        gDbHead.NextFormId = std::max(gDbHead.NextFormId, form.Id + 1);
        ieRebuildFieldCache();
        EXPECT_TRUE(neSaveAllFR());
        return index;
    }

    // Closes the database and runs the change on its file, opened with the engine alone.
    void changeClosedFile(const std::function<void()>& change)
    {
        if (gDbClosed == 0) {
            ASSERT_TRUE(neCloseDb());
        }
        korva::testing::changeFileWithEngine(path, change);
    }

    // Closes the database and makes its file one of an older version: the head element tagged
    // with headTag, the format byte set; change runs on the file after that.
    void makeOlder(int32_t headTag, int32_t format, const std::function<void()>& change = {})
    {
        changeClosedFile([&] {
            ASSERT_TRUE(replaceBytes(headElementId, le32(headTag) + elementBytes(headElementId).mid(4)));
            int32_t b0 = 0, b1 = 0, kind = 0, old = 0;
            engine::ffReadHeadBytes(b0, b1, kind, old);
            engine::ffWriteHeadBytes(b0, b1, kind, format);
            if (change)
                change();
        });
    }

    // The file's format byte and head tag, read with the engine alone.
    struct FileMarks {
        int32_t format = 0;
        int32_t headTag = 0;
    };
    FileMarks fileMarks()
    {
        FileMarks marks;
        changeClosedFile([&] {
            int32_t b0 = 0, b1 = 0, kind = 0;
            engine::ffReadHeadBytes(b0, b1, kind, marks.format);
            marks.headTag = le32At(elementBytes(headElementId), 0);
        });
        return marks;
    }

    static int32_t le32At(const QByteArray& bytes, int at)
    {
        uint32_t v = 0;
        for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
            v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
        return int32_t(v);
    }

    // A record element of the older layout.
    struct OldValue {
        int32_t field;
        QString value;
    };
    static QByteArray oldRecord(int32_t tag, int32_t id, int32_t formId, int32_t folderId,
        const std::vector<OldValue>& values, int16_t count = -1)
    {
        QByteArray bytes = le32(tag);
        if (tag > 0x30000001)
            bytes += str(QStringLiteral("old text"));
        bytes += le32(id) + le32(formId) + le32(folderId) + le32(77);
        bytes += le16(count < 0 ? int16_t(values.size()) : count);
        for (const OldValue& v : values)
            bytes += le32(v.field) + str(v.value);
        return bytes;
    }

    // The record as the store loads it now, whatever the rights.
    static RecordData loaded(int32_t recordId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true)) << "record " << recordId;
        return record;
    }

    // A value as the bytes it holds, one character a byte (link lists).
    static QByteArray valueBytes(const RecordData& record, int32_t fieldId)
    {
        QByteArray bytes;
        for (const QChar c : qeGetData(record, fieldId))
            bytes += char(c.unicode() & 0xFF);
        return bytes;
    }

    CaptionLog captions;
    QStringList messages; // the texts of the message boxes answered

private:
    QString m_commandLine;
};

} // namespace korva::testing
