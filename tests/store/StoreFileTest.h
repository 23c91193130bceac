// A database file for the model's stream tests: five placeholder elements (head, forms and
// the three first folders), raw element bytes in and out, a writer of older layouts, and a
// catcher of the message boxes the streams show.
#pragma once

#include "ModelReset.h"
#include "OlderLayouts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace korva::testing {

// Loads the program's language texts.
void loadTexts();

// Message boxes of the streams: each one expected is answered and its text kept. A modal
// window nobody expected is closed by the window layer's test driver and noted there.
class MessageCatcher {
public:
    void expectOne();
    QStringList shown;
};

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the whole content of an element.
    void putElement(int32_t id, const QByteArray& bytes);
    QByteArray elementBytes(int32_t id);

    QString path;
    MessageCatcher messages;
};

} // namespace korva::testing
