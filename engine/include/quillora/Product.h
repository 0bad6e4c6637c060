#pragma once

#include <string>

#include "quillora/Export.h"

// The product record of product.json: name and version data and the addresses of the online
// services, which the hosts hand to the service clients.
class QUILLORA_API CProduct {
public:
    // The plain API key; deciphered from encryKey first when that is not empty.
    std::u16string& GetApiKey();
    // The same key as a copy, leaving the record untouched: what callers on several threads use.
    std::u16string DecipheredApiKey() const;
    // Sets the plain API key and, when it is not empty, encryKey to its enciphered form.
    void SetApiKey(const std::u16string& key);

    std::u16string name;
    std::u16string appId = u"WEB-PLUGIN";
    std::u16string productVersion;
    std::u16string fileVersion;
    int type = 0;  // non-zero lets the update check offer an update
    std::u16string releaseTime;
    std::u16string homePage;
    std::u16string fileUrl;
    std::u16string copyright;
    std::u16string updateTime;
    std::u16string encryKey;  // the API key, enciphered
    std::u16string apiKey;    // the API key in plain text; never written to the file
    std::u16string lanDetect;
    std::u16string lanTranslate;
    std::u16string init;
    std::u16string login;
    std::u16string logout;
    std::u16string user;
    std::u16string update;
    std::u16string las;
    std::u16string lasAdd;
    std::u16string exportLas;
};
