#pragma once

#include "quillora/Export.h"

// The flat interface of the engine, exported under plain names.
extern "C" {

// A function the add-in offers for calls back into Word.
typedef void (*TransWordCallback)(void);

// Sets up the HTTP library's global state (counted); 0 or the HTTP library's error code.
QUILLORA_API int Trans_Init(void);
// Releases one Trans_Init; the last one tears the HTTP library's global state down.
QUILLORA_API void Trans_Destroy(void);
// Accepts the add-in's callback for compatibility; it is neither kept nor called. Always 1.
QUILLORA_API int Trans_SetCallBackFunctionInWord(TransWordCallback callback);

}  // extern "C"
