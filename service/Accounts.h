#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/Database.h"

namespace quillora::service {

// A signed-in account, as a bearer token names it.
struct Account {
    std::int64_t id = 0;
    std::string name;
};

struct Role {
    std::int64_t id = 0;
    std::string name;
};

// A token just issued; the clear text leaves the service once, in the sign-in reply.
struct IssuedToken {
    std::string token;
    std::chrono::seconds lifetime{0};
};

enum class AddUserResult { Added, NameTaken };

// Accounts, their roles and their access tokens.
class CAccounts {
public:
    CAccounts(CDatabase& database, std::chrono::seconds tokenLifetime)
        : m_database(database), m_tokenLifetime(tokenLifetime) {}

    // Creates an account with a hash of the password, the translator role and, for every
    // direction given ("en-es"), an empty term library and translation memory.
    AddUserResult AddUser(const std::string& name, const std::string& password,
                          const std::vector<std::string>& directions);
    // Removes the account with everything it owns; false when there is none.
    bool DeleteUser(const std::string& name);
    // The account when the password is its own; an unknown name costs the same time.
    std::optional<Account> CheckPassword(const std::string& name, const std::string& password);
    // A new token for the account.
    IssuedToken IssueToken(const Account& account);
    // The account of a token that is known and not expired.
    std::optional<Account> FindByToken(const std::string& token);
    // Forgets the token; false when it was not valid.
    bool RevokeToken(const std::string& token);
    std::vector<Role> Roles(const Account& account);

private:
    CDatabase& m_database;
    std::chrono::seconds m_tokenLifetime;
};

// Names and passwords an account may have.
bool IsValidAccountName(const std::string& name);
bool IsAcceptablePassword(const std::string& password);

}  // namespace quillora::service
