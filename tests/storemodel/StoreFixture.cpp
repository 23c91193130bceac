/*
 * Gives each stream test a fresh database file and the model's globals at their start values.
 * SetUp resets the globals, loads the texts and writes the placeholders; a test then composes
 * content with Bytes, stores it through putElement and reads it back through elementBytes.
 * TearDown closes the file if it is still open and resets the globals again.
 */
#include "StoreFixture.h"

#include "actions/Timers.h"
#include "mainwindow/ViewSwitches.h"
#include "net/NetMode.h"
#include "platform/engine/Engine.h"
#include "query/RuleSets.h"
#include "report/ReportModel.h"
#include "store/CurrentUser.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/UsersGroups.h"
#include "platform/ui/testing/Driver.h"
#include "shell/LanguageTexts.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMessageBox>

namespace korva::testing {

void resetModel()
{
    gDbHead = DbHead{};
    gHeadVersion = 0;
    gLastElementTag = 0;
    for (FormDef& f : gForms)
        f = FormDef{};
    // Lists and their counts are separate globals, so each pair is reset together; a count left
    // behind would point past its emptied list.
    gGroups.clear();
    gGroupCount = 0;
    gUsers.clear();
    gUserCount = 0;
    gRuleSets.clear();
    gRuleSetCount = 0;
    gNextRuleSetId = 1;
    gReportAreas.clear();
    gReportAreaCount = 0;
    gNextReportAreaId = 1;
    gReportStyles.clear();
    gReportStyleCount = 0;
    gNextReportStyleId = 1;
    gAreaLegacyWidths.clear();
    gTimers.clear();
    gTimerCount = 0;
    gNextTimerId = 1;
    gUserFuncs.clear();
    gUserFuncCount = 0;
    gNextUserFuncId = 1;
    gShowFolderList = gShowRecordList = gShowResultPane = gShowToolbar = true;
    gFormAreaWidth = 2500;
    gNetMode = 0;
    neResetFormsStreamState();
}

Bytes& Bytes::i16(int16_t v)
{
    // Appends the value as it lies in memory, which is little-endian only because the host is.
    m_data.append(reinterpret_cast<const char*>(&v), 2);
    return *this;
}

Bytes& Bytes::i32(int32_t v)
{
    m_data.append(reinterpret_cast<const char*>(&v), 4);
    return *this;
}

Bytes& Bytes::str(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" is stored as 2 followed by two bytes.
    i32(int32_t(utf8.size()));
    m_data.append(utf8);
    return *this;
}

void MessageCatcher::expectOne()
{
    // Must be called before the code that opens the box, once per box. The queued answer holds
    // this, so the catcher has to outlive it.
    ui::testing::answerNextModal([this](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        shown << box->text();
        box->done(QMessageBox::Cancel);
    });
}

void loadTexts() { txLoadTextFile(qEnvironmentVariable("KORVA_HOME") + QStringLiteral("/Texts/main_eng.txt"), false); }

void StoreFileTest::SetUp()
{
    resetModel();
    loadTexts();
    f2ResetState();
    ui::testing::takeProblems();
    path = tempPath(QStringLiteral("model.korva"));
    engine::ffCreate(path);
    gEngineFileOpen = -1; // as if opened through the store
    ASSERT_TRUE(engine::ffIsOpen());
    // Tests address these elements by number, so the loop checks that a new file hands out the ids
    // 1 to 5 in order.
    for (int i = 1; i <= 5; ++i) {
        engine::ffCreateElBegin();
        engine::ffOut4(0x7fffffff);
        int32_t id = 0;
        engine::ffCreateElEnd(id);
        ASSERT_EQ(id, i);
    }
}

void StoreFileTest::TearDown()
{
    if (engine::ffIsOpen())
        engine::ffClose();
    f2ResetState();
    resetModel();
}

void StoreFileTest::putElement(int32_t id, const QByteArray& bytes)
{
    // The new content is written first; the element it replaces is named only when the update
    // ends.
    engine::ffUpdateElBegin();
    engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
    ASSERT_TRUE(engine::ffUpdateElEnd(id));
}

QByteArray StoreFileTest::elementBytes(int32_t id)
{
    int64_t size = 0;
    int32_t a = 0, b = 0, c = 0, d = 0;
    // The size is fetched before reading, because the buffer must have its full length when xffInS
    // fills it.
    engine::ffProGetLayoutEl(id, size, a, b, c, d);
    int32_t ok = 0;
    engine::ffReadElBegin(id, ok);
    QByteArray bytes(qsizetype(size), '\0');
    engine::xffInS(bytes.data(), int32_t(size));
    engine::ffReadElEnd();
    return bytes;
}

} // namespace korva::testing
