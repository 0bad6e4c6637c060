#pragma once

#include <string>

#include "wordhost/OfficeHost.h"

namespace quillora::wordcli {

// The password for `account`: QUILLORA_PASSWORD when set, else one line of standard input
// (asked for without echo on a terminal). Throws CStepError when there is none.
std::u16string ReadPassword(const std::string& account);

// Signs `account` in as a user would: the ribbon's login button, the engine's login dialog
// filled and confirmed. Someone already signed in is signed out first through the user-info
// dialog the button then shows. Throws CStepError when the dialog did not accept the sign-in.
void SignIn(wordhost::COfficeHost& host, const std::string& account,
            const std::u16string& password);

}  // namespace quillora::wordcli
