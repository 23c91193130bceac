// Records read ahead for a client that walks a list of ids on a sharing server: when the walk
// comes to the next planned ids (it may pass over some), the records from there on are fetched
// in one request, each through the server's own read checks, and each fetched answer is handed
// out once. While the walk goes through a batch, the next one is already asked for, so that the
// server reads it as the client works. Only the plan's ids, one fetched batch and the reply of the
// one asked for are held, whatever the folder's size.
#pragma once

#include "platform/engine/Engine.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

namespace korva::engine {

class ReadAhead {
public:
    // The ids about to be read, in their order; replaces the earlier plan and what it fetched.
    // A batch asked for ahead stays when the new plan begins with its ids (a pass going on with
    // its next stretch).
    void plan(const int32_t* ids, int32_t count);
    // Drops every fetched answer and the batch asked for ahead, keeping the plan: a change may
    // have made them old.
    void dropFetched();
    // Drops the plan and what it fetched.
    void clear();
    // The answer for a planned id (one of RecordRead, the bytes when readable), fetching the
    // next batch when needed; false for an id not planned or already handed out, which the
    // caller asks for by itself.
    // Throws EngineError like any request to the server.
    bool take(int32_t id, int32_t& result, QByteArray& bytes);
    // The folder of a planned record the client may read, fetching as take does, before or
    // after its read; 0 when the caller must ask by itself.
    int32_t folderOf(int32_t id);

private:
    struct Answer {
        int32_t result = 0;
        int32_t folder = 0; // of a readable record
        qsizetype at = 0;   // where its bytes stand in m_reply
        int32_t size = 0;
        bool taken = false;
    };
    // A batch asked for before the walk came to it.
    struct Sent {
        uint32_t sequence = 0;
        std::vector<int32_t> ids;
        size_t start = 0; // where in m_ids they begin
    };
    // The fetched answer for the id, fetching its batch when it is planned; nullptr otherwise.
    Answer* answerFor(int32_t id);
    // The answer among the fetched ones, looked for first after the one taken last.
    Answer* fetchedAnswer(int32_t id);
    // Asks for the batch of the plan from m_ids[start] on.
    Sent ask(size_t start);
    // The batch asked for becomes the fetched one once its reply is here.
    void receive(const Sent& sent);
    // Asks for the batch that follows the fetched one, while the walk goes through that.
    void sendNext();
    void dropSent();
    void dropAnswers();

    std::vector<int32_t> m_ids;
    size_t m_batchStart = 0; // where in m_ids the fetched batch began
    size_t m_next = 0;       // where the next batch begins at the earliest
    // Records the next batch fetches at most: few enough that what a walk leaves unread costs
    // little, many enough that the round trips no longer count (readAheadBatch at most).
    size_t m_batchLimit = size_t(readAheadBatch);
    // The fetched batch: its ids and answers row by row, their bytes in the reply as it came.
    std::vector<int32_t> m_fetchedIds;
    std::vector<Answer> m_answers;
    QByteArray m_reply;
    // Where an answer is looked for first: the row asked for last, or the one after it once taken.
    size_t m_hint = 0;
    std::optional<Sent> m_sent;
    uint64_t m_planNumber = 0; // counts the plans, so that a fetch knows when it was replaced
};

} // namespace korva::engine
