// Stored values that tests of the import from another database put into source databases: a
// link list and a folder script, both holding ids that the import must fix.
#pragma once

#include "store/ActionLine.h"
#include "store/RecordLinks.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace korva::testing {

// A link list value of these ids, as the store packs it.
inline QString linkList(std::initializer_list<int32_t> ids)
{
    const std::vector<int32_t> list(ids);
    return packLinkIds(list, int32_t(list.size()));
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
