// A full disk for the duration of a scope: the kernel refuses to let this process write any
// regular file beyond a size (RLIMIT_FSIZE; 0 refuses every write), so writes fail as they do
// when the disk is full, and no privilege or mount is needed.
#pragma once

#include <csignal>
#include <cstdint>
#include <sys/resource.h>

namespace korva::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(int64_t bytes)
    {
        // A write beyond the limit raises SIGXFSZ, which would end the process; ignored, the
        // write fails with EFBIG instead.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

} // namespace korva::testing
