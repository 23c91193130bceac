/*
 * Gives the stream tests a fresh engine file and raw access to its elements. SetUp clears the
 * model and stream state before it creates the file, then adds five elements whose ids must come
 * out as 1 to 5, so that tests can replace them by fixed id. TearDown closes the file if a test
 * has not done so, then clears the same state again.
 */
#include "StoreFileTest.h"

#include "platform/engine/Engine.h"
#include "store/EngineStream.h"
#include "platform/ui/testing/Driver.h"
#include "shell/LanguageTexts.h"
#include "support/TestSupport.h"

#include <QMessageBox>

namespace korva::testing {

// Must be called before the code that opens the box, once for each box. The answer keeps a pointer
// to this catcher, which therefore has to live until the box was shown.
void MessageCatcher::expectOne()
{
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
    engine::ffUpdateElBegin();
    engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
    ASSERT_TRUE(engine::ffUpdateElEnd(id));
}

// The size comes from the element's layout, because the read needs a buffer of the full length
// beforehand.
QByteArray StoreFileTest::elementBytes(int32_t id)
{
    int64_t size = 0;
    int32_t a = 0, b = 0, c = 0, d = 0;
    engine::ffProGetLayoutEl(id, size, a, b, c, d);
    int32_t ok = 0;
    engine::ffReadElBegin(id, ok);
    QByteArray bytes(qsizetype(size), '\0');
    engine::xffInS(bytes.data(), int32_t(size));
    engine::ffReadElEnd();
    return bytes;
}

} // namespace korva::testing
