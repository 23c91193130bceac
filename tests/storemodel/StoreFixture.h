// A database file for the model's stream tests: five placeholder elements (head, forms and
// the three first folders), raw element bytes in and out, a writer of older layouts, and a
// catcher of the message boxes the streams show.
#pragma once

#include "shell/FontText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace korva::testing {

// Loads the program's language texts.
void loadTexts();

// Puts the head, forms, users, rule sets, report model, timers and view switches back to
// program start.
void resetModel();

// Little-endian fields as the element stream stores them.
class Bytes {
public:
    Bytes& i16(int16_t v);
    Bytes& i32(int32_t v);
    Bytes& flag(bool v) { return i16(v ? -1 : 0); }
    Bytes& str(const QString& text);
    Bytes& font(const FontSpec& f) { return flag(f.Bold).flag(f.Italic).str(f.Name).i16(f.Size); }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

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
