/*
 * Serves the account endpoints of the HTTP service: sign-in, role lookup, profile, sign-out and
 * the product version. Each handler gets the shared ServiceContext through WithContext, checks its
 * input, and either refuses with a status and code or writes a JSON body through CJsonReply.
 * Sign-in and role lookup check a name and password through CheckCredentials, which consults the
 * sign-in throttle in context.signIns before the password store. Profile and sign-out go by the
 * request's token instead.
 */
#include "service/Replies.h"
#include "service/RequestInput.h"
#include "service/Routes.h"

namespace quillora::service {
namespace {

// The only application code Version answers for.
constexpr char kApplicationId[] = "WEB-PLUGIN";

// The account when the name and password are right; refuses the request otherwise. Failures
// count against the name, and a name with too many waits before its password is even looked at.
std::optional<Account> CheckCredentials(ServiceContext& context, const std::string& name,
                                        const std::optional<std::string>& password,
                                        httplib::Response& response) {
    // A missing name arrives as an empty string, so an absent and an empty name get the same 400.
    if (name.empty() || !password || password->empty()) {
        Refuse(response, 400, code::kCredentialsMissing, "User name and password cannot be empty");
        return std::nullopt;
    }
    // Retry-After carries the wait in whole seconds: a wait of 30 s sends Retry-After: 30
    // alongside the 429.
    if (const std::chrono::seconds wait = context.signIns.Wait(name); wait.count() > 0) {
        response.set_header("Retry-After", std::to_string(wait.count()));
        Refuse(response, 429, code::kSignInPaused,
               "Too many failed sign-ins; try again in " + std::to_string(wait.count()) + " s");
        return std::nullopt;
    }
    std::optional<Account> account = context.accounts.CheckPassword(name, *password);
    if (!account) {
        context.signIns.Failed(name);
        // The same answer for an unknown name, so that nobody learns which names exist.
        Refuse(response, 401, code::kPasswordError, "Password error");
        return std::nullopt;
    }
    context.signIns.Succeeded(name);
    return account;
}

void SignIn(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> name = QueryValue(request, "username");
    const std::optional<std::string> password = QueryValue(request, "password");
    const std::optional<std::string> application = QueryValue(request, "appId");
    // The application code is checked first and only for presence, so a request without it is
    // refused before any attempt is counted against the name.
    if (!application || application->empty()) {
        Refuse(response, 400, code::kApplicationMissing, "The application code cannot be empty");
        return;
    }
    const std::optional<Account> account =
        CheckCredentials(context, name.value_or(""), password, response);
    if (!account) {
        return;
    }
    const IssuedToken issued = context.accounts.IssueToken(*account);
    CJsonReply reply;
    reply->StartObject();
    reply.Member("code", 0);
    reply.Member("access_token", issued.token);
    reply.Member("token_type", "bearer");
    // expires_in is sent as the lifetime's count of seconds.
    reply.Member("expires_in", issued.lifetime.count());
    reply.Member("m_strAccount", account->name);
    reply.Member("tid", account->id);
    reply->EndObject();
    reply.Send(response);
}

void WriteRoles(CJsonReply& reply, const std::vector<Role>& roles) {
    reply->StartArray();
    for (const Role& role : roles) {
        reply->StartObject();
        reply.Member("id", role.id);
        reply.Member("name", role.name);
        reply->EndObject();
    }
    reply->EndArray();
}

void Roles(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
    // The name is the one path segment the route's pattern captures; the password comes from the
    // query string.
    const std::optional<Account> account =
        CheckCredentials(context, request.matches[1], QueryValue(request, "password"), response);
    if (!account) {
        return;
    }
    CJsonReply reply;
    WriteRoles(reply, context.accounts.Roles(*account));
    reply.Send(response);
}

void Profile(ServiceContext& context, const httplib::Request& request,
             httplib::Response& response) {
    const std::optional<Account> account = Authenticate(context, request, response);
    if (!account) {
        return;
    }
    CJsonReply reply;
    reply->StartObject();
    reply.Member("code", 0);
    reply.Member("m_strAccount", account->name);
    reply.Member("tid", account->id);
    // Profile nests the same role array that Roles sends, under a roles key.
    reply->Key("roles");
    WriteRoles(reply, context.accounts.Roles(*account));
    reply->EndObject();
    reply.Send(response);
}

void SignOut(ServiceContext& context, const httplib::Request& request,
             httplib::Response& response) {
    // An empty, unknown or expired token each give 401, since RevokeToken reports false for all
    // three.
    if (!context.accounts.RevokeToken(BearerToken(request))) {
        RefuseUnauthorized(response);
        return;
    }
    CJsonReply reply;
    reply->StartObject();
    reply.Member("code", 0);
    reply->EndObject();
    reply.Send(response);
}

void Version(ServiceContext& context, const httplib::Request& request,
             httplib::Response& response) {
    // Any other application segment gets 404 rather than a version.
    if (request.matches[1] != kApplicationId) {
        RefuseNotFound(response);
        return;
    }
    CJsonReply reply;
    reply->StartObject();
    reply.Member("appId", kApplicationId);
    reply.Member("version", context.settings.productVersion);
    reply->EndObject();
    reply.Send(response);
}

}  // namespace

// Patterns with ([^/]+) capture one path segment, which the handlers read as request.matches[1].
void AddAccountRoutes(httplib::Server& server, ServiceContext& context) {
    server.Get("/apis/uaa/v2/login", WithContext(context, SignIn));
    server.Get("/apis/uaa/v1/user/username/([^/]+)", WithContext(context, Roles));
    server.Get("/apis/uaa/v1/users/profiles", WithContext(context, Profile));
    // The product's sign-out address; a token named there stops working at once.
    server.Delete("/lang-api/v1/lang", WithContext(context, SignOut));
    server.Get("/apis/uaa/v1/applications/([^/]+)", WithContext(context, Version));
}

}  // namespace quillora::service
