// Cutting a list of records into runs of consecutive records that share a key (their folder,
// the folder they came from), as the record commands that work folder by folder do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korva {

// Hands each run to run(ids of the run, its key), in list order; key(i) is the key of entry i.
template <class Key, class Run> void forEachRecordRun(const std::vector<int32_t>& ids, Key key, Run run)
{
    std::size_t start = 0;
    for (std::size_t i = 1; i <= ids.size(); ++i) {
        if (i < ids.size() && key(i) == key(start))
            continue;
        run(std::vector<int32_t>(ids.begin() + std::ptrdiff_t(start), ids.begin() + std::ptrdiff_t(i)), key(start));
        start = i;
    }
}

} // namespace korva
