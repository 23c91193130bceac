/*
 * Turns a stored parameter value into display text through one switch on its type code. Some codes
 * pass the value through, others cut a part out of it, decode it, look up a name or answer with
 * fixed words. No state is kept between calls.
 */
#include "common/ParValueDescription.h"

#include "actions/ActionLine.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "shell/UserFunctionIndex.h"
#include "store/UserFunctions.h"

#include <QStringList>

namespace korva {

namespace {

int32_t numberOf(const QString& value) { return repRoundToLong(mathSafeVal(value, false)); }

// A formula stored as its character codes joined by ":".
QString fromCharCodes(const QString& codes)
{
    QString text;
    // Each piece is one UTF-16 unit in decimal, so "65:66" gives "AB"; a piece that is not a
    // number becomes character 0.
    for (const QString& code : codes.split(u':', Qt::SkipEmptyParts))
        text += QChar(char16_t(code.toUInt()));
    return text;
}

} // namespace

QString pvDescribeParValue(int16_t type, const QString& value)
{
    switch (type) {
    case 1: case 110: case 111: case 112: case 115: case 117: case 118: case 135:
    case 120: case 125: case 126: case 130: case 160: case 161: case 162:
        return value;
    case 95: {
        const qsizetype colon = value.indexOf(u':');
        // Only the first colon cuts: "3:a:b" gives "a:b".
        return colon < 0 ? QString() : value.mid(colon + 1);
    }
    case 101:
        return value.startsWith(QLatin1String("vari")) ? pvMakeVarRef(value.mid(4)) : QStringLiteral("???");
    case 104: case 141:
        return QStringLiteral("???");
    case 109: case 119:
        return fromCharCodes(value);
    case 116: case 200:
        // A value of five characters or fewer gives "".
        return value.mid(5);
    case 122: case 124:
        return QStringLiteral("Custom...");
    case 131:
        return value.isEmpty() ? QStringLiteral("Default") : QStringLiteral("Custom...");
    case 150:
        return pvMakeVarRef(value);
    case 152: {
        const int32_t at = suUserFunctionIndex(numberOf(value));
        // A negative index must not reach the size_t cast, which would turn it into a huge
        // subscript.
        return at < 0 ? QStringLiteral("???") : gUserFuncs[size_t(at)].Name;
    }
    case 165:
        return QStringLiteral("?");
    case 170: {
        const qsizetype end = value.indexOf(QLatin1String("\r\n"));
        return end < 0 ? QStringLiteral("???") : value.left(end);
    }
    default:
        return {};
    }
}

} // namespace korva
