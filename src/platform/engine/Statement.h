// A prepared SQLite statement and the one error type the engine throws internally.
#pragma once

#include <QString>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

namespace korva::engine {

struct EngineError {
    int code = 0; // SQLite result code, 0 for the engine's own failures
    QString message;
};

[[noreturn]] void raise(sqlite3* db, int code, const QString& context);
[[noreturn]] void raise(const QString& message);

// Runs SQL that returns no rows.
void execute(sqlite3* db, const char* sql);

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return m_stmt != nullptr; }
    void bind(int index, int64_t value);
    void bindBlob(int index, const void* data, int64_t size);
    void bindText(int index, const QString& text);
    bool step(); // true when a row is ready; throws on failure
    void run();  // step to the end, then reset
    void reset();
    int64_t integer(int column) const;
    const char* blob(int column) const;
    int64_t bytes(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// Resets a statement when the scope ends, so that its read lock and bindings go.
class StatementUse {
public:
    explicit StatementUse(Statement& s) : m_s(s) {}
    ~StatementUse() { m_s.reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    Statement* operator->() { return &m_s; }

private:
    Statement& m_s;
};

} // namespace korva::engine
