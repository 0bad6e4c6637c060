/*
 * Stores and reads the term libraries and translation memories of accounts, and their source and
 * target pairs, through CDatabase. Each call leases its own connection. Every query filters by
 * account id, so another account's library id finds nothing. AddPair checks ownership and the pair
 * limit and inserts the pair within one transaction.
 */
#include "service/Corpora.h"

namespace quillora::service {
namespace {

// The caller appends a WHERE clause, hence the trailing space. The eighth column counts a
// library's pairs and becomes numItems. The column order must match ReadLibrary.
constexpr const char* kLibraryColumns =
    "SELECT libraries.id, name, description, src_lang, tgt_lang, field, las_type, "
    "(SELECT COUNT(*) FROM pairs WHERE pairs.library_id = libraries.id) FROM libraries ";

Library ReadLibrary(const CStatement& row) {
    // Fills Library by position in declaration order: id, name, description, srcLang, tgtLang,
    // field, lasType, numItems.
    return Library{row.Int(0),  row.Text(1), row.Text(2), row.Text(3),
                   row.Text(4), row.Int(5),  row.Int(6),  row.Int(7)};
}

}  // namespace

std::vector<Library> CCorpora::List(std::int64_t account) {
    std::vector<Library> libraries;
    CDatabase::CLease connection = m_database.Connect();
    CStatement query = connection->Prepare(std::string(kLibraryColumns) +
                                           "WHERE account_id = ? ORDER BY libraries.id");
    query.Bind(account);
    while (query.Step()) {
        libraries.push_back(ReadLibrary(query));
    }
    return libraries;
}

std::int64_t CCorpora::Create(std::int64_t account, const Library& library) {
    CDatabase::CLease connection = m_database.Connect();
    connection
        ->Prepare(
            "INSERT INTO libraries (account_id, name, description, src_lang, tgt_lang, field, "
            "las_type) VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind(account)
        .Bind(library.name)
        .Bind(library.description)
        .Bind(library.srcLang)
        .Bind(library.tgtLang)
        .Bind(library.field)
        .Bind(library.lasType)
        .Run();
    // Read on the same leased connection that ran the insert, so the id is the new library's.
    return connection->LastInsertId();
}

std::optional<Library> CCorpora::Find(std::int64_t account, std::int64_t library) {
    CDatabase::CLease connection = m_database.Connect();
    CStatement query = connection->Prepare(std::string(kLibraryColumns) +
                                           "WHERE account_id = ? AND libraries.id = ?");
    // No row means the library does not exist or belongs to another account; the caller cannot
    // tell these apart.
    if (!query.Bind(account).Bind(library).Step()) {
        return std::nullopt;
    }
    return ReadLibrary(query);
}

std::vector<Pair> CCorpora::Pairs(std::int64_t account, std::int64_t library) {
    std::vector<Pair> pairs;
    CDatabase::CLease connection = m_database.Connect();
    CStatement query = connection->Prepare(
        "SELECT src, tgt FROM pairs JOIN libraries ON libraries.id = pairs.library_id "
        "WHERE libraries.account_id = ? AND libraries.id = ? ORDER BY pairs.id");
    // Joining libraries limits the pairs to a library owned by the given account, so a foreign id
    // yields an empty list.
    query.Bind(account).Bind(library);
    while (query.Step()) {
        pairs.push_back({query.Text(0), query.Text(1)});
    }
    return pairs;
}

std::optional<std::int64_t> CCorpora::AddPair(std::int64_t account, std::int64_t library,
                                              const Pair& pair) {
    CDatabase::CLease connection = m_database.Connect();
    CTransaction transaction(*connection);
    {
        CStatement owner = connection->Prepare(
            "SELECT (SELECT COUNT(*) FROM pairs WHERE library_id = libraries.id) FROM libraries "
            "WHERE id = ? AND account_id = ?");
        // Both a library that is missing or foreign and a full one return nothing. A library with
        // 99,999 pairs accepts one more pair and refuses the next.
        if (!owner.Bind(library).Bind(account).Step() || owner.Int(0) >= kMaxPairsPerLibrary) {
            return std::nullopt;
        }
    }
    connection->Prepare("INSERT INTO pairs (library_id, src, tgt) VALUES (?, ?, ?)")
        .Bind(library)
        .Bind(pair.source)
        .Bind(pair.target)
        .Run();
    const std::int64_t id = connection->LastInsertId();
    // Commits only after the check and the insert have both run within the transaction.
    transaction.Commit();
    return id;
}

}  // namespace quillora::service
