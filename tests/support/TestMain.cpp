// The main() of every test program.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace korva::testing {
void beginTest();
void endTest();
}

namespace {

class PerTestListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { korva::testing::beginTest(); }
    void OnTestEnd(const ::testing::TestInfo&) override { korva::testing::endTest(); }
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestListener);
    return RUN_ALL_TESTS();
}
