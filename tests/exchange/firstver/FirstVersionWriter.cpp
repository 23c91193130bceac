/*
 * Builds a database file value by value: chained calls append little-endian integers and
 * length-prefixed UTF-8 texts to one buffer, and form and middle compose whole blocks from those
 * primitives. The file functions then put the marker in front and, for a non-empty password, a
 * random salt, the key check and the coded values. Values carry no tags, so the order of calls is
 * the layout, and a marker above 12 adds values to elements and forms.
 */
#include "FirstVersionWriter.h"

#include "exchange/FirstVersionReader.h"

#include <QFile>
#include <QRandomGenerator>

namespace korva::testing {

V1Writer& V1Writer::i16(int16_t value)
{
    // Going through uint16_t keeps the sign out of the shift: -2 is 0xFFFE and is stored as FE FF.
    m_values.append(char(uint16_t(value) & 0xFF)).append(char(uint16_t(value) >> 8));
    return *this;
}

V1Writer& V1Writer::i32(int32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_values.append(char((uint32_t(value) >> (8 * i)) & 0xFF));
    return *this;
}

V1Writer& V1Writer::text(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // The length counts UTF-8 bytes, not characters: a single "é" is written with length 2.
    i32(int32_t(utf8.size()));
    m_values.append(utf8);
    return *this;
}

V1Writer& V1Writer::font(const QString& name, bool bold, bool italic, int16_t size)
{
    return text(name).i16(bold ? 1 : 0).i16(italic ? 1 : 0).i16(size);
}

void V1Writer::element(int16_t kind, const V1TestElement& e)
{
    i16(300).i16(1500).i16(120).i16(240).text(e.name).i16(1).i32(0x102030).i32(0x405060).i16(0).i16(1);
    if (m_marker > 12)
        i32(7).i16(0).i16(3);
    font(QStringLiteral("Arial"), true, false, 10);
    switch (kind) {
    case 1:
    case 4:
        text(e.tailText);
        break;
    case 2:
        i16(0).i16(e.tailNumber);
        break;
    case 3:
        i16(e.tailNumber);
        break;
    case 6:
        i16(0);
        break;
    default:
        i16(0).i16(0);
        break;
    }
}

V1Writer& V1Writer::form(const V1TestForm& f)
{
    i16(0).i32(f.backColour).i16(1).i16(3000).text(f.iconName).text(f.name).i16(5000).i32(11).i32(22).i16(1);
    if (m_marker > 12)
        i16(0);
    for (int16_t kind = 0; kind < 7; ++kind) {
        const auto& group = f.groups[size_t(kind)];
        i16(int16_t(group.size()));
        for (const V1TestElement& e : group)
            element(kind, e);
        // One element more than the count says follows each group, even an empty one, so a reader
        // has to consume it.
        element(kind, { QStringLiteral("dropped"), QStringLiteral("x"), 0 });
    }
    return *this;
}

V1Writer& V1Writer::middle()
{
    return i16(0).i16(0).i16(0).font(QStringLiteral("Arial"), false, false, 8);
}

QByteArray V1Writer::file(const QString& password) const
{
    return file(m_marker, m_values, password);
}

QByteArray V1Writer::file(int32_t marker, const QByteArray& values, const QString& password)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((uint32_t(marker) >> (8 * i)) & 0xFF));
    if (password.isEmpty())
        return out + values;
    QByteArray salt(firstVersionSaltBytes, '\0');
    for (char& c : salt)
        c = char(QRandomGenerator::global()->bounded(256));
    const FirstVersionKey key = deriveFirstVersionKey(password, salt);
    // The stream is applied in place, so it works on a copy and the caller's values stay uncoded.
    QByteArray coded = values;
    applyFirstVersionStream(key.streamKey, coded);
    return out + salt + key.check + coded;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace korva::testing
