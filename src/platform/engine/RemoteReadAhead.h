// Records read ahead for a client that walks a list of ids on a sharing server: when the walk
// comes to the next planned ids (it may pass over some), the records from there on are fetched
// in one request, each through the server's own read checks, and each fetched answer is handed
// out once. Only the plan's ids and one batch are held, whatever the folder's size.
#pragma once

#include "platform/engine/Engine.h"

#include <QByteArray>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace korva::engine {

class ReadAhead {
public:
    // The ids about to be read, in their order; replaces the earlier plan and what it fetched.
    void plan(const int32_t* ids, int32_t count);
    // Drops every fetched answer, keeping the plan: a change may have made them old.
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
        QByteArray bytes;
        int32_t folder = 0; // of a readable record
        bool taken = false;
    };
    // The fetched answer for the id, fetching its batch when it is planned; nullptr otherwise.
    Answer* answerFor(int32_t id);

    std::vector<int32_t> m_ids;
    size_t m_batchStart = 0; // where in m_ids the fetched batch began
    size_t m_next = 0;       // where the next batch begins at the earliest
    // Records the next batch fetches at most: few enough that what a walk leaves unread costs
    // little, many enough that the round trips no longer count (readAheadBatch at most).
    size_t m_batchLimit = size_t(readAheadBatch);
    std::unordered_map<int32_t, Answer> m_fetched;
};

} // namespace korva::engine
