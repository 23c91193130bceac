// Database files written through the store's own writers (or in older layouts), opened through
// the open sequence, with the message boxes it shows answered and their texts kept.
#pragma once

#include "ModelReset.h"
#include "OlderLayouts.h"

#include "actions/ActionCatalogue.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/CommandLine.h"
#include "exchange/ImportState.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/FormatCheck.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "store/RecordData.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"
#include "support/EngineFileChange.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace korva::testing {

// Message boxes: each one expected is answered with the button given, its text kept.
class MessageAnswers {
public:
    void expect(QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        ui::testing::answerNextModal([this, button](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr) << "another window than a message box showed";
            shown << box->text();
            QAbstractButton* pressed = box->button(button);
            ASSERT_NE(pressed, nullptr) << box->text().toStdString();
            pressed->click();
        });
    }
    QStringList shown;
};

// The element's kind tag and the file's four head bytes, read with the engine.
struct FileFacts {
    std::array<int32_t, 4> headBytes{};
    int32_t headTag = 0;
};

class OpenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(txLoadTextFile(qEnvironmentVariable("KORVA_HOME") + QStringLiteral("/Texts/main_eng.txt"), false));
        pvLoadActionCommands();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::takeProblems().isEmpty()) << "a window nobody expected showed";
        engine::ffClose();
    }

    // A database of one form with one text field, groups "Admins" (full rights) and
    // "Clerks", users "Admin" (with the password, if any) and "Clerk" ("ledger"); adjust may
    // change the model before it is written. The head bytes carry the format number.
    static QString makeDatabase(const QString& name, const QString& adminPassword = {}, int32_t formatNumber = 123,
                                const std::function<void()>& adjust = {})
    {
        resetModel();
        QString path = tempPath(name);
        createPlaceholderFile(path);
        DbHead& h = gDbHead;
        h.FormCount = 1;
        h.NextFormId = 2;
        h.RecycleBinId = 5;
        h.NextFolderSerial = 10;
        h.DefaultFont = defaultFont();
        h.SecondFont = defaultFont();
        h.PictureCount = 1;
        h.PictureIds[0] = 4;
        h.PictureKeys[0] = QStringLiteral("pp1");
        h.PictureNames[0] = QStringLiteral("Pic 0");
        gDatabase.groups = { GroupDef { 1, QStringLiteral("Admins"), 3, {}, {} },
            GroupDef { 2, QStringLiteral("Clerks"), 2, {}, {} } };
        gDatabase.groupCount = 2;
        gDatabase.users.assign(2, UserDef {});
        gDatabase.users[0] = UserDef { 1, 1, 1, QStringLiteral("Admin"),
            adminPassword.isEmpty() ? QString() : userPasswordVerifier(adminPassword), {}, {} };
        gDatabase.users[1] = UserDef { 2, 1, 2, QStringLiteral("Clerk"),
            userPasswordVerifier(QStringLiteral("ledger")), {}, {} };
        gUserCount = 2;
        FormDef& form = formAt(0);
        form.Id = 1;
        form.Name = QStringLiteral("Items");
        form.IconKey = QStringLiteral("<ico>record");
        form.Width = 6000;
        form.Height = 4000;
        form.SheetCount = 1;
        form.Sheets = {FormSheet{1, QStringLiteral("Sheet A"), {}}};
        form.NextSheetId = 2;
        ElementDef text;
        text.Id = 1;
        text.SheetId = 1;
        text.Kind = ElText;
        text.Name = QStringLiteral("Name");
        text.Width = 3000;
        text.Height = 300;
        text.Font = defaultFont();
        form.Elements = {text};
        form.ElementCount = 1;
        form.NextElementId = 2;
        if (adjust)
            adjust();
        EXPECT_TRUE(neSaveHead(gDbHead));
        EXPECT_TRUE(neSaveAllFR());
        engine::ffWriteHeadBytes(headByteMarker1, headByteMarker2, headByteKindNew, formatNumber);
        f2CloseDb();
        resetModel();
        return path;
    }

    // Runs the change on the closed file, opened with the engine alone.
    static void changeFile(const QString& path, const std::function<void()>& change)
    {
        korva::testing::changeFileWithEngine(path, change);
    }

    static void putElement(int32_t id, const QByteArray& bytes)
    {
        engine::ffUpdateElBegin();
        engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
        ASSERT_TRUE(engine::ffUpdateElEnd(id));
    }

    static int32_t elementTag(int32_t id)
    {
        int32_t ok = 0;
        engine::ffReadElBegin(id, ok);
        int32_t tag = 0;
        engine::ffIn4(tag);
        EXPECT_EQ(engine::ffReadElEnd(), korva::engine::StreamError::None);
        return tag;
    }

    // The head bytes and the head's tag of a closed file.
    static FileFacts factsOf(const QString& path)
    {
        FileFacts facts;
        changeFile(path, [&] {
            engine::ffReadHeadBytes(facts.headBytes[0], facts.headBytes[1], facts.headBytes[2], facts.headBytes[3]);
            facts.headTag = elementTag(headElementId);
        });
        return facts;
    }

    // The head bytes of the file open now.
    static int32_t openFormatNumber()
    {
        int32_t b0 = 0, b1 = 0, kind = 0, format = 0;
        engine::ffReadHeadBytes(b0, b1, kind, format);
        return format;
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The log lines written with that kind.
    static QStringList loggedLines(const QString& kind)
    {
        QStringList lines;
        for (const LogRow& row : logWindowRows())
            if (row.kind == kind)
                lines << row.text;
        return lines;
    }

    MessageAnswers messages;
};

} // namespace korva::testing
