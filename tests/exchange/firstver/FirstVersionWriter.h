// Writes first-version database files in the coding the importer reads, for the tests: the
// values one after the other, then the whole coded for a password when one is given.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva::testing {

struct V1TestElement {
    QString name;
    QString tailText; // label tip, combo list
    int16_t tailNumber = 0; // text field input kind, value field doing
};

struct V1TestForm {
    QString name;
    QString iconName;
    int32_t backColour = 0;
    // Group g holds the elements of kind g; the writer adds the dropped block after them.
    std::array<std::vector<V1TestElement>, 7> groups;
};

class V1Writer {
public:
    explicit V1Writer(int32_t marker)
        : m_marker(marker)
    {
    }

    V1Writer& i16(int16_t value);
    V1Writer& i32(int32_t value);
    V1Writer& text(const QString& value);
    V1Writer& font(const QString& name, bool bold, bool italic, int16_t size);
    V1Writer& form(const V1TestForm& form);
    // The unused values and font between the record types and the counts.
    V1Writer& middle();

    // The value stream as it is, before any coding (for cutting and damaging).
    QByteArray values() const { return m_values; }
    // The file: the marker, then the values, coded with the password when there is one.
    QByteArray file(const QString& password = {}) const;
    static QByteArray file(int32_t marker, const QByteArray& values, const QString& password = {});

private:
    void element(int16_t kind, const V1TestElement& e);

    int32_t m_marker;
    QByteArray m_values;
};

bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace korva::testing
