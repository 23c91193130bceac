// Databases made through the store's own creation routine in a private folder, reopened the
// way the open sequence reads them, and the program state put back after each test.
#pragma once

#include <QString>

#include <cstdint>

#include <gtest/gtest.h>

namespace korva::testing {

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new database in the test's folder, open, with messages answered without a window.
    QString createDatabase(const QString& name);
    // Closes the open database and opens the file again for the user (the first user, who
    // has no password, when name is empty). False when it could not be opened.
    static bool reopen(const QString& path, const QString& user = {}, const QString& password = {});
    // The kind tag of an element of the open file; 0 when there is none.
    static int32_t elementKind(int32_t id);
    // Answers the database's messages without a window and keeps them in the log.
    static void silenceMessages();
};

} // namespace korva::testing
