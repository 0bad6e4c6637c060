/*
 * Stores accounts, roles, starter libraries and access tokens in the database behind CDatabase,
 * leasing a connection for each operation. Passwords are kept only as hashes and tokens only as
 * digests, so lookups hash what the caller presents and compare. Creating an account writes the
 * account, its translator role and its libraries in one transaction; issuing a token also sweeps
 * out expired ones.
 */
#include "service/Accounts.h"

#include "service/Credentials.h"
#include "service/Utf8.h"

namespace quillora::service {
namespace {

// Limits count bytes, not characters: a name of multi-byte UTF-8 characters reaches 64 bytes with
// fewer than 64 characters.
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMinPasswordBytes = 8;
constexpr std::size_t kMaxPasswordBytes = 1024;
// las_type values of a library: kTermLibrary for a term library, kMemory for a translation memory.
constexpr std::int64_t kTermLibrary = 1;
constexpr std::int64_t kMemory = 0;
// The catalogue's number of the general subject domain.
constexpr std::int64_t kCommonField = 65535;

// Whole seconds since the Unix epoch, the unit of the tokens table's expires column.
std::int64_t Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void AddStarterLibrary(CConnection& connection, std::int64_t account, const std::string& direction,
                       std::int64_t type) {
    // "en-es" splits into source "en" and target "es"; with no dash, find gives npos, npos + 1
    // wraps to 0, and both halves are the whole string.
    const std::size_t dash = direction.find('-');
    const std::string source = direction.substr(0, dash);
    const std::string target = direction.substr(dash + 1);
    const std::string name = (type == kTermLibrary ? "Terms " : "Memory ") + direction;
    connection
        .Prepare(
            "INSERT INTO libraries (account_id, name, description, src_lang, tgt_lang, field, "
            "las_type) VALUES (?, ?, '', ?, ?, ?, ?)")
        .Bind(account)
        .Bind(name)
        .Bind(source)
        .Bind(target)
        .Bind(kCommonField)
        .Bind(type)
        .Run();
}

}  // namespace

bool IsValidAccountName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes || !IsValidUtf8(name)) {
        return false;
    }
    // Rejects control bytes such as a tab (0x09) and DEL; bytes from 0x80 up pass, since the UTF-8
    // check above already vouched for them.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool IsAcceptablePassword(const std::string& password) {
    return password.size() >= kMinPasswordBytes && password.size() <= kMaxPasswordBytes &&
           IsValidUtf8(password);
}

AddUserResult CAccounts::AddUser(const std::string& name, const std::string& password,
                                 const std::vector<std::string>& directions) {
    // The hash is computed before the lease is taken, so the connection is not held while hashing
    // runs.
    const std::string hash = HashPassword(password);
    CDatabase::CLease connection = m_database.Connect();
    CTransaction transaction(*connection);
    CStatement existing = connection->Prepare("SELECT id FROM accounts WHERE name = ?");
    // The name check and the insert share the transaction; returning NameTaken leaves without
    // Commit.
    if (existing.Bind(name).Step()) {
        return AddUserResult::NameTaken;
    }
    connection->Prepare("INSERT INTO accounts (name, password_hash) VALUES (?, ?)")
        .Bind(name)
        .Bind(hash)
        .Run();
    // Id of the account row just inserted, which the role and library rows refer to.
    const std::int64_t account = connection->LastInsertId();
    connection->Prepare("INSERT INTO roles (account_id, name) VALUES (?, 'translator')")
        .Bind(account)
        .Run();
    // Two libraries per direction: ["en-es", "es-en"] gives four rows.
    for (const std::string& direction : directions) {
        AddStarterLibrary(*connection, account, direction, kTermLibrary);
        AddStarterLibrary(*connection, account, direction, kMemory);
    }
    transaction.Commit();
    return AddUserResult::Added;
}

bool CAccounts::DeleteUser(const std::string& name) {
    CDatabase::CLease connection = m_database.Connect();
    connection->Prepare("DELETE FROM accounts WHERE name = ?").Bind(name).Run();
    return connection->Changes() > 0;
}

std::optional<Account> CAccounts::CheckPassword(const std::string& name,
                                                const std::string& password) {
    std::optional<Account> account;
    std::string hash;
    {
        // The lease lives only in this block, so it is returned before the password comparison.
        CDatabase::CLease connection = m_database.Connect();
        CStatement query =
            connection->Prepare("SELECT id, password_hash FROM accounts WHERE name = ?");
        if (query.Bind(name).Step()) {
            account = Account{query.Int(0), name};
            hash = query.Text(1);
        }
    }
    if (!account) {
        // Does the hashing work of a real check before refusing.
        SpendPasswordCheck(password);
        return std::nullopt;
    }
    return PasswordMatches(password, hash) ? account : std::nullopt;
}

IssuedToken CAccounts::IssueToken(const Account& account) {
    IssuedToken issued{NewAccessToken(), m_tokenLifetime};
    // One clock reading serves the sweep and the expiry: at now 1000 with a 3600 s lifetime, the
    // token expires at 4600.
    const std::int64_t now = Now();
    CDatabase::CLease connection = m_database.Connect();
    CTransaction transaction(*connection);
    // Expired tokens go whenever a new one comes, so the table never keeps dead ones for long.
    connection->Prepare("DELETE FROM tokens WHERE expires <= ?").Bind(now).Run();
    // Only the digest is stored; the clear token exists only in the returned value.
    connection->Prepare("INSERT INTO tokens (hash, account_id, expires) VALUES (?, ?, ?)")
        .Bind(TokenDigest(issued.token))
        .Bind(account.id)
        .Bind(now + m_tokenLifetime.count())
        .Run();
    transaction.Commit();
    return issued;
}

std::optional<Account> CAccounts::FindByToken(const std::string& token) {
    if (token.empty()) {
        return std::nullopt;
    }
    CDatabase::CLease connection = m_database.Connect();
    CStatement query = connection->Prepare(
        "SELECT accounts.id, accounts.name FROM tokens JOIN accounts ON accounts.id = "
        "tokens.account_id WHERE tokens.hash = ? AND tokens.expires > ?");
    // Expiry is strict: a token stored with expires 4600 is refused from second 4600 on, matching
    // the sweep's expires <= now.
    if (!query.Bind(TokenDigest(token)).Bind(Now()).Step()) {
        return std::nullopt;
    }
    return Account{query.Int(0), query.Text(1)};
}

bool CAccounts::RevokeToken(const std::string& token) {
    // Checking first makes unknown, empty and expired tokens return false; the delete then takes
    // its own lease.
    if (!FindByToken(token)) {
        return false;
    }
    CDatabase::CLease connection = m_database.Connect();
    connection->Prepare("DELETE FROM tokens WHERE hash = ?").Bind(TokenDigest(token)).Run();
    return true;
}

std::vector<Role> CAccounts::Roles(const Account& account) {
    std::vector<Role> roles;
    CDatabase::CLease connection = m_database.Connect();
    CStatement query =
        connection->Prepare("SELECT id, name FROM roles WHERE account_id = ? ORDER BY id");
    query.Bind(account.id);
    while (query.Step()) {
        roles.push_back({query.Int(0), query.Text(1)});
    }
    return roles;
}

}  // namespace quillora::service
