#include "quillora/Exports.h"

#include "engine/services/HttpClient.h"

extern "C" {

int Trans_Init(void) {
    return CHttpClient::GlobalInit();
}

void Trans_Destroy(void) {
    CHttpClient::GlobalCleanup();
}

int Trans_SetCallBackFunctionInWord(TransWordCallback) {
    return 1;
}

}  // extern "C"
