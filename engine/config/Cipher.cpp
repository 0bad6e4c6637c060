#include "quillora/Cipher.h"

#include <optional>
#include <span>
#include <vector>

#include "platform/text/Convert.h"

namespace quillora::engine {
namespace {

// The built-in key. It only keeps the stored password and API key from being read at a glance;
// a deployment that needs more sets its own key with SetCipherKey at start.
constexpr CipherKey kDefaultCipherKey = {0x7A3F91C4u, 0x2E85D06Bu, 0xC41B7F38u, 0x9D62E5A1u};
constexpr std::uint32_t kDelta = 0x9E3779B9u;

CipherKey g_cipherKey = kDefaultCipherKey;

std::uint32_t Mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::size_t p,
                  std::uint32_t e, const CipherKey& key) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

std::uint32_t Rounds(std::size_t n) {
    return static_cast<std::uint32_t>(6 + 52 / n);
}

// XXTEA (Corrected Block TEA) over at least two words.
void Encipher(std::span<std::uint32_t> v, const CipherKey& key) {
    const std::size_t n = v.size();
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    for (std::uint32_t rounds = Rounds(n); rounds > 0; --rounds) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            const std::uint32_t y = v[p + 1];
            z = v[p] += Mix(y, z, sum, p, e, key);
        }
        const std::uint32_t y = v[0];
        z = v[n - 1] += Mix(y, z, sum, p, e, key);
    }
}

void Decipher(std::span<std::uint32_t> v, const CipherKey& key) {
    const std::size_t n = v.size();
    std::uint32_t sum = Rounds(n) * kDelta;
    std::uint32_t y = v[0];
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            const std::uint32_t z = v[p - 1];
            y = v[p] -= Mix(y, z, sum, p, e, key);
        }
        const std::uint32_t z = v[n - 1];
        y = v[0] -= Mix(y, z, sum, p, e, key);
        sum -= kDelta;
    }
}

std::optional<unsigned> HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return std::nullopt;
}

}  // namespace

CipherKey GetCipherKey() {
    return g_cipherKey;
}

void SetCipherKey(const CipherKey& key) {
    g_cipherKey = key;
}

bool EncryptToHex(std::u16string_view plain, std::u16string& hex) {
    hex.clear();
    std::string bytes = text::WideToMultiByte(plain, text::kCpAcp);
    bytes.push_back('\0');
    if (bytes.size() < 5) {
        return false;
    }
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
                        << (8 * (i % 4));
    }
    Encipher(words, g_cipherKey);
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    hex.reserve(words.size() * 8);
    for (std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            const unsigned byte = (word >> shift) & 0xFF;
            hex.push_back(kDigits[byte >> 4]);
            hex.push_back(kDigits[byte & 0xF]);
        }
    }
    return true;
}

bool DecryptFromHex(std::u16string_view hex, std::u16string& plain) {
    plain.clear();
    if (hex.size() < 16 || hex.size() % 8 != 0) {
        return false;
    }
    std::vector<std::uint32_t> words(hex.size() / 8, 0);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto high = HexDigit(hex[i]);
        const auto low = HexDigit(hex[i + 1]);
        if (!high || !low) {
            return false;
        }
        const std::size_t byteIndex = i / 2;
        words[byteIndex / 4] |= static_cast<std::uint32_t>(*high << 4 | *low)
                                << (8 * (byteIndex % 4));
    }
    Decipher(words, g_cipherKey);
    std::string bytes;
    for (std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((word >> shift) & 0xFF));
        }
    }
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    plain = text::MultiByteToWide(bytes, text::kCpAcp);
    return true;
}

}  // namespace quillora::engine
