#include "quillora/Update.h"

#include "common/Guard.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ServiceReplies.h"
#include "quillora/Config.h"
#include "quillora/FixedText.h"
#include "quillora/ResultCodes.h"

using quillora::engine::CHttpClient;
using quillora::engine::CopyToFixed;
using quillora::engine::kServiceUserAgent;

namespace {

// The check's own buffer: 63 units of version and the terminator.
constexpr std::size_t kVersionUnits = 64;

}  // namespace

CUpdate::CUpdate() = default;
CUpdate::CUpdate(const CUpdate& other) = default;
CUpdate& CUpdate::operator=(const CUpdate& other) = default;
CUpdate::~CUpdate() = default;

void CUpdate::SetApiUpdate(const char16_t* url) {
    updateUrl = url != nullptr ? url : u"";
}

int CUpdate::GetRemoteVersion(char16_t* buffer, std::size_t capacity) {
    return quillora::RunGuarded("CUpdate::GetRemoteVersion", quillora::engine::kResultUnexpected,
                                [&]() -> int {
                                    CHttpClient client;
                                    client.SetUserAgent(kServiceUserAgent);
                                    int result = client.Request(updateUrl);
                                    if (result != 0) {
                                        return result;
                                    }
                                    std::u16string version;
                                    result = ParseResult(client.Response(), version);
                                    if (result == 0 && buffer != nullptr) {
                                        CopyToFixed(version, buffer, capacity);
                                    }
                                    return result;
                                });
}

int CUpdate::ParseResult(std::string_view reply, std::u16string& version) {
    return quillora::engine::ParseUpdateReply(reply, version);
}

int CUpdate::NeedUpdate() {
    return quillora::RunGuarded("CUpdate::NeedUpdate", 0, [&]() -> int {
        char16_t remote[kVersionUnits] = {};
        if (GetRemoteVersion(remote, kVersionUnits) != 0) {
            return 0;
        }
        const CProduct* product = CConfig::GetConfig()->GetProduct();
        return product->productVersion != remote && product->type != 0 ? 1 : 0;
    });
}
