#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillora/Export.h"

namespace quillora::engine {

// The 128-bit key of the text cipher that protects the stored password and the product file's
// API key, as four 32-bit words.
using CipherKey = std::array<std::uint32_t, 4>;

// The key in force; a built-in default until a host sets another one.
QUILLORA_API CipherKey GetCipherKey();
// Replaces the key for the rest of the process (texts enciphered under the old key no longer
// decipher).
QUILLORA_API void SetCipherKey(const CipherKey& key);

// Enciphers the text's ANSI bytes plus a terminating zero (at least 5 bytes, else it fails) with
// XXTEA and writes them as upper-case hexadecimal; hex is empty after a failure.
QUILLORA_API bool EncryptToHex(std::u16string_view plain, std::u16string& hex);
// Reverses EncryptToHex; fails (plain empty) for fewer than 16 digits, a digit count that is not
// a whole number of words, or a character that is not a hexadecimal digit.
QUILLORA_API bool DecryptFromHex(std::u16string_view hex, std::u16string& plain);

}  // namespace quillora::engine
