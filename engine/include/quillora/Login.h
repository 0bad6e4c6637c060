#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/OleDateTime.h"
#include "quillora/Export.h"

// One role of an account.
struct QUILLORA_API TRole {
    int id = 0;
    std::u16string name;
};

// The user's account on the online service. The persisted fields below live in the "login"
// object of config.json (the password only in its enciphered form); the access token and the
// sign-in state are kept in memory only.
class QUILLORA_API CLogin {
public:
    CLogin();
    CLogin(const CLogin& other);
    CLogin& operator=(const CLogin& other);
    ~CLogin();

    // Stores the roles, sign-in, sign-out and profile address patterns.
    void InitApi(const std::u16string& init, const std::u16string& login,
                 const std::u16string& logout, const std::u16string& user);
    // Signs in (automatic 0: from the login dialog); the result is also kept in loginStatus:
    // 0 signed in, else a transfer code, 1 for a reply that is not JSON, or the service's code.
    int DoLogin(int automatic);
    // Reads a sign-in reply: its "code" (0 when absent), keeping token, account and tid.
    int ParseLoginResult(std::string_view response);
    // Signs out locally; nothing is sent. Returns 1.
    int DoLogout();
    // 1 while signed in.
    int IsLoginInOK() const;
    // The automatic sign-in setting.
    int IsAutoLogin() const;
    // 1 when automatic sign-in is on and the last manual sign-in is at most expire days old.
    int NeedAutoLogin() const;
    // Appends the account's roles; 0 on success, else the failure code.
    int GetRoles(std::vector<TRole>& roles);
    // Reads a roles reply into roles.
    int ParseRoleResult(std::string_view response, std::vector<TRole>& roles);
    // The clear-text password, deciphered from encryptedPassword first when that is not empty.
    std::u16string& GetPassword();
    // Keeps the password and, when it is not empty, its enciphered form; an empty text leaves
    // encryptedPassword as it was.
    void SetPassword(const std::u16string& text);

    std::u16string password;                     // clear text; never written to a file
    std::u16string accessToken;                  // token of the last sign-in; kept in memory only
    std::u16string account;                      // the name signed in with
    std::u16string name;                         // the name as typed in the login dialog
    std::u16string encryptedPassword;            // EncryptToHex of the password
    int tid = 0;                                 // tenant number reported at sign-in
    int autoLogin = 1;                           // non-zero: sign in automatically at start
    int expire = 7;                              // days automatic sign-in stays allowed
    int lognum = 0;                              // successful sign-ins from the login dialog
    quillora::text::COleDateTime lastLoginTime;  // last manual sign-in attempt
    quillora::text::COleDateTime lastUseTime;    // last sign-in attempt of any kind
    std::u16string initUrl;                      // roles address pattern: account, password
    std::u16string loginUrl;                     // sign-in address pattern: account, password
    std::u16string logoutUrl;                    // kept for the hosts; nothing requests it
    std::u16string userUrl;                      // kept for the hosts; nothing requests it
    int loginStatus = 1;                         // result of the last sign-in; 0 signed in
};

extern "C" {
// 1 while the configuration's account is signed in, else 0.
QUILLORA_API int Trans_IsLoginOk();
}
