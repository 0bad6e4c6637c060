#include "quillora/Exports.h"

#include <curl/curl.h>

extern "C" {

int Trans_Init(void) {
    return static_cast<int>(curl_global_init(CURL_GLOBAL_ALL));
}

void Trans_Destroy(void) {
    curl_global_cleanup();
}

int Trans_SetCallBackFunctionInWord(TransWordCallback) {
    return 1;
}

}  // extern "C"
