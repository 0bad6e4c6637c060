#pragma once

#include <string>

#include "platform/text/OleDateTime.h"
#include "quillora/Export.h"

// The user's account on the online service. The fields below persist in the "login" object of
// config.json; the password is stored only in its enciphered form.
class QUILLORA_API CLogin {
public:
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
};
