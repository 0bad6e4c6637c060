#pragma once

// The result codes the engine's service calls return. 0 is success; a failed transfer returns the
// HTTP library's own code (libcurl's CURLcode) unchanged; the codes below are the engine's own,
// and any other number is the code the service put in its reply.
namespace quillora::engine {

// The call succeeded.
inline constexpr int kResultOk = 0;
// The engine failed in an unexpected way (out of memory, say) and logged it; the server message
// table's text for -1 is the general one.
inline constexpr int kResultUnexpected = -1;
// The account, corpus or update service answered with something that is not JSON (or, for a
// sign-in, with JSON that is neither a sign-in nor a code).
inline constexpr int kResultNotJson = 1;
// The corpus service did not confirm a new term pair with its id.
inline constexpr int kResultNoPairId = 2;
// A translation reply that is not JSON: this plus the JSON parser's error number (rapidjson's
// ParseErrorCode), so 301 is an empty reply.
inline constexpr int kResultTranslationNotJson = 300;
// The translation service's refusals, named by its reply.
inline constexpr int kResultUnauthorized = 40101;  // "status": "UNAUTHORIZED"
inline constexpr int kResultKeyRefused = 40102;    // a "message" without a translation
inline constexpr int kResultForbidden = 40301;     // "status": "FORBIDDEN"
// The service has no engine for the requested direction; its "message" says so in its words.
inline constexpr int kResultNoEngine = 40003;

}  // namespace quillora::engine
