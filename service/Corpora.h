#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/Database.h"

namespace quillora::service {

// One term library (type 1) or translation memory (type 0) of an account.
struct Library {
    std::int64_t id = 0;
    std::string name;
    std::string description;
    std::string srcLang;
    std::string tgtLang;
    std::int64_t field = 0;
    std::int64_t lasType = 0;
    std::int64_t numItems = 0;
};

struct Pair {
    std::string source;
    std::string target;
};

inline constexpr std::int64_t kTermLibraryType = 1;
inline constexpr std::int64_t kMemoryType = 0;

// Term libraries and translation memories. Every call names the owning account, so one
// account never reaches another's libraries.
class CCorpora {
public:
    // A library may hold at most this many pairs; adding more is refused.
    static constexpr std::int64_t kMaxPairsPerLibrary = 100'000;

    explicit CCorpora(CDatabase& database) : m_database(database) {}

    std::vector<Library> List(std::int64_t account);
    // The new library's id.
    std::int64_t Create(std::int64_t account, const Library& library);
    // The library of the account, or nothing.
    std::optional<Library> Find(std::int64_t account, std::int64_t library);
    // Pairs in the order they were added.
    std::vector<Pair> Pairs(std::int64_t account, std::int64_t library);
    // The new pair's id; nothing when the library is not the account's or is full.
    std::optional<std::int64_t> AddPair(std::int64_t account, std::int64_t library,
                                        const Pair& pair);

private:
    CDatabase& m_database;
};

}  // namespace quillora::service
