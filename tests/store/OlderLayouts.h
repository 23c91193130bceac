// Element bytes written by hand in the layouts older versions of the program stored: the
// building blocks, and whole head and forms elements of a given head version.
#pragma once

#include "base/FontText.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace korva::testing {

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

// The head layout of an older version: the fields the version has, with one icon ("<ico>one",
// element 77), one form, two saved queries and (from the version that has them) one rule set.
QByteArray olderHead(int32_t version);
// The forms element of an older version holding one form: a text field (with "matheldisable")
// and, where the layout has a list of elements, a multi-relational grid.
QByteArray olderForms(int32_t version);

} // namespace korva::testing
