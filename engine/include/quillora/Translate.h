#pragma once

#include <cstddef>
#include <cstdint>

#include "quillora/Export.h"

// One translation setting, shared with the hosts in this exact layout: NUL-terminated UTF-16
// texts in fixed arrays, then four option integers. Copies are plain member-wise copies.
struct QUILLORA_API TransParam {
    char16_t fromCode[10];        // source language code of the catalogue, e.g. zh
    char16_t toCode[10];          // target language code
    char16_t professionCode[10];  // subject-domain code, e.g. common
    char16_t termLibs[512];       // enabled term libraries, "12,7"; empty = none
    char16_t authToken[2048];     // access token for the term-library service; empty = none
    char16_t memLibs[512];        // enabled translation memories, "3:0.80"; empty = none
    std::int32_t options[4];      // filled by the add-in; no translator reads them
};
static_assert(sizeof(TransParam) == 6220);
static_assert(offsetof(TransParam, termLibs) == 60);
static_assert(offsetof(TransParam, authToken) == 1084);
static_assert(offsetof(TransParam, memLibs) == 5180);
static_assert(offsetof(TransParam, options) == 6204);

// A translator handed out by the engine. Strings it returns go back through its FreeResult.
// The operations keep this order: hosts reach them through the virtual table.
class QUILLORA_API ITranslate {
public:
    ITranslate() = default;
    ITranslate(const ITranslate&) = default;
    ITranslate& operator=(const ITranslate&) = default;
    virtual ~ITranslate();

    // Deletes the object itself.
    virtual void Destory();
    // Appends the detected language code to code (a zero-filled buffer of 10 units).
    virtual void DetectLanguage(const char16_t* text, char16_t* code) = 0;
    // Keeps a pointer to the caller's setting for the following translations.
    virtual void SetParam(TransParam* param) = 0;
    // Releases a string this translator returned.
    virtual void FreeResult(char16_t* result) = 0;
    // Simplified (direction 1) or Traditional (2) Chinese; length gets the units with the
    // terminator. A null out returns a new buffer the caller frees with delete[].
    virtual char16_t* ConvertChinese(const char16_t* text, char16_t* out, int direction,
                                     int* length) = 0;
    // SetParam(param), then Translate(text).
    virtual char16_t* TranslateWith(const char16_t* text, TransParam* param) = 0;
    // Kept for the layout of the operations; returns 0.
    virtual int ReservedOperation(int value) = 0;
    // The translation of text, or null; free a result with FreeResult.
    virtual char16_t* Translate(const char16_t* text) = 0;
    // Result code of the last translation attempt.
    virtual int GetErrorCode() = 0;
};

extern "C" {
// A new online translator.
QUILLORA_API ITranslate* Trans_NewTranslate();
// Kind 2: the local Chinese converter; any other kind: an online translator.
QUILLORA_API ITranslate* Trans_CreateTranslate(int kind);
// Destroys a translator; null is ignored.
QUILLORA_API void Trans_DeleteTranslate(ITranslate* translator);
}
