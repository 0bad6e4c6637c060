#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::service {

// A failed SQLite call; the message is SQLite's, never a value that was bound.
class CDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values only ever reach SQL through Bind, never through the text.
class CStatement {
public:
    CStatement(sqlite3* connection, std::string_view sql);
    ~CStatement();
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    // Binds the next parameter (1, 2, ... in call order).
    CStatement& Bind(std::int64_t value);
    CStatement& Bind(std::string_view text);
    // Advances to the next row; false when there is none.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    std::int64_t Int(int column) const;
    std::string Text(int column) const;

private:
    sqlite3* m_connection;
    sqlite3_stmt* m_statement = nullptr;
    int m_nextParameter = 1;
};

// One connection to the service's database file.
class CConnection {
public:
    explicit CConnection(const std::filesystem::path& file);
    ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    CStatement Prepare(std::string_view sql) { return CStatement(m_connection, sql); }
    // Runs fixed SQL text of ours (schema, pragmas, transactions); never outside input.
    void Execute(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

private:
    sqlite3* m_connection = nullptr;
};

// Keeps fixed SQL in one transaction: committed by Commit, rolled back otherwise.
class CTransaction {
public:
    explicit CTransaction(CConnection& connection);
    ~CTransaction();
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;
    void Commit();

private:
    CConnection& m_connection;
    bool m_done = false;
};

// The database file with a pool of connections, one per concurrent request, so that request
// threads read in parallel (WAL) and wait on each other only to write.
class CDatabase {
public:
    // Opens (creating) the file and its tables.
    explicit CDatabase(std::filesystem::path file);

    class CLease {
    public:
        CLease(CDatabase& owner, std::unique_ptr<CConnection> connection)
            : m_owner(owner), m_connection(std::move(connection)) {}
        ~CLease() { m_owner.Return(std::move(m_connection)); }
        CLease(const CLease&) = delete;
        CLease& operator=(const CLease&) = delete;
        CConnection& operator*() { return *m_connection; }
        CConnection* operator->() { return m_connection.get(); }

    private:
        CDatabase& m_owner;
        std::unique_ptr<CConnection> m_connection;
    };

    // A connection for the calling thread until the lease ends.
    CLease Connect();

private:
    void Return(std::unique_ptr<CConnection> connection);

    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CConnection>> m_idle;
};

}  // namespace quillora::service
