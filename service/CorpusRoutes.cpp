/*
 * HTTP handlers that list, create, export and add pairs to the libraries of the signed-in account.
 * Every handler authenticates first and returns at once when Authenticate has already written a
 * refusal. Handlers that name a library in the path go through FindOwnLibrary. The handlers bound
 * names, language codes, types and pair texts, while the limit on pairs per library is kept by
 * CCorpora::AddPair. AddCorpusRoutes binds the handlers to the server together with the shared
 * context.
 */
#include <regex>

#include "service/Replies.h"
#include "service/RequestInput.h"
#include "service/Routes.h"

namespace quillora::service {
namespace {

// Checked in Create by counting every library of the account, of both types.
constexpr std::size_t kMaxLibrariesPerAccount = 1000;
constexpr std::size_t kMaxNameBytes = 256;
// Counted in bytes of UTF-8, not in characters.
constexpr std::size_t kMaxPairTextBytes = 4000;

// Replies with a JSON array of one object per library, in id order; numItems is the library's pair
// count.
void List(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::optional<Account> account = Authenticate(context, request, response);
    if (!account) {
        return;
    }
    CJsonReply reply;
    reply->StartArray();
    for (const Library& library : context.corpora.List(account->id)) {
        reply->StartObject();
        reply.Member("id", library.id);
        reply.Member("name", library.name);
        reply.Member("description", library.description);
        reply.Member("srcLang", library.srcLang);
        reply.Member("tgtLang", library.tgtLang);
        reply.Member("field", library.field);
        reply.Member("numItems", library.numItems);
        reply.Member("lasType", library.lasType);
        reply->EndObject();
    }
    reply->EndArray();
    reply.Send(response);
}

std::int64_t IntMember(const rapidjson::Value& object, const char* name, std::int64_t fallback) {
    const auto member = object.FindMember(name);
    // Uses the fallback when the member is missing or is not an integer, so "lasType": "1" sent as
    // a string gives -1 and is refused.
    return member != object.MemberEnd() && member->value.IsInt64() ? member->value.GetInt64()
                                                                   : fallback;
}

void Create(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::optional<Account> account = Authenticate(context, request, response);
    if (!account) {
        return;
    }
    rapidjson::Document body;
    if (!ParseJsonBody(request, response, body)) {
        return;
    }
    // The match must cover the whole string: "en" and "deu" pass, while "EN" or "en-US" fail.
    // Being static, the pattern is compiled only once.
    static const std::regex kLanguage("[a-z]{2,3}");
    Library library;
    library.name = StringMember(body, "name").value_or("");
    library.description = StringMember(body, "description").value_or("");
    library.srcLang = StringMember(body, "srcLang").value_or("");
    library.tgtLang = StringMember(body, "tgtLang").value_or("");
    library.field = IntMember(body, "field", 0);
    // The default of -1 makes a missing type fail the check below, while a missing field simply
    // becomes 0.
    library.lasType = IntMember(body, "lasType", -1);
    if (library.name.empty() || library.name.size() > kMaxNameBytes ||
        library.description.size() > kMaxNameBytes ||
        !std::regex_match(library.srcLang, kLanguage) ||
        !std::regex_match(library.tgtLang, kLanguage) ||
        (library.lasType != kTermLibraryType && library.lasType != kMemoryType)) {
        RefuseBadInput(response, "A library needs a name, two language codes and a type (0 or 1)");
        return;
    }
    if (context.corpora.List(account->id).size() >= kMaxLibrariesPerAccount) {
        RefuseBadInput(response, "The account has as many libraries as it may have");
        return;
    }
    CJsonReply reply;
    reply->StartObject();
    reply.Member("id", context.corpora.Create(account->id, library));
    reply->EndObject();
    reply.Send(response);
}

// A library of the signed-in account, named by the request's path.
struct OwnLibrary {
    std::int64_t account;
    std::int64_t id;
};

// The library the request names when it belongs to the caller; otherwise the refusal is in
// response (the sign-in's, or not found: another account's library is not told apart from none).
std::optional<OwnLibrary> FindOwnLibrary(ServiceContext& context, const httplib::Request& request,
                                         httplib::Response& response) {
    const std::optional<Account> account = Authenticate(context, request, response);
    if (!account) {
        return std::nullopt;
    }
    // matches[1] is the path segment captured by the route pattern. A segment that gives no id is
    // answered as not found, just like another account's library.
    const std::optional<std::int64_t> id = PathId(request.matches[1]);
    if (!id || !context.corpora.Find(account->id, *id)) {
        RefuseNotFound(response);
        return std::nullopt;
    }
    return OwnLibrary{account->id, *id};
}

void Export(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::optional<OwnLibrary> library = FindOwnLibrary(context, request, response);
    if (!library) {
        return;
    }
    std::string text;
    for (const Pair& pair : context.corpora.Pairs(library->account, library->id)) {
        // Writes each pair as a source line followed by a target line, so pairs (a, b) and (c, d)
        // export as "a\nb\nc\nd\n". This is why pair texts may not contain line breaks.
        text += pair.source + "\n" + pair.target + "\n";
    }
    response.set_content(text, "text/plain; charset=utf-8");
}

// A pair text the export can carry: one non-blank line of bounded length.
bool IsPairText(const std::optional<std::string>& text) {
    // Refuses text that is absent, empty, longer than 4000 bytes, containing CR, LF or NUL, or
    // made only of spaces and tabs; " x " passes.
    return text && !text->empty() && text->size() <= kMaxPairTextBytes &&
           text->find_first_of("\r\n", 0) == std::string::npos &&
           text->find('\0') == std::string::npos &&
           text->find_first_not_of(" \t") != std::string::npos;
}

void AddPair(ServiceContext& context, const httplib::Request& request,
             httplib::Response& response) {
    const std::optional<OwnLibrary> library = FindOwnLibrary(context, request, response);
    if (!library) {
        return;
    }
    rapidjson::Document body;
    if (!ParseJsonBody(request, response, body)) {
        return;
    }
    const std::optional<std::string> source = StringMember(body, "src");
    const std::optional<std::string> target = StringMember(body, "tgt");
    if (!IsPairText(source) || !IsPairText(target)) {
        RefuseBadInput(response, "A pair is two texts of one line each");
        return;
    }
    const std::optional<std::int64_t> pair =
        context.corpora.AddPair(library->account, library->id, Pair{*source, *target});
    // FindOwnLibrary has already found the library, so an empty result here is reported as a full
    // library.
    if (!pair) {
        RefuseBadInput(response, "The library is full");
        return;
    }
    CJsonReply reply;
    reply->StartObject();
    reply.Member("id", *pair);
    reply->EndObject();
    reply.Send(response);
}

}  // namespace

// Each library route captures the id as one path segment, which FindOwnLibrary reads as
// matches[1].
void AddCorpusRoutes(httplib::Server& server, ServiceContext& context) {
    server.Get("/v1/usrs/t/las", WithContext(context, List));
    server.Post("/v1/usrs/t/las", WithContext(context, Create));
    server.Get(R"(/v1/las/([^/]+)/exports/txt)", WithContext(context, Export));
    server.Post(R"(/v1/las/([^/]+)/pairs)", WithContext(context, AddPair));
}

}  // namespace quillora::service
