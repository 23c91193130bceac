// The libFuzzer program of one entry point, named at build time by KORVA_FUZZ_TARGET.
#include "FuzzTargets.h"

#include <cstring>

namespace {

korva::fuzz::Entry chosenEntry()
{
    for (const korva::fuzz::Target& target : korva::fuzz::targets())
        if (std::strcmp(target.name, KORVA_FUZZ_TARGET) == 0)
            return target.entry;
    return nullptr;
}

const korva::fuzz::Entry entry = chosenEntry();

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    korva::fuzz::prepareProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    entry(data, size);
    return 0;
}
