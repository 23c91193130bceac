/*
 * Turns an element into the label that the structure export prints. Text elements and value
 * buttons choose it by the number at the start of their "ttype" or "doing" parameter, other kinds
 * by the kind number itself. An index outside its table ends in the shared fallback label.
 */
#include "store/ElementTypeName.h"

#include "common/ParamString.h"
#include "store/FormDef.h"

#include <array>

namespace korva {

namespace {

const QString unnamedElementType = QStringLiteral("b0");

// The whole number a setting begins with; 0 when it begins with none.
int leadingSubtype(const QString& text)
{
    // Stops at the first character that is not an ASCII digit, so "5abc" gives 5 and "" gives 0.
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        value = value * 10 + (c.unicode() - u'0');
        // Ends a long digit run before it can overflow an int: "12345" stops at 1234, which lies
        // past both name lists and so gives the fallback.
        if (value > 1000)
            break;
    }
    return value;
}

QString typeNameAt(const std::initializer_list<const char*>& names, int index)
{
    if (index < 0 || index >= int(names.size()))
        return unnamedElementType;
    return QString::fromLatin1(names.begin()[index]);
}

} // namespace

QString glElementTypeName(const ElementDef& element)
{
    switch (element.Kind) {
    case ElText:
        return typeNameAt({ "1Text", "1Password", "1Formula", "1Date", "1Time", "1Number" },
            leadingSubtype(ParGet(element.Params, QStringLiteral("ttype"))));
    case ElValueButton:
        return typeNameAt({ "1Mail", "1Url", "1Url", "4Relational", "0Relational Lookup", "1ID", "1folder", "2File" },
            leadingSubtype(ParGet(element.Params, QStringLiteral("doing"))));
    default:
        break;
    }
    static const std::array<const char*, 15> byKind { "2Image", "0Label", nullptr, nullptr, "1Combo", "1Flag",
        "1Multitext", "1List", "0Button", "3Multi-Relational", "0Action-Text", "0Image", "0Static Image", "2RTF",
        "0HTML" };
    if (element.Kind < 0 || size_t(element.Kind) >= byKind.size())
        return unnamedElementType;
    return QString::fromLatin1(byKind[size_t(element.Kind)]);
}

} // namespace korva
