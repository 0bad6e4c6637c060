#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quillora/Export.h"

// Asks the account service for the current version of the add-in and tells whether it differs
// from the installed one.
class QUILLORA_API CUpdate {
public:
    CUpdate();
    CUpdate(const CUpdate& other);
    CUpdate& operator=(const CUpdate& other);
    ~CUpdate();

    // Sets the version address; null means none.
    void SetApiUpdate(const char16_t* url);
    // Fetches the current version into buffer (cut to capacity - 1 units); 0 on success, else a
    // transfer code, 1 for a reply that is not JSON, or the reply's "code".
    int GetRemoteVersion(char16_t* buffer, std::size_t capacity);
    // 1 when the service names another version than the installed one and the product offers
    // updates at all; 0 otherwise, also after any failure.
    int NeedUpdate();

    std::u16string updateUrl;

private:
    int ParseResult(std::string_view reply, std::u16string& version);
};
