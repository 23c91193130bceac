// A parameter string built from key and value pairs, for fixtures.
#pragma once

#include "common/ParamString.h"

#include <initializer_list>
#include <utility>

inline QString params(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QString par;
    for (const auto& [key, value] : entries)
        korva::ParSet(par, QString::fromLatin1(key), QString::fromLatin1(value));
    return par;
}
