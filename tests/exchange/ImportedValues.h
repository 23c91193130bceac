// Stored values that tests of the import from another database put into source databases: a
// link list and a folder script, both holding ids that the import must fix.
#pragma once

#include "actions/ActionLine.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace korva::testing {

// A link list value: little-endian 32-bit ids, one character per byte.
inline QString linkList(std::initializer_list<int32_t> ids)
{
    QString value;
    for (int32_t id : ids)
        for (int i = 0; i < 4; ++i)
            value += QChar(char16_t((uint32_t(id) >> (8 * i)) & 0xFF));
    return value;
}

// The action that selects every record of the folder.
inline QString selectAll(int32_t folderId)
{
    ActionLine line;
    line.Code = QStringLiteral("selall");
    line.P[0] = QString::number(folderId);
    return pvBuildActionLine(line);
}

} // namespace korva::testing
