#include "platform/engine/RemoteRecordPass.h"

#include "platform/engine/EngineFile.h"
#include "platform/engine/Statement.h"

#include <QByteArray>

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <numeric>
#include <vector>

namespace korva::engine {

namespace {

// As for the engine's own batch reads: one lookup costs about as much as passing eight rows.
constexpr int64_t rowsPerLookup = 8;
constexpr const char* functionName = "korva_pass_element";

// The walk over the batch's rows, in the order of their ids, as SQLite passes the elements.
class Pass {
public:
    Pass(const int32_t* ids, int32_t count, const ElementVisit& each)
        : m_ids(ids), m_rows(size_t(count)), m_each(each)
    {
        std::iota(m_rows.begin(), m_rows.end(), 0);
        const auto byId = [ids](int32_t a, int32_t b) { return ids[a] < ids[b]; };
        if (!std::is_sorted(ids, ids + count))
            std::stable_sort(m_rows.begin(), m_rows.end(), byId);
    }

    int32_t low() const { return m_ids[m_rows.front()]; }
    int32_t high() const { return m_ids[m_rows.back()]; }

    // The element SQLite reads: rows asked for it are handed on (those whose element is stored
    // in chunks are read after the pass), rows of ids it passed over are missing.
    void element(int64_t id, int32_t kind, int64_t size, const char* data, int bytes)
    {
        for (; m_next < m_rows.size() && m_ids[m_rows[m_next]] < id; ++m_next)
            m_each(m_rows[m_next], nullptr, 0);
        const bool whole = size == bytes;
        const QByteArray element = QByteArray::fromRawData(data, bytes);
        for (; m_next < m_rows.size() && m_ids[m_rows[m_next]] == id; ++m_next) {
            if (whole)
                m_each(m_rows[m_next], &element, kind);
            else
                m_apart.push_back(m_rows[m_next]);
        }
    }

    // After the pass: the rows SQLite did not reach, then those read alone.
    void finish(EngineFile& file)
    {
        for (; m_next < m_rows.size(); ++m_next)
            m_each(m_rows[m_next], nullptr, 0);
        QByteArray bytes;
        for (const int32_t row : m_apart) {
            int32_t kind = 0;
            const bool found = file.readElement(m_ids[row], bytes, &kind);
            m_each(row, found ? &bytes : nullptr, kind);
        }
    }

    // What a row's handler threw, carried past SQLite (which it must not cross) and thrown again.
    std::exception_ptr failure;

private:
    const int32_t* m_ids;
    std::vector<int32_t> m_rows; // rows by id
    size_t m_next = 0;           // the first row not handed on
    std::vector<int32_t> m_apart;
    const ElementVisit& m_each;
};

// The SQL function the pass runs for every element of the range: (id, kind, size, data), always
// false, so that no row comes out.
void passElement(sqlite3_context* context, int, sqlite3_value** values)
{
    auto* pass = static_cast<Pass*>(sqlite3_user_data(context));
    try {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(values[3]));
        pass->element(sqlite3_value_int64(values[0]), int32_t(sqlite3_value_int64(values[1])),
                      sqlite3_value_int64(values[2]), data, sqlite3_value_bytes(values[3]));
        sqlite3_result_int(context, 0);
    } catch (...) {
        pass->failure = std::current_exception();
        sqlite3_result_error(context, "a batch read failed", -1);
    }
}

// Registers the function on the connection for as long as the pass runs.
class PassFunction {
public:
    PassFunction(sqlite3* db, Pass& pass) : m_db(db)
    {
        const int rc = sqlite3_create_function_v2(db, functionName, 4, SQLITE_UTF8, &pass, passElement,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            raise(db, rc, QStringLiteral("batch read"));
    }
    ~PassFunction()
    {
        sqlite3_create_function_v2(m_db, functionName, 4, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    PassFunction(const PassFunction&) = delete;
    PassFunction& operator=(const PassFunction&) = delete;

private:
    sqlite3* m_db;
};

} // namespace

void passElements(EngineFile& file, const int32_t* ids, int32_t count, const ElementVisit& each)
{
    if (count <= 0)
        return;
    Pass pass(ids, count, each);
    if (int64_t(pass.high()) - pass.low() + 1 > int64_t(count) * rowsPerLookup) {
        file.readElements(ids, count, each);
        return;
    }
    {
        const PassFunction function(file.db(), pass);
        Statement s(file.db(), "SELECT id FROM elements WHERE id BETWEEN ?1 AND ?2 "
                               "AND korva_pass_element(id, kind, size, data)");
        s.bind(1, pass.low());
        s.bind(2, pass.high());
        try {
            while (s.step()) {
            }
        } catch (const EngineError&) {
            if (pass.failure)
                std::rethrow_exception(pass.failure);
            throw;
        }
    }
    pass.finish(file);
}

} // namespace korva::engine
