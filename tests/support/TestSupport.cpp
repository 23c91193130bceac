/*
 * Keeps one temporary folder and a list of reset functions for the running test program. beginTest
 * drops any folder left over, fixes the locale and runs the resets, the program's own first. The
 * folder is made when a path is first asked for, and endTest deletes it.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace korva::testing {

namespace {

std::unique_ptr<QTemporaryDir>& currentDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// The list is a function-local static, so onEachTest can fill it from static initialisers in other
// source files, whatever their order.
std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

QString tempDir()
{
    auto& dir = currentDir();
    if (!dir)
        dir = std::make_unique<QTemporaryDir>();
    return dir->path();
}

QString tempPath(const QString& name) { return QDir(tempDir()).filePath(name); }

bool writeTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readTestFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool onEachTest(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
    return true;
}

void beginTest()
{
    currentDir().reset();
    // Every test starts in one fixed locale, whatever the machine's or the test before it set.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    resetProgramState();
    for (const auto& reset : resets())
        reset();
}

void endTest() { currentDir().reset(); }

} // namespace korva::testing
