// The engine's record query: the candidates that are records of a form, readable for a user and
// meeting a compiled rule set, decided by the comparison the record-by-record test uses.
#include "platform/engine/Engine.h"

#include "common/CompiledRules.h"
#include "platform/engine/EngineFile.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/RecordRules.h"
#include "platform/engine/RecordTest.h"
#include "platform/engine/RecordView.h"
#include "platform/engine/RemoteRead.h"

#include <sqlite3.h>

#include <algorithm>

namespace korva::engine {

namespace {

// From this many candidates on, and when they are a fair share of the file, one pass over every
// record element costs less than a look-up per candidate.
constexpr size_t scanFrom = 2000;
constexpr int64_t scanShare = 8;
// Reading a row the scan does not need costs about seven checks of an upper bound on the id.
constexpr int64_t rowReadPerBoundCheck = 7;

enum Mark : uint8_t { NotAsked = 0, Asked = 1, Hit = 2 };

class QueryRun {
public:
    QueryRun(const RecordQuery& query, int32_t highestId)
        : m_query(query), m_marks(size_t(highestId) + 1, NotAsked), m_rules(*query.rules)
    {
        for (const int32_t id : query.candidates)
            if (id > 0 && id <= highestId)
                m_marks[size_t(id)] = Asked;
    }

    bool asked(int64_t id) const { return id > 0 && size_t(id) < m_marks.size() && m_marks[size_t(id)] != NotAsked; }

    // Tests the record element and marks it when it is a hit.
    bool test(int32_t id, const char* bytes, qsizetype size)
    {
        if (!m_record.parse(bytes, size))
            return false;
        if (m_query.formId > 0 && m_record.formId() != m_query.formId)
            return false;
        // Full rights (group and user 0) read every record.
        if ((m_query.groupId != 0 || m_query.userId != 0)
            && recordAccess(m_record, m_query.groupId, m_query.userId) != RecordRead::Readable)
            return false;
        if (!m_rules.holds(m_record))
            return false;
        m_marks[size_t(id)] = Hit;
        return true;
    }

    // The hits in candidate order.
    void collect(std::vector<int32_t>& hits) const
    {
        for (const int32_t id : m_query.candidates)
            if (asked(id) && m_marks[size_t(id)] == Hit)
                hits.push_back(id);
    }

private:
    const RecordQuery& m_query;
    std::vector<uint8_t> m_marks; // by element id
    RecordView m_record;          // the record being tested
    RecordTest m_rules;
};

// The SQL function behind the scan: the element (id, kind, data) is tested where SQLite reads
// it, so only the hits come back as rows. The kind is looked at here rather than in the
// statement, where its comparisons would cost more than the test of a record's kind.
void recordHit(sqlite3_context* context, int, sqlite3_value** values)
{
    auto* run = static_cast<QueryRun*>(sqlite3_user_data(context));
    const int64_t id = sqlite3_value_int64(values[0]);
    bool hit = false;
    if (run->asked(id) && isRecordKind(sqlite3_value_int(values[1]))) {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(values[2]));
        hit = run->test(int32_t(id), bytes, qsizetype(sqlite3_value_bytes(values[2])));
    }
    sqlite3_result_int(context, hit ? 1 : 0);
}

// Registers the test on the connection for as long as the scan runs.
class ScanFunction {
public:
    ScanFunction(sqlite3* db, QueryRun& run) : m_db(db)
    {
        const int rc = sqlite3_create_function_v2(db, "korva_record_hit", 3, SQLITE_UTF8, &run, recordHit, nullptr,
            nullptr, nullptr);
        if (rc != SQLITE_OK)
            raise(db, rc, QStringLiteral("record query"));
    }
    ~ScanFunction() { sqlite3_create_function_v2(m_db, "korva_record_hit", 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr); }
    ScanFunction(const ScanFunction&) = delete;
    ScanFunction& operator=(const ScanFunction&) = delete;

private:
    sqlite3* m_db;
};

// The file reads its pages in blocks for as long as the scan runs.
class BlockReads {
public:
    explicit BlockReads(EngineFile& file) : m_file(file) { m_file.readInBlocks(true); }
    ~BlockReads() { m_file.readInBlocks(false); }
    BlockReads(const BlockReads&) = delete;
    BlockReads& operator=(const BlockReads&) = delete;

private:
    EngineFile& m_file;
};

// The scan starts at the lowest candidate. An upper bound would be checked on every row, so it is
// set only when the rows past the highest candidate are many.
void scanRecords(EngineFile& file, QueryRun& run, int32_t lowest, int32_t highest, int32_t highestId)
{
    const ScanFunction function(file.db(), run);
    const BlockReads blocks(file);
    const bool bounded = int64_t(highestId - highest) * rowReadPerBoundCheck > int64_t(highest) - lowest;
    Statement s(file.db(),
        bounded ? "SELECT id FROM elements WHERE id BETWEEN ?1 AND ?2 AND korva_record_hit(id, kind, data)"
                : "SELECT id FROM elements WHERE id >= ?1 AND korva_record_hit(id, kind, data)");
    s.bind(1, lowest);
    if (bounded)
        s.bind(2, highest);
    while (s.step()) {
    }
}

void readRecords(EngineFile& file, QueryRun& run, const std::vector<int32_t>& candidates)
{
    QByteArray bytes;
    for (const int32_t id : candidates) {
        int32_t kind = 0;
        if (run.asked(id) && file.readElement(id, bytes, &kind) && isRecordKind(kind))
            run.test(id, bytes.constData(), bytes.size());
    }
}

// A client of a sharing server tests the records the server lets it read.
void readRemoteRecords(QueryRun& run, const std::vector<int32_t>& candidates)
{
    std::vector<int32_t> asked;
    for (const int32_t id : candidates)
        if (run.asked(id))
            asked.push_back(id);
    remote::readRecords(asked.data(), int32_t(asked.size()), [&](int32_t row, const QByteArray* bytes, int32_t kind) {
        if (bytes && isRecordKind(kind))
            run.test(asked[size_t(row)], bytes->constData(), bytes->size());
    });
}

} // namespace

bool ffQuery(const RecordQuery& query, std::vector<int32_t>& hits)
{
    hits.clear();
    if (remote::active() && query.rules) {
        try {
            QueryRun run(query, remote::elementCount() - 1);
            readRemoteRecords(run, query.candidates);
            run.collect(hits);
            return true;
        } catch (const EngineError& e) {
            setLastError(e.message);
            hits.clear();
            return false;
        }
    }
    EngineFile* file = currentFile();
    if (!file || !query.rules) {
        setLastError(QStringLiteral("no database file is open or no rules were given"));
        return false;
    }
    try {
        const int32_t highestId = file->highestId();
        QueryRun run(query, highestId);
        const auto [lowest, highest] = std::minmax_element(query.candidates.begin(), query.candidates.end());
        if (query.candidates.size() >= scanFrom && int64_t(query.candidates.size()) * scanShare >= highestId)
            scanRecords(*file, run, std::max(*lowest, 1), std::min(*highest, highestId), highestId);
        else
            readRecords(*file, run, query.candidates);
        run.collect(hits);
        return true;
    } catch (const EngineError& e) {
        setLastError(e.message);
        hits.clear();
        return false;
    }
}

} // namespace korva::engine
