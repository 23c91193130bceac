// A prepared SQLite statement and the one error type the engine throws internally.
#pragma once

#include <QString>

#include <array>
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
    // A number bound again at the same place is not handed to SQLite again: bindings stay
    // across runs, and a statement run for many rows binds many of its numbers unchanged.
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
    // The numbers bound to the first parameters, where the bit of the place in m_numbersBound is set.
    static constexpr int keptNumbers = 8;
    void forgetNumber(int index);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::array<int64_t, keptNumbers> m_numbers{};
    uint32_t m_numbersBound = 0;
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
