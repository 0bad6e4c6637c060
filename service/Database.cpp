#include "service/Database.h"

namespace quillora::service {
namespace {

// How long a writer waits for another writer before its statement fails.
constexpr int kBusyTimeoutMs = 10'000;

// Each IF NOT EXISTS makes rerunning this on an existing file harmless; the cascades only act
// because every connection turns foreign_keys on, so deleting an account also removes its roles,
// tokens and libraries, and with them the libraries' pairs.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS roles (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
    hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    expires INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS libraries (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    description TEXT NOT NULL,
    src_lang TEXT NOT NULL,
    tgt_lang TEXT NOT NULL,
    field INTEGER NOT NULL,
    las_type INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS pairs (
    id INTEGER PRIMARY KEY,
    library_id INTEGER NOT NULL REFERENCES libraries(id) ON DELETE CASCADE,
    src TEXT NOT NULL,
    tgt TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS roles_by_account ON roles(account_id);
CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens(account_id);
CREATE INDEX IF NOT EXISTS libraries_by_account ON libraries(account_id);
CREATE INDEX IF NOT EXISTS pairs_by_library ON pairs(library_id);
)sql";

// A null connection has no message of its own, so a fixed text is thrown instead.
[[noreturn]] void Fail(sqlite3* connection) {
    throw CDatabaseError(connection != nullptr ? sqlite3_errmsg(connection) : "out of memory");
}

}  // namespace

CStatement::CStatement(sqlite3* connection, std::string_view sql) : m_connection(connection) {
    // Only the first statement in the text is compiled; any text after it is ignored because the
    // tail pointer is null.
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &m_statement,
                           nullptr) != SQLITE_OK) {
        Fail(connection);
    }
}

CStatement::~CStatement() {
    sqlite3_finalize(m_statement);
}

CStatement& CStatement::Bind(std::int64_t value) {
    // The post-increment numbers parameters from 1, so Bind(5).Bind("x") fills ?1 and then ?2.
    if (sqlite3_bind_int64(m_statement, m_nextParameter++, value) != SQLITE_OK) {
        Fail(m_connection);
    }
    return *this;
}

CStatement& CStatement::Bind(std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end as soon as Bind returns.
    if (sqlite3_bind_text(m_statement, m_nextParameter++, text.data(),
                          static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(m_connection);
    }
    return *this;
}

bool CStatement::Step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    // Any result other than a row or done, including SQLITE_BUSY after the busy timeout, throws.
    if (result != SQLITE_DONE) {
        Fail(m_connection);
    }
    return false;
}

void CStatement::Run() {
    while (Step()) {
    }
}

// Columns count from 0, unlike parameters; a NULL column reads as 0.
std::int64_t CStatement::Int(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string CStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // A NULL column gives a null pointer and so an empty string; the byte count keeps embedded
    // zero bytes.
    return text != nullptr ? std::string(text, sqlite3_column_bytes(m_statement, column))
                           : std::string();
}

CConnection::CConnection(const std::filesystem::path& file) {
    // NOMUTEX leaves the locking to the caller: a connection must serve one thread at a time,
    // which the lease gives.
    if (sqlite3_open_v2(file.c_str(), &m_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message is copied first because closing frees the handle that holds it.
        const std::string message = sqlite3_errmsg(m_connection);
        sqlite3_close(m_connection);
        throw CDatabaseError(message);
    }
    sqlite3_busy_timeout(m_connection, kBusyTimeoutMs);
    // These settings are per connection, so each pooled connection sets them again: WAL lets
    // readers run during a write.
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

CConnection::~CConnection() {
    sqlite3_close(m_connection);
}

// Unlike Prepare, this runs every statement in the text, which the multi-statement schema needs.
void CConnection::Execute(const char* sql) {
    if (sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(m_connection);
    }
}

// Both values belong to this connection alone, so another thread's writes on its own leased
// connection don't change them.
std::int64_t CConnection::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_connection);
}

int CConnection::Changes() const {
    return sqlite3_changes(m_connection);
}

CTransaction::CTransaction(CConnection& connection) : m_connection(connection) {
    // IMMEDIATE takes the write lock now, so two writers queue instead of deadlocking later.
    m_connection.Execute("BEGIN IMMEDIATE");
}

CTransaction::~CTransaction() {
    // This is reached when Commit never ran or COMMIT threw, for example after an exception
    // between the two.
    if (!m_done) {
        try {
            m_connection.Execute("ROLLBACK");
        } catch (const CDatabaseError&) {
            // Nothing was committed; the connection ends the transaction when it closes.
        }
    }
}

void CTransaction::Commit() {
    m_connection.Execute("COMMIT");
    // The flag is set only after COMMIT succeeds.
    m_done = true;
}

CDatabase::CDatabase(std::filesystem::path file) : m_file(std::move(file)) {
    // The lease ends here, so the pool starts with this one connection idle.
    CLease connection = Connect();
    connection->Execute(kSchema);
}

CDatabase::CLease CDatabase::Connect() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            std::unique_ptr<CConnection> connection = std::move(m_idle.back());
            m_idle.pop_back();
            return CLease(*this, std::move(connection));
        }
    }
    return CLease(*this, std::make_unique<CConnection>(m_file));
}

void CDatabase::Return(std::unique_ptr<CConnection> connection) {
    std::lock_guard lock(m_mutex);
    m_idle.push_back(std::move(connection));
}

}  // namespace quillora::service
