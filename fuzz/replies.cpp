// Every reply of the online services, as a broken or hostile service may send it: one body fed to
// each reply parser of the engine (sign-in, roles, translation, detection, corpus list, export
// and add pair, update).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ServiceReplies.h"
#include "engine/services/TranslateJson.h"
#include "quillora/Login.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace engine = quillora::engine;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);

    CLogin login;
    login.ParseLoginResult(reply);
    std::vector<TRole> roles;
    login.ParseRoleResult(reply, roles);

    int error = 0;
    engine::ParseTranslateReply(reply, error);
    engine::ParseDetectReply(reply);

    std::vector<_Corpora> libraries;
    engine::ParseCorpusList(reply, libraries);
    engine::ParseCorpusItems(reply);
    engine::ParseAddPairReply(reply);

    std::u16string version;
    engine::ParseUpdateReply(reply, version);
    return 0;
}
