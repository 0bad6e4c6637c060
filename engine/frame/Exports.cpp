#include "quillora/Exports.h"

#include "common/Guard.h"
#include "engine/services/HttpClient.h"

using quillora::engine::CHttpClient;

extern "C" {

int Trans_Init(void) {
    return quillora::RunGuarded(__func__, CHttpClient::kFailedInit,
                                [&]() -> int { return CHttpClient::GlobalInit(); });
}

void Trans_Destroy(void) {
    quillora::RunGuarded(__func__, [&] { CHttpClient::GlobalCleanup(); });
}

int Trans_SetCallBackFunctionInWord(TransWordCallback) {
    return quillora::RunGuarded(__func__, 0, [&]() -> int { return 1; });
}

}  // extern "C"
