#pragma once

#include <optional>
#include <string>

#include "quillora/Login.h"
#include "tests/support/ServiceFixture.h"

namespace quillora::testsupport {

// Signs the session in with the engine's account client; the result code (0 = signed in).
int SignIn(CLogin& login, const std::u16string& name, const std::u16string& password);

// What the engine's online translator gives for one text.
struct TranslatorAnswer {
    std::optional<std::u16string> text;  // nothing for a null result
    int errorCode = 0;
};

// Translates with a translator of the engine, as the add-in does, carrying the token and the
// library strings in its setting record.
TranslatorAnswer TranslateWithEngine(const std::u16string& text, const std::u16string& from,
                                     const std::u16string& to, const std::u16string& token,
                                     const std::u16string& termLibs = {},
                                     const std::u16string& memLibs = {});

}  // namespace quillora::testsupport
