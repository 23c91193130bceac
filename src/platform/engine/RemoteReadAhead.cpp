#include "platform/engine/RemoteReadAhead.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RecordRules.h"
#include "platform/engine/RemoteRead.h"

#include <algorithm>

namespace korva::engine {

void ReadAhead::plan(const int32_t* ids, int32_t count)
{
    clear();
    m_ids.assign(ids, ids + std::max(count, 0));
}

void ReadAhead::dropFetched()
{
    // The walk is somewhere in the dropped batch: the next one may begin there.
    m_fetched.clear();
    m_next = m_batchStart;
    // A pass that sends or receives a message for each record (a script changing every record)
    // would otherwise fetch a whole batch again for each: the batches start small again and
    // double while no message comes between.
    m_batchLimit = 1;
}

void ReadAhead::clear()
{
    m_ids.clear();
    m_next = 0;
    m_batchStart = 0;
    m_fetched.clear();
}

ReadAhead::Answer* ReadAhead::answerFor(int32_t id)
{
    if (const auto fetched = m_fetched.find(id); fetched != m_fetched.end())
        return &fetched->second;
    // The walk reads in the plan's order but may pass over ids: the id is looked for within a
    // batch's length from where the plan stands.
    const auto from = m_ids.begin() + std::ptrdiff_t(m_next);
    const auto last = from + std::ptrdiff_t(std::min(size_t(readAheadBatch), m_ids.size() - m_next));
    const auto first = std::find(from, last, id);
    if (first == last)
        return nullptr;
    // What the last batch left unread is dropped: the walk went on.
    m_fetched.clear();
    // A copy: messages that arrive while the server answers may change the plan.
    const std::vector<int32_t> ids(first, first + std::ptrdiff_t(std::min(m_batchLimit, size_t(m_ids.end() - first))));
    m_batchLimit = std::min(size_t(readAheadBatch), 2 * m_batchLimit);
    m_batchStart = size_t(first - m_ids.begin());
    m_next = m_batchStart + ids.size();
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
