/*
 * Wraps the prepare, bind, step and read calls of SQLite statements, throwing failed prepares,
 * steps and blob or text binds as EngineError. A run binds its values, calls step() until it
 * returns false, reading columns while a row is ready, then resets. Bindings outlive a reset,
 * which lets bind() skip a number SQLite still holds.
 */
#include "platform/engine/Statement.h"

#include <sqlite3.h>

#include <utility>

namespace korva::engine {

void raise(sqlite3* db, int code, const QString& context)
{
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw EngineError{code, context + QStringLiteral(": ") + QString::fromUtf8(text)};
}

void raise(const QString& message) { throw EngineError{0, message}; }

void execute(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw EngineError{rc, text};
    }
}

Statement::Statement(sqlite3* db, const char* sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        raise(db, rc, QStringLiteral("prepare"));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// The remembered numbers describe the bindings of m_stmt and so move with it; the source forgets
// its own.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_numbers(other.m_numbers)
    , m_numbersBound(std::exchange(other.m_numbersBound, 0))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_numbers = other.m_numbers;
        m_numbersBound = std::exchange(other.m_numbersBound, 0);
    }
    return *this;
}

void Statement::bind(int index, int64_t value)
{
    // SQLite counts parameters from 1: index 3 is place 2, bit value 4. Index 9 is place 8, past
    // the 8 kept, and is handed over each time.
    const int place = index - 1;
    const bool kept = place >= 0 && place < keptNumbers;
    if (kept && (m_numbersBound >> place & 1) != 0 && m_numbers[size_t(place)] == value)
        return;
    const bool bound = sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK;
    if (!kept)
        return;
    m_numbers[size_t(place)] = value;
    m_numbersBound = bound ? m_numbersBound | 1u << place : m_numbersBound & ~(1u << place);
}

// Needed before a blob or text replaces a number: with the bit still set, binding that number
// again would be skipped.
void Statement::forgetNumber(int index)
{
    if (index >= 1 && index <= keptNumbers)
        m_numbersBound &= ~(1u << (index - 1));
}

void Statement::bindBlob(int index, const void* data, int64_t size)
{
    forgetNumber(index);
    // SQLITE_STATIC makes no copy, so the caller's bytes must stay unchanged while bound. A null
    // pointer would bind NULL instead of an empty blob.
    const int rc = sqlite3_bind_blob64(m_stmt, index, data ? data : "", sqlite3_uint64(size), SQLITE_STATIC);
    if (rc != SQLITE_OK)
        raise(m_db, rc, QStringLiteral("bind"));
}

void Statement::bindText(int index, const QString& text)
{
    forgetNumber(index);
    const QByteArray utf8 = text.toUtf8();
    // utf8 ends with this call, so SQLite must take its own copy.
    const int rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
    if (rc != SQLITE_OK)
        raise(m_db, rc, QStringLiteral("bind"));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting ends the failed run and keeps its error on the connection for raise to read.
    sqlite3_reset(m_stmt);
    raise(m_db, rc, QStringLiteral("step"));
}

void Statement::run()
{
    while (step()) {
    }
    reset();
}

void Statement::reset() { sqlite3_reset(m_stmt); }

int64_t Statement::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

const char* Statement::blob(int column) const
{
    // The pointer is good until the next step, reset or finalize.
    return static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
}

int64_t Statement::bytes(int column) const { return sqlite3_column_bytes(m_stmt, column); }

bool Statement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

} // namespace korva::engine
