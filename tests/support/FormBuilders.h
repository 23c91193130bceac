// Record types made in code for tests: a field with one parameter, a form of fields.
#pragma once

#include "common/ParamString.h"
#include "store/FormDef.h"

#include <utility>
#include <vector>

namespace korva::testing {

inline ElementDef field(
    int32_t id, const char* name, ElementKind kind, const char* key = nullptr, const char* value = nullptr)
{
    ElementDef element;
    element.Id = id;
    element.Kind = kind;
    element.Name = QString::fromUtf8(name);
    if (key)
        ParSet(element.Params, QString::fromUtf8(key), QString::fromUtf8(value));
    return element;
}

inline FormDef form(int32_t id, const char* name, std::vector<ElementDef> elements)
{
    FormDef def;
    def.Id = id;
    def.Name = QString::fromUtf8(name);
    def.Elements = std::move(elements);
    def.ElementCount = int16_t(def.Elements.size());
    return def;
}

} // namespace korva::testing
