#include "platform/engine/RemoteReadAhead.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RecordRules.h"
#include "platform/engine/RemoteRead.h"

#include <algorithm>

namespace korva::engine {

namespace {

// Records fetched in one go: few enough that what a walk leaves unread costs little, many
// enough that the round trips no longer count.
constexpr size_t batchSize = 1024;

} // namespace

void ReadAhead::plan(const int32_t* ids, int32_t count)
{
    clear();
    m_ids.assign(ids, ids + std::max(count, 0));
    m_position.reserve(m_ids.size());
    for (size_t i = 0; i < m_ids.size(); ++i)
        m_position.emplace(m_ids[i], i);
}

void ReadAhead::dropFetched() { m_fetched.clear(); }

void ReadAhead::clear()
{
    m_ids.clear();
    m_position.clear();
    m_fetched.clear();
}

ReadAhead::Answer* ReadAhead::answerFor(int32_t id)
{
    if (const auto fetched = m_fetched.find(id); fetched != m_fetched.end())
        return &fetched->second;
    const auto planned = m_position.find(id);
    if (planned == m_position.end())
        return nullptr;
    // What the last batch left unread is dropped: the walk went elsewhere.
    m_fetched.clear();
    // A copy: messages that arrive while the server answers may change the plan.
    const auto first = m_ids.begin() + std::ptrdiff_t(planned->second);
    const std::vector<int32_t> ids(first, first + std::ptrdiff_t(std::min(batchSize, size_t(m_ids.end() - first))));
    remote::readRecordResults(ids.data(), int32_t(ids.size()), [&](int32_t row, int32_t result, int32_t, const QByteArray& bytes) {
        const int32_t folder = result == RecordRead::Readable ? recordFolder(bytes) : 0;
        m_fetched.try_emplace(ids[size_t(row)], Answer{result, bytes, folder, false});
    });
    const auto fetched = m_fetched.find(id);
    return fetched == m_fetched.end() ? nullptr : &fetched->second;
}

bool ReadAhead::take(int32_t id, int32_t& result, QByteArray& bytes)
{
    Answer* answer = answerFor(id);
    if (!answer || answer->taken)
        return false;
    result = answer->result;
    bytes = std::move(answer->bytes);
    answer->bytes = QByteArray();
    answer->taken = true;
    return true;
}

int32_t ReadAhead::folderOf(int32_t id)
{
    const Answer* answer = answerFor(id);
    return answer ? answer->folder : 0;
}

} // namespace korva::engine
