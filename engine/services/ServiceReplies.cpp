#include "engine/services/ServiceReplies.h"

#include <algorithm>

#include "engine/json/JsonMembers.h"
#include "engine/json/ServiceReply.h"
#include "platform/text/Convert.h"
#include "quillora/ResultCodes.h"

namespace quillora::engine {

int ParseCorpusList(std::string_view reply, std::vector<_Corpora>& list) {
    ServiceDocument document;
    if (ParseServiceReply(reply, document) != 0) {
        return kResultNotJson;
    }
    if (!document.IsArray()) {
        return 0;
    }
    for (const JsonValue& element : document.GetArray()) {
        if (!element.IsObject()) {
            continue;
        }
        _Corpora library;
        ReadInt(element, u"id", library.id, Presence::Optional);
        ReadString(element, u"name", library.name, Presence::Optional);
        ReadString(element, u"description", library.description, Presence::Optional);
        ReadString(element, u"srcLang", library.srcLang, Presence::Optional);
        ReadString(element, u"tgtLang", library.tgtLang, Presence::Optional);
        ReadInt(element, u"field", library.field, Presence::Optional);
        ReadInt(element, u"numItems", library.numItems, Presence::Optional);
        ReadInt(element, u"lasType", library.lasType, Presence::Optional);
        list.push_back(std::move(library));
    }
    return 0;
}

std::vector<_CorporaItem> ParseCorpusItems(std::string_view reply) {
    const std::u16string text = text::Utf8ToUtf16(reply);
    std::vector<std::u16string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t next = std::min(text.find(u'\n', start), text.size());
        // A service on Windows ends its lines with CR LF; the CR belongs to no term.
        std::size_t end = next;
        if (end > start && text[end - 1] == u'\r') {
            --end;
        }
        if (end > start) {
            lines.emplace_back(text.data() + start, end - start);
        }
        start = next + 1;
    }
    std::vector<_CorporaItem> items;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        items.push_back({std::u16string(lines[i]), std::u16string(lines[i + 1])});
    }
    return items;
}

int ParseAddPairReply(std::string_view reply) {
    ServiceDocument document;
    if (ParseServiceReply(reply, document) != 0) {
        return kResultNotJson;
    }
    if (document.IsObject() && FindMember(document, u"id") == nullptr) {
        return kResultNoPairId;
    }
    return 0;
}

int ParseUpdateReply(std::string_view reply, std::u16string& version) {
    ServiceDocument document;
    if (ParseServiceReply(reply, document) != 0) {
        return kResultNotJson;
    }
    if (FindMember(document, u"code") != nullptr) {
        int code = 0;
        ReadInt(document, u"code", code, Presence::Optional);
        return code;
    }
    ReadString(document, u"version", version, Presence::Required);
    return 0;
}

}  // namespace quillora::engine
