/*
 * Serves language detection and translation over POST. Both handlers first check the API key;
 * translation then authenticates the account, turns the address and JSON body into a checked
 * TranslationJob through ReadJob, runs it through the shared translation service, and writes each
 * returned part as its own reply entry. When ReadJob or a check returns nothing, the handler
 * returns at once without writing anything further.
 */
#include <charconv>
#include <regex>

#include "service/LanguageDetector.h"
#include "service/Replies.h"
#include "service/RequestInput.h"
#include "service/Routes.h"

namespace quillora::service {
namespace {

// At most this many libraries of each kind in one request.
constexpr std::size_t kMaxLibrariesPerRequest = 64;

// "12,7" into its ids; nothing when it is not such a list or names too many.
std::optional<std::vector<std::int64_t>> ParseTermLibraries(const std::string& text) {
    std::vector<std::int64_t> ids;
    std::size_t begin = 0;
    // An empty list gives no ids; otherwise every comma-separated field must parse, so "12,7"
    // gives 12 and 7, and a 65th id refuses the whole list rather than being cut off.
    while (begin <= text.size() && !text.empty()) {
        // find gives npos after the last comma, so the min lets the last field run to the end.
        const std::size_t end = std::min(text.find(',', begin), text.size());
        const std::optional<std::int64_t> id = PathId(text.substr(begin, end - begin));
        if (!id || ids.size() == kMaxLibrariesPerRequest) {
            return std::nullopt;
        }
        ids.push_back(*id);
        begin = end + 1;
    }
    return ids;
}

// "3:0.80,9:0.00" into memories and their least similarity; 0, no minimum given, becomes
// defaultLeast.
std::optional<std::vector<std::pair<std::int64_t, double>>> ParseMemories(const std::string& text,
                                                                          double defaultLeast) {
    std::vector<std::pair<std::int64_t, double>> memories;
    std::size_t begin = 0;
    while (begin <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find(',', begin), text.size());
        const std::string entry = text.substr(begin, end - begin);
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos || memories.size() == kMaxLibrariesPerRequest) {
            return std::nullopt;
        }
        const std::optional<std::int64_t> id = PathId(entry.substr(0, colon));
        double least = -1;
        const char* first = entry.data() + colon + 1;
        const char* last = entry.data() + entry.size();
        // The number must fill the rest of the entry and lie in [0, 1]: "3:0.80" gives 0.80, while
        // "3:0.8x" or "3:1.5" refuses the list.
        const auto [stop, error] = std::from_chars(first, last, least);
        if (!id || error != std::errc() || stop != last || least < 0 || least > 1) {
            return std::nullopt;
        }
        // With the setting at 0.8, "9:0.00" asks for 0.8.
        memories.emplace_back(*id, least == 0 ? defaultLeast : least);
        begin = end + 1;
    }
    return memories;
}

// Lists the engine's directions for the refusal text, or "none" when it has none.
std::string DirectionList(const CMachineTranslator& engine) {
    std::string list;
    for (const std::string& direction : engine.Directions()) {
        list += (list.empty() ? "" : ", ") + direction;
    }
    return list.empty() ? "none" : list;
}

void Detect(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    if (!HasAcceptedApiKey(request, context.settings)) {
        RefuseApiKey(response);
        return;
    }
    rapidjson::Document body;
    if (!ParseJsonBody(request, response, body)) {
        return;
    }
    const std::optional<std::string> text = StringMember(body, "text");
    if (!text) {
        RefuseBadInput(response, "The request has no text");
        return;
    }
    CJsonReply reply;
    reply->StartObject();
    // The reply is {"predicted": ...} holding whatever DetectLanguage returns for the text.
    reply.Member("predicted", DetectLanguage(*text));
    reply->EndObject();
    reply.Send(response);
}

