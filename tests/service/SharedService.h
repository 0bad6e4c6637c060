#pragma once

#include <string>

#include "tests/service/ServiceProcess.h"

namespace quillora::testsupport {

// One service for the tests that need no settings of their own, started on first use with a
// 64 KiB body limit; the engine's product file points at it. Every test signs in with an
// account of its own (made here on first use) so that their libraries never meet.
CServiceProcess& SharedService();
// Makes the account on the shared service if it is not there yet.
void EnsureAccount(const std::string& name);
// The password of every test account.
inline constexpr char16_t kPassword[] = u"correct horse 1";
inline constexpr char kPasswordUtf8[] = "correct horse 1";
// The key the translator falls back to and the one the built-in product file enciphers; the
// service accepts both by default.
inline constexpr char16_t kBuiltInApiKey[] = u"5ac3e9b07f214d68a1c0b7e26d94f3a8";
inline constexpr char16_t kProductDefaultApiKey[] = u"3f9c2b7e4a1d4e8b9c6f0a2d5e7b1c4a";

}  // namespace quillora::testsupport
