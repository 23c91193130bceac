#include "platform/engine/RemoteReadAhead.h"

#include "platform/engine/Engine.h"
#include "platform/engine/NetworkState.h"
#include "platform/engine/RecordRules.h"
#include "platform/engine/RemoteRead.h"
#include "platform/engine/Statement.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korva::engine {

void ReadAhead::plan(const int32_t* ids, int32_t count)
{
    std::optional<Sent> sent = std::exchange(m_sent, std::nullopt);
    clear();
    m_ids.assign(ids, ids + std::max(count, 0));
    const bool goesOn = sent && sent->ids.size() <= m_ids.size()
                        && std::equal(sent->ids.begin(), sent->ids.end(), m_ids.begin());
    if (goesOn) {
        sent->start = 0;
        m_sent = std::move(sent);
    } else if (sent) {
        dropAhead(sent->sequence);
    }
}

void ReadAhead::dropFetched()
{
    // The walk is somewhere in the dropped batch: the next one may begin there.
    dropAnswers();
    dropSent();
    m_next = m_batchStart;
    // A pass that sends or receives a message for each record (a script changing every record)
    // would otherwise fetch a whole batch again for each: the batches start small again and
    // double while no message comes between.
    m_batchLimit = 1;
}

void ReadAhead::clear()
{
    ++m_planNumber;
    dropSent();
    dropAnswers();
    m_ids.clear();
    m_next = 0;
    m_batchStart = 0;
}

void ReadAhead::dropSent()
{
    if (m_sent)
        dropAhead(m_sent->sequence);
    m_sent.reset();
}

void ReadAhead::dropAnswers()
{
    m_fetchedIds.clear();
    m_answers.clear();
    m_reply = QByteArray();
    m_hint = 0;
}

ReadAhead::Answer* ReadAhead::fetchedAnswer(int32_t id)
{
    if (m_hint >= m_fetchedIds.size() || m_fetchedIds[m_hint] != id) {
        const auto found = std::find(m_fetchedIds.begin(), m_fetchedIds.end(), id);
        if (found == m_fetchedIds.end())
            return nullptr;
        m_hint = size_t(found - m_fetchedIds.begin());
    }
    return &m_answers[m_hint];
}

ReadAhead::Sent ReadAhead::ask(size_t start)
{
    Sent sent;
    sent.start = start;
    const auto first = m_ids.begin() + std::ptrdiff_t(start);
    sent.ids.assign(first, first + std::ptrdiff_t(std::min(m_batchLimit, m_ids.size() - start)));
    m_batchLimit = std::min(size_t(readAheadBatch), 2 * m_batchLimit);
    sent.sequence = remote::askRecordsAhead(sent.ids.data(), int32_t(sent.ids.size()));
    return sent;
}

void ReadAhead::receive(const Sent& sent)
{
    // What the last batch left unread is dropped: the walk went on.
    dropAnswers();
    m_batchStart = sent.start;
    m_next = sent.start + sent.ids.size();
    // Events that run during a long wait may plan another pass, whose answers these are not.
    const uint64_t planNumber = m_planNumber;
    QByteArray reply;
    std::vector<Answer> answers;
    answers.reserve(sent.ids.size());
    const auto keep = [&](int32_t, int32_t result, int32_t, QByteArrayView bytes) {
        Answer answer{result, 0, 0, int32_t(bytes.size()), false};
        if (result == RecordRead::Readable) {
            answer.folder = recordFolder(QByteArray::fromRawData(bytes.data(), bytes.size()));
            answer.at = bytes.data() - reply.constData();
        }
        answers.push_back(answer);
    };
    const int32_t answered = remote::recordResultsAhead(sent.sequence, int32_t(sent.ids.size()), reply, keep);
    if (planNumber != m_planNumber)
        return;
    m_fetchedIds.assign(sent.ids.begin(), sent.ids.begin() + answered);
    m_answers = std::move(answers);
    m_reply = std::move(reply);
    // Records a full reply left out are asked for again.
    m_next = std::min(m_next, sent.start + size_t(answered));
    sendNext();
}

void ReadAhead::sendNext()
{
    // While the batches still grow after a message, none is asked for before the walk needs it.
    if (m_sent || m_next >= m_ids.size() || m_batchLimit < size_t(readAheadBatch))
        return;
    try {
        m_sent = ask(m_next);
    } catch (const EngineError&) {
        // The fetched batch stands: the walk meets the failure when it asks for the next one.
    }
}

ReadAhead::Answer* ReadAhead::answerFor(int32_t id)
{
    if (Answer* answer = fetchedAnswer(id))
        return answer;
    if (m_sent && std::find(m_sent->ids.begin(), m_sent->ids.end(), id) != m_sent->ids.end()) {
        // A copy: messages that arrive while the server answers may change the plan.
        const Sent sent = *std::exchange(m_sent, std::nullopt);
        receive(sent);
        return fetchedAnswer(id);
    }
    // The walk reads in the plan's order but may pass over ids: the id is looked for within a
    // batch's length from where the plan stands.
    const auto from = m_ids.begin() + std::ptrdiff_t(m_next);
    const auto last = from + std::ptrdiff_t(std::min(size_t(readAheadBatch), m_ids.size() - m_next));
    const auto first = std::find(from, last, id);
    if (first == last)
        return nullptr;
    dropSent();
    const Sent sent = ask(size_t(first - m_ids.begin()));
    receive(sent);
    return fetchedAnswer(id);
}

bool ReadAhead::take(int32_t id, int32_t& result, QByteArray& bytes)
{
    Answer* answer = answerFor(id);
    if (!answer || answer->taken)
        return false;
    result = answer->result;
    bytes.resize(answer->size);
    if (answer->size > 0)
        std::memcpy(bytes.data(), m_reply.constData() + answer->at, size_t(answer->size));
    answer->taken = true;
    ++m_hint;
    return true;
}

int32_t ReadAhead::folderOf(int32_t id)
{
    const Answer* answer = answerFor(id);
    return answer ? answer->folder : 0;
}

} // namespace korva::engine
