// What every test program shares: the per-test temporary folder and the resets before each test.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace korva::testing {

// A private folder created before each test and removed after it.
QString tempDir();

// The path of a file inside tempDir().
QString tempPath(const QString& name);

// Writes the bytes as the whole content of a file; false when it cannot be written.
bool writeTestFile(const QString& path, const QByteArray& bytes);

// The whole content of a file; empty when it cannot be read.
QByteArray readTestFile(const QString& path);

// Puts the program back to its start; run before every test, ahead of the functions below.
// Test programs that link the subsystems get the program's one reset, the platform
// libraries' test programs none.
void resetProgramState();

// Registers a function run before every test, to put global state back to its start.
// Returns true so it can initialise a static: `static const bool r = onEachTest(...)`.
bool onEachTest(std::function<void()> reset);

} // namespace korva::testing
