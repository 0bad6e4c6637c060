/*
 * Hashes and checks passwords in libsodium's Argon2id string format, makes random access tokens
 * and their digests, and compares secrets. Hashing and verifying each hold a slot of one
 * process-wide CCheckSlots, so no more of them run at once than the machine has hardware threads,
 * and at least one always can. InitCredentials must succeed before the other functions are used.
 */
#include "service/Credentials.h"

#include <sodium.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace quillora::service {
namespace {

// Argon2id with libsodium's interactive limits (64 MiB, a few passes).
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
constexpr std::size_t kTokenBytes = 32;

// Bounds the password checks that run at the same time.
class CCheckSlots {
public:
    // hardware_concurrency may return 0, so at least one slot is kept.
    CCheckSlots() : m_free(std::max(1u, std::thread::hardware_concurrency())) {}

    void Acquire() {
        std::unique_lock lock(m_mutex);
        // Blocks until a slot is free.
        m_released.wait(lock, [this] { return m_free > 0; });
        --m_free;
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            ++m_free;
        }
        // Notifies after unlocking, so the woken thread does not block again on the mutex.
        m_released.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    unsigned m_free;
};

CCheckSlots& CheckSlots() {
    // A function-local static, so it is created once on first use, even when several threads call
    // at the same time.
    static CCheckSlots slots;
    return slots;
}

// Holds one slot from construction to the end of its scope, and releases it also when a hash
// throws.
class CCheckSlot {
public:
    CCheckSlot() { CheckSlots().Acquire(); }
    ~CCheckSlot() { CheckSlots().Release(); }
    CCheckSlot(const CCheckSlot&) = delete;
    CCheckSlot& operator=(const CCheckSlot&) = delete;
};

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating NUL and so needs 2n+1 bytes; pop_back removes it.
    // Thirty-two bytes become 64 hex characters.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

bool InitCredentials() {
    return sodium_init() >= 0;
}

std::string HashPassword(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    CCheckSlot slot;
    if (crypto_pwhash_str(hash.data(), password.data(), password.size(), kOpsLimit, kMemLimit) !=
        0) {
        throw std::runtime_error("not enough memory to hash a password");
    }
    // Converts the NUL-terminated hash string held in the array.
    return hash.data();
}

bool PasswordMatches(std::string_view password, const std::string& storedHash) {
    CCheckSlot slot;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

void SpendPasswordCheck(std::string_view password) {
    // A hash of fixed, valid form whose password nobody knows; only the time counts.
    static const std::string decoy = HashPassword("decoy password nobody has");
    PasswordMatches(password, decoy);
}

std::string NewAccessToken() {
    std::array<unsigned char, kTokenBytes> bytes{};
    // Thirty-two random bytes give a token of 64 hex characters.
    randombytes_buf(bytes.data(), bytes.size());
    return ToHex(bytes.data(), bytes.size());
}

std::string TokenDigest(std::string_view token) {
    // An unkeyed BLAKE2b hash of crypto_generichash_BYTES, returned as twice as many hex
    // characters.
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    return ToHex(digest.data(), digest.size());
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // Compare digests, so that the time does not depend on where the texts first differ or on
    // their lengths.
    return sodium_memcmp(TokenDigest(a).data(), TokenDigest(b).data(),
                         crypto_generichash_BYTES * 2) == 0;
}

}  // namespace quillora::service
