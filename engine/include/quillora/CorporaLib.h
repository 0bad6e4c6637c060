#pragma once

#include <string>
#include <string_view>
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
    // Units of the buffers GetTermLibStr and GetMemLibStr fill, the terminator included.
    static constexpr std::size_t kLibStrUnits = 512;
    // Values of _Corpora's lasType and status, and a filter's "any" for FindList.
    static constexpr int kTermLibrary = 1;
    static constexpr int kMemory = 0;
    static constexpr int kEnabled = 1;
    static constexpr int kAnyValue = -1;

    // Sets the list, add-pair and export addresses and the access token at once.
    void InitConfig(const std::u16string& las, const std::u16string& lasAdd,
                    const std::u16string& exportLas, const std::u16string& token);
    void SetApiLas(const std::u16string& url) { lasUrl = url; }
    void SetApiLasAdd(const std::u16string& url) { lasAddUrl = url; }
    void SetApiExportLas(const std::u16string& url) { exportLasUrl = url; }
    void SetAuToken(const std::u16string& token) { authToken = token; }
    // 1 after the first successful listing.
    int IsListInited() const { return listInited; }

    // Lists the libraries (again, unless force is 0 and they were listed) and merges the
    // local choices in; a failed listing changes nothing.
    void InitList(int force);
    // Downloads the list into remoteList; 0, a transfer code, or 1 for a reply that is not JSON.
    int FetchAllList();
    // Lists again, then downloads the entries of every enabled library under 500 entries.
    void FetchAllItems();
    // Downloads the entries of a library of remoteList; a failure changes nothing.
    void FetchItems(_Corpora* library);
    // Adds a term pair to a library: 0 done, a transfer code, 1 a reply that is not JSON,
    // 2 a reply without the new pair's id.
    int AddCorporaData(int id, const std::u16string& source, const std::u16string& target);
    // Stable-sorts both lists by ascending sort key.
    void Resort();
    // Keeps the library's local choices (sort, status, matching) in localList.
    void UpdateLoal(const _Corpora& library);
    // Appends the libraries of remoteList of the filter's type that meet its set criteria (a
    // name part, languages, field and status other than -1); returns how many matched.
    int FindList(std::vector<_Corpora*>& out, const _Corpora& filter);
    // The enabled term libraries, "12,7", into a buffer of kLibStrUnits.
    void GetTermLibStr(char16_t* buffer) const;
    // The enabled translation memories with their minimum match, "3:0.80,9:0.00", into a
    // buffer of kLibStrUnits.
    void GetMemLibStr(char16_t* buffer) const;

    std::vector<_Corpora> remoteList;  // the last listing from the service
    std::vector<_Corpora> localList;   // the local choices: id, type, status, sort, matching
    std::u16string lasUrl;
    std::u16string lasAddUrl;
    std::u16string exportLasUrl;
    std::u16string authToken;
    int listInited = 0;

private:
    int ParseResult(std::string_view reply);
    void ParseItems(std::string_view reply, _Corpora& library);
    std::string ToAddJson(const std::u16string& source, const std::u16string& target) const;
    int ParseAddResult(std::string_view reply);
};

extern "C" {
// Lists the corpora again and downloads the entries of the small enabled ones. Always 1.
QUILLORA_API int Trans_FetchAllItems();
}
