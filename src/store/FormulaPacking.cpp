/*
 * Turns a compiled formula into text and back, one character for each byte. Both directions share
 * the same layout: two counts, then the codes, then the values. Multi-byte numbers are split and
 * joined by shifts, so the text does not depend on the machine's byte order. Unpacking checks the
 * length against the counts before it reads the tables.
 */
#include "store/FormulaPacking.h"

#include <cstring>

namespace korva {

namespace {

void putBytes(QString& out, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        out += QChar(bytes[i]);
}

// Copies size bytes from the text at pos; false when a character is no byte.
bool getBytes(const QString& text, qsizetype& pos, void* data, size_t size)
{
    // The length is not checked here: the caller makes sure that size characters remain at pos.
    auto* bytes = static_cast<unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        const char16_t c = text[pos++].unicode();
        if (c > 0xff)
            return false;
        bytes[i] = static_cast<unsigned char>(c);
    }
    return true;
}

void putLe16(QString& out, int16_t v)
{
    // Unsigned, so that the shift brings in no sign bits: -2 is 0xFFFE and is stored as FE, FF.
    const auto u = static_cast<uint16_t>(v);
    out += QChar(u & 0xff);
    out += QChar(u >> 8);
}

void putLeDouble(QString& out, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(bits >> (8 * i));
    putBytes(out, b, 8);
}

bool getLe16(const QString& text, qsizetype& pos, int16_t& v)
{
    unsigned char b[2];
    if (!getBytes(text, pos, b, 2))
        return false;
    v = static_cast<int16_t>(uint16_t(b[0] | (b[1] << 8)));
    return true;
}

bool getLeDouble(const QString& text, qsizetype& pos, double& v)
{
    unsigned char b[8];
    if (!getBytes(text, pos, b, 8))
        return false;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t(b[i]) << (8 * i);
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

} // namespace

QString mathPackFormula(const CompiledFormula& f)
{
    const int codes = std::clamp<int>(f.CodeCount, 0, formulaMaxCodes);
    const int values = std::clamp<int>(f.ValueCount, 0, formulaMaxValues);
    QString out;
    out.reserve(4 + codes * 2 + values * 8);
    putLe16(out, int16_t(codes));
    putLe16(out, int16_t(values));
    // The tables are used from index 1; slot 0 is not packed.
    for (int i = 1; i <= codes; ++i)
        putLe16(out, f.Codes[size_t(i)]);
    for (int i = 1; i <= values; ++i)
        putLeDouble(out, f.Values[size_t(i)]);
    return out;
}

CompiledFormula mathUnpackFormula(const QString& text)
{
    CompiledFormula f;
    qsizetype pos = 0;
    int16_t codes = 0;
    int16_t values = 0;
    if (text.size() < 4 || !getLe16(text, pos, codes) || !getLe16(text, pos, values))
        return {};
    // With 3 codes and 2 values the text needs 4 + 6 + 16 = 26 characters; longer text passes and
    // its rest is ignored.
    if (codes < 0 || codes > formulaMaxCodes || values < 0 || values > formulaMaxValues
        || text.size() < 4 + qsizetype(codes) * 2 + qsizetype(values) * 8)
        return {};
    for (int i = 1; i <= codes; ++i)
        if (!getLe16(text, pos, f.Codes[size_t(i)]))
            return {};
    for (int i = 1; i <= values; ++i)
        if (!getLeDouble(text, pos, f.Values[size_t(i)]))
            return {};
    f.CodeCount = codes;
    f.ValueCount = values;
    return f;
}

} // namespace korva