// The checked job of a translation request; refuses the request when something is wrong.
std::optional<TranslationJob> ReadJob(ServiceContext& context, const Account& account,
                                      const httplib::Request& request,
                                      httplib::Response& response) {
    static const std::regex kDomain("[A-Za-z0-9_]{1,32}");
    static const std::regex kPair("([a-z]{2,3})-([a-z]{2,3})");
    std::smatch pair;
    // The two captures come from the translate route's pattern: the segment before the direction,
    // then the direction, such as "en-es".
    const std::string domain = request.matches[1];
    const std::string direction = request.matches[2];
    if (!std::regex_match(domain, kDomain) || !std::regex_match(direction, pair, kPair)) {
        RefuseBadInput(response, "The address names no domain and language pair");
        return std::nullopt;
    }
    rapidjson::Document body;
    if (!ParseJsonBody(request, response, body)) {
        return std::nullopt;
    }
    TranslationJob job;
    job.direction = direction;
    const std::optional<std::string> text = StringMember(body, "text");
    // The body must repeat the address's languages with an "n" in front: the address en-es needs
    // srcl "nen" and tgtl "nes".
    if (!text || StringMember(body, "srcl") != "n" + pair[1].str() ||
        StringMember(body, "tgtl") != "n" + pair[2].str()) {
        RefuseBadInput(response, "The request needs a text and the address's languages");
        return std::nullopt;
    }
    job.text = *text;
    const auto terms = ParseTermLibraries(StringMember(body, "tmx_glossary_libs").value_or(""));
    // A minimum of 0 in the memory list takes the configured memoryMatch.
    const auto memories = ParseMemories(StringMember(body, "tmx_mem_libs").value_or(""),
                                        context.settings.memoryMatch);
    if (!terms || !memories) {
        RefuseBadInput(response, "The term libraries or memories are not a list of ids");
        return std::nullopt;
    }
    // The libraries' own token, when sent, must be the same account's.
    if (const std::optional<std::string> glossaryAuth = StringMember(body, "tmx_glossary_auth")) {
        // Only a value beginning with lower-case "bearer " has its token looked up, and its owner
        // must be the account this request authenticated as.
        const std::optional<Account> owner = context.accounts.FindByToken(
            glossaryAuth->starts_with("bearer ") ? glossaryAuth->substr(7) : "");
        if (!owner || owner->id != account.id) {
            RefuseUnauthorized(response);
            return std::nullopt;
        }
    }
    job.termLibraries = *terms;
    job.memories = *memories;
    // The engine is asked last, so a malformed request is refused for its input before an unknown
    // direction is reported.
    if (!context.engine.Has(direction)) {
        Refuse(response, 422, code::kNoEngine,
               "No engine translates " + pair[1].str() + " to " + pair[2].str() +
                   " on this service; it translates " + DirectionList(context.engine),
               "UNSUPPORTED_DIRECTION");
        return std::nullopt;
    }
    return job;
}

void Translate(ServiceContext& context, const httplib::Request& request,
               httplib::Response& response) {
    // The API key is checked before the account, so a wrong key is refused whatever the token.
    if (!HasAcceptedApiKey(request, context.settings)) {
        RefuseApiKey(response);
        return;
    }
    const std::optional<Account> account = Authenticate(context, request, response);
    if (!account) {
        return;
    }
    const std::optional<TranslationJob> job = ReadJob(context, *account, request, response);
    if (!job) {
        return;
    }
    const std::optional<std::vector<std::string>> parts =
        context.translation.Translate(account->id, *job);
    if (!parts) {
        // An engine failure refuses with 503 and returns no partial translation.
        Refuse(response, 503, code::kServerError, "The translation engine failed", "ENGINE_FAILED");
        return;
    }
    // Each part becomes {"translated":[{"text":part}],"ret_code":0} in the "translation" array, in
    // order; the parts, joined, are the translation.
    CJsonReply reply;
    reply->StartObject();
    reply->Key("translation");
    reply->StartArray();
    for (const std::string& part : *parts) {
        reply->StartObject();
        reply->Key("translated");
        reply->StartArray();
        reply->StartObject();
        reply.Member("text", part);
        reply->EndObject();
        reply->EndArray();
        reply.Member("ret_code", 0);
        reply->EndObject();
    }
    reply->EndArray();
    reply->EndObject();
    reply.Send(response);
}

}  // namespace

void AddTranslationRoutes(httplib::Server& server, ServiceContext& context) {
    server.Post("/lang-api/v1/lang", WithContext(context, Detect));
    // The two captured segments are what ReadJob reads as matches[1] and matches[2].
    server.Post("/mt-api/v1/([^/]+)/([^/]+)/translate", WithContext(context, Translate));
}

}  // namespace quillora::service
