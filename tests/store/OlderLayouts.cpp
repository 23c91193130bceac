/*
 * Builds by hand the bytes of a stored head and a stored forms element, so that reading older
 * layouts can be tested without old files. Bytes appends one field after another and returns
 * itself, which lets a chain of calls mirror the field order in the element. olderHead and
 * olderForms take a version and write a field or block only where that version has it. The bytes
 * carry no field names, so a field left out, added or given another width shifts the meaning of
 * all that follow.
 */
#include "OlderLayouts.h"

#include "common/ParamString.h"
#include "store/FormDef.h"
#include "store/FormStream.h"

namespace korva::testing {

// Copies the value as it lies in memory, which gives little-endian bytes on a little-endian host.
Bytes& Bytes::i16(int16_t v)
{
    m_data.append(reinterpret_cast<const char*>(&v), 2);
    return *this;
}

Bytes& Bytes::i32(int32_t v)
{
    m_data.append(reinterpret_cast<const char*>(&v), 4);
    return *this;
}

Bytes& Bytes::str(const QString& text)
{
    // The number in front counts UTF-8 bytes, not characters, and no terminator follows: "Q0"
    // becomes 02 00 00 00 51 30, and an empty text becomes four zero bytes.
    const QByteArray utf8 = text.toUtf8();
    i32(int32_t(utf8.size()));
    m_data.append(utf8);
    return *this;
}

QByteArray olderHead(int32_t version)
{
    // The version named is included: 0x10000007 passes from(0x10000007), 0x10000006 does not.
    auto from = [&](int32_t v) { return version >= v; };
    Bytes b;
    b.i32(version).i32(2500).font(defaultFont()).i32(2600).font(defaultFont()).i32(5).flag(false);
    b.i32(0).i32(1).i32(2).i32(0).i32(40);
    b.i32(1).i32(77).str(QStringLiteral("<ico>one"));
    if (from(0x10000006))
        b.str(QString());
    if (from(0x1000000a))
        b.i16(0).i32(1);
    if (from(0x10000004))
        b.str(QString());
    if (from(0x10000002)) {
        b.i32(50).i32(0).i16(0);
        b.i32(1).i32(9).i32(0).i32(1); // one area, no styles
        b.i32(1).i16(0).i32(1).i32(700).i32(8).str(QStringLiteral("Old area")).str(QString()).i32(6000);
        b.i16(0);
    }
    b.i16(0).i16(0);
    b.i16(2);
    // Below 0x10000007 a query has two more flags and its own pair of number and text entries;
    // from that version on, one number and one text take the place of the pair. The two extra
    // flags are set for opposite queries (query 0 writes -1 then 0, query 1 writes 0 then -1), so
    // a reader that swaps them is noticed.
    for (int q = 0; q < 2; ++q) {
        if (from(0x10000002))
            b.i32(20 + q);
        if (!from(0x10000007))
            b.flag(q == 0);
        b.i32(30 + q).i32(1).str(QStringLiteral("Q%1").arg(q));
        if (!from(0x10000007))
            b.flag(q == 1);
        b.flag(true);
        if (!from(0x10000007)) {
            b.i32(11).i32(12).flag(true).i16(2);
            b.i32(3).i16(1).str(QStringLiteral("x")).i32(4).i16(2).str(QStringLiteral("y"));
        } else {
            b.i32(7).str(QString());
        }
    }
    if (from(0x10000007)) {
        b.i16(1);
        // Version 0x10000007 has this block without the number, so the two version checks cannot
        // be merged.
        if (from(0x10000008))
            b.i32(8);
        b.i32(1).i32(7).flag(false).str(QStringLiteral("Set")).flag(true).str(QString()).i16(1);
        b.i32(3).i16(1).str(QStringLiteral("0v"));
        if (from(0x1000000c))
            b.str(QString());
        if (from(0x10000012))
            b.str(QString());
    }
    if (from(0x1000000e))
        b.i16(0).i32(1);
    if (from(0x10000010))
        b.i16(0).i32(1);
    if (from(0x10000011))
        b.str(QStringLiteral("g"));
    if (from(0x10000012))
        b.i32(0).i32(0);
    return b.data();
}

QByteArray olderForms(int32_t version)
{
    auto from = [&](int32_t v) { return version >= v; };
    Bytes b;
    b.i32(formsTag).str(QString()).i32(1).i32(0);
    if (from(0x1000000d))
        b.flag(true).i32(7).i32(8);
    b.i32(0xffffff).str(QString()).i32(0);
    if (from(0x10000004))
        b.i16(1).i32(1).str(QStringLiteral("dflt"));
    b.i32(3).i16(1).i16(1).flag(false).i32(4500).str(QStringLiteral("<ico>record")).i32(1);
    b.i16(2).str(QStringLiteral("main")).i32(1200).str(QStringLiteral("frel5")).i32(900);
    b.i32(1).str(QStringLiteral("Old")).i32(0);
    const FontSpec font{QStringLiteral("Arial"), 10, false, false};
    b.i32(0).i32(0).font(font).i32(270).str(QString()).font(font).i32(1000).i32(0).i32(0);
    b.flag(false).flag(false).flag(true).flag(false).flag(true).i32(200).i32(200).flag(true).str(QString());
    b.font(font).i32(0).i32(0).i16(1).str(QString()).str(QString()).i16(1).flag(true).flag(true).i16(1);
    b.i32(6000);
    if (from(0x10000003))
        b.i16(1).i32(2).str(QString()).i32(1).str(QStringLiteral("Sheet A"));
    if (from(0x10000005))
        b.i16(0).i32(4);
    if (from(0x10000006))
        b.str(QString());
    // Appends one element to b at the current end, so calls must stand where the layout has the
    // element. Before 0x10000003 params is not written at all.
    auto element = [&](int16_t kind, int32_t id, const QString& params) {
        b.i16(kind).flag(true).i16(0).i32(0).i16(2).font(font).i32(0).i32(250).i32(id).str(QStringLiteral("E"));
        b.flag(false).i16(0).i32(0).flag(false).flag(false).i16(4).i16(4).flag(true).flag(false);
        b.i32(3000).i32(800).i32(500).font(font);
        if (from(0x10000003))
            b.str(params).i32(1);
    };
    QString textParams;
    ParSet(textParams, QStringLiteral("matheldisable"), QStringLiteral("1"));
    QString gridParams;
    ParSet(gridParams, QStringLiteral("ts_form_id"), QStringLiteral("12"));
    ParSet(gridParams, QStringLiteral("ts_sort_id"), QStringLiteral("4"));
    ParSet(gridParams, QStringLiteral("ts_sort_za"), QStringLiteral("1"));
    ParSet(gridParams, QStringLiteral("rel_rectype"), QStringLiteral("1"));
    // From 0x10000003 the count 2 leads a single list holding both elements. Earlier, the numbers
    // 0, 0 and 1 come before the one text element and six more 16-bit numbers follow it, so the
    // grid and its parameters exist in the newer layouts only.
    if (from(0x10000003)) {
        b.i16(2);
        element(ElText, 1, textParams);
        element(ElRelationGrid, 2, gridParams);
    } else {
        b.i16(0).i16(0).i16(1);
        element(ElText, 1, QString());
        b.i16(7); // the text type of the old layout
        b.i16(0).i16(0).i16(0).i16(0).i16(0);
    }
    if (from(0x10000009))
        b.i32(2001).i16(1).str(QStringLiteral("ts")).str(QString());
    if (from(0x1000000b)) {
        QString parser;
        ParSet(parser, QStringLiteral("no_records"), QStringLiteral("2"));
        b.i32(3).i16(1).str(parser).str(QString());
    }
    b.str(QString());
    return b.data();
}

} // namespace korva::testing
