#include "designer/model/ElementTypes.h"

#include "common/NumberText.h"
#include "common/ParamString.h"
#include "store/FormDef.h"

#include <array>
#include <cmath>
#include <iterator>

namespace korva {

namespace {

struct ElementType {
    const char* icon;
    const char* name;
};

const ElementType unnamedElementType { "b0", "b0" };

// By kind; text fields and value fields with a button are named by their subtype.
constexpr ElementType typesByKind[] = {
    { "2i", "2Image" },
    { "2l", "0Label" },
    { "2text", "1Text" },
    { "b0", "b0" },
    { "2c", "1Combo" },
    { "2f", "1Flag" },
    { "2m", "1Multitext" },
    { "2p", "1List" },
    { "rb", "0Button" },
    { "rel2", "3Multi-Relational" },
    { "addat", "0Action-Text" },
    { "addgr", "0Image" },
    { "stim", "0Static Image" },
    { "rtf", "2RTF" },
    { "html", "0HTML" },
};
static_assert(std::size(typesByKind) == ElHtml + 1, "one type for each element kind");

// By "ttype": 0 text, 1 password, 2 formula, 3 date, 4 time, 5 number.
constexpr ElementType textTypes[] = {
    { "2text", "1Text" },
    { "2pass", "1Password" },
    { "2formula", "1Formula" },
    { "2date", "1Date" },
    { "2time", "1Time" },
    { "2number", "1Number" },
};

// By "doing": 0 mail, 1 and 2 web address, 3 relational, 4 relational lookup, 5 id, 6 folder,
// 7 file.
constexpr ElementType valueButtonTypes[] = {
    { "2mail", "1Mail" },
    { "2url", "1Url" },
    { "2url", "1Url" },
    { "rel1", "4Relational" },
    { "rel0", "0Relational Lookup" },
    { "2id", "1ID" },
    { "rootid", "1folder" },
    { "file", "2File" },
};

// The subtype a setting begins with, read as the platform's Val reads it: a text that does not
// begin with a number is 0; a fraction or a negative number names no subtype (-1).
template <size_t N> const ElementType& typeBySubtype(const ElementType (&types)[N], const QString& setting)
{
    const double subtype = val(setting);
    if (subtype < 0 || subtype >= double(N) || subtype != std::floor(subtype))
        return unnamedElementType;
    return types[size_t(subtype)];
}

const ElementType& elementTypeOf(const ElementDef& element)
{
    switch (element.Kind) {
    case ElText:
        return typeBySubtype(textTypes, ParGet(element.Params, QStringLiteral("ttype")));
    case ElValueButton:
        return typeBySubtype(valueButtonTypes, ParGet(element.Params, QStringLiteral("doing")));
    default:
        if (element.Kind < 0 || element.Kind > ElHtml)
            return unnamedElementType;
        return typesByKind[size_t(element.Kind)];
    }
}

} // namespace

QString glElementTypeName(const ElementDef& element)
{
    return QString::fromLatin1(elementTypeOf(element).name);
}

QString glElementIconKey(const ElementDef& element)
{
    return QString::fromLatin1(elementTypeOf(element).icon);
}

} // namespace korva
