#pragma once

#include <string>
#include <string_view>

namespace quillora::service {

// Starts libsodium; false when the library cannot run on this machine.
bool InitCredentials();

// A salted, deliberately slow hash of a password (Argon2id), in libsodium's text form.
std::string HashPassword(std::string_view password);
// True when the password matches the stored hash. At most as many checks as there are cores
// run at once, so a burst of sign-ins cannot take the machine's memory.
bool PasswordMatches(std::string_view password, const std::string& storedHash);
// Spends the time of one check, so an unknown name answers no faster than a wrong password.
void SpendPasswordCheck(std::string_view password);

// A new random access token (256 bits, hexadecimal).
std::string NewAccessToken();
// The form a token is stored in: its BLAKE2b digest (unkeyed), hexadecimal.
std::string TokenDigest(std::string_view token);

// Compares two secrets in constant time.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace quillora::service
