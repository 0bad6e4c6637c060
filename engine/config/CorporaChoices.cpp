// The corpus choices that config.json keeps and the texts built from them; listing and
// downloading are the services' part (services/CorporaLib.cpp).
#include <algorithm>

#include "platform/text/Format.h"
#include "quillora/CorporaLib.h"
#include "quillora/FixedText.h"

using quillora::engine::CopyToFixed;

namespace {

// Joins the entries of the enabled libraries of one type, leaving out any entry that would
// no longer fit the buffer whole.
template <typename Describe>
void JoinEnabled(const std::vector<_Corpora>& list, int type, Describe describe, char16_t* buffer) {
    std::u16string joined;
    for (const _Corpora& library : list) {
        if (library.status != CCorporaLib::kEnabled || library.lasType != type) {
            continue;
        }
        std::u16string entry = (joined.empty() ? u"" : u",") + describe(library);
        if (joined.size() + entry.size() < CCorporaLib::kLibStrUnits) {
            joined += entry;
        }
    }
    CopyToFixed(joined, buffer, CCorporaLib::kLibStrUnits);
}

}  // namespace

void CCorporaLib::InitConfig(const std::u16string& las, const std::u16string& lasAdd,
                             const std::u16string& exportLas, const std::u16string& token) {
    lasUrl = las;
    lasAddUrl = lasAdd;
    exportLasUrl = exportLas;
    authToken = token;
}

void CCorporaLib::Resort() {
    const auto bySort = [](const _Corpora& a, const _Corpora& b) { return a.sort < b.sort; };
    std::stable_sort(remoteList.begin(), remoteList.end(), bySort);
    std::stable_sort(localList.begin(), localList.end(), bySort);
}

void CCorporaLib::UpdateLoal(const _Corpora& library) {
    auto local = std::find(localList.begin(), localList.end(), library);
    if (local == localList.end()) {
        localList.push_back(library);
        return;
    }
    local->sort = library.sort;
    local->status = library.status;
    local->matching = library.matching;
}

int CCorporaLib::FindList(std::vector<_Corpora*>& out, const _Corpora& filter) {
    int matches = 0;
    for (_Corpora& library : remoteList) {
        if (library.lasType != filter.lasType ||
            (!filter.name.empty() && library.name.find(filter.name) == std::u16string::npos) ||
            (!filter.srcLang.empty() && library.srcLang != filter.srcLang) ||
            (!filter.tgtLang.empty() && library.tgtLang != filter.tgtLang) ||
            (filter.field != kAnyValue && library.field != filter.field) ||
            (filter.status != kAnyValue && library.status != filter.status)) {
            continue;
        }
        out.push_back(&library);
        ++matches;
    }
    return matches;
}

void CCorporaLib::GetTermLibStr(char16_t* buffer) const {
    JoinEnabled(
        remoteList, kTermLibrary,
        [](const _Corpora& library) { return quillora::text::Format(u"%d", library.id); }, buffer);
}

void CCorporaLib::GetMemLibStr(char16_t* buffer) const {
    JoinEnabled(
        remoteList, kMemory,
        [](const _Corpora& library) {
            return quillora::text::Format(u"%d:%.2f", library.id, library.matching / 100.0);
        },
        buffer);
}
