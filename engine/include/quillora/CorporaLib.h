#pragma once

#include <string>
#include <vector>

#include "quillora/Export.h"

// One entry of a term library or translation memory.
struct QUILLORA_API _CorporaItem {
    std::u16string source;
    std::u16string target;
};

// One term library or translation memory on the service, with the user's local choices.
struct QUILLORA_API _Corpora {
    // Libraries are the same library when their ids are equal.
    bool operator==(const _Corpora& other) const { return id == other.id; }

    int id = 0;
    std::u16string name;
    int lasType = 0;  // 1 term library, 0 translation memory
    std::u16string srcLang;
    std::u16string tgtLang;
    int field = 0;     // subject-domain number
    int sort = 99;     // ordering key, ascending; 99 for a library not yet placed
    int matching = 0;  // minimum match of a translation memory, in percent
    std::u16string description;
    int status = 0;  // 1 enabled
    int numItems = 0;
    std::vector<_CorporaItem> items;
};

// The user's corpora: the service's list merged with the local choices kept in config.json.
class QUILLORA_API CCorporaLib {
public:
    // Stable-sorts both lists by ascending sort key.
    void Resort();

    std::vector<_Corpora> remoteList;  // the last listing from the service
    std::vector<_Corpora> localList;   // the local choices: id, type, status, sort, matching
    std::u16string lasUrl;
    std::u16string lasAddUrl;
    std::u16string exportLasUrl;
    std::u16string authToken;
    int listInited = 0;
};
