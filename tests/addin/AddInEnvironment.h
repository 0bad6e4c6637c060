#pragma once

#include <filesystem>
#include <string>

#include "tests/support/FakeService.h"

namespace quillora::addintest {

// Every test program of the add-in runs in one throw-away data folder and registry, with the
// online services played by a fake on loopback, windows kept in memory, a small catalogue and
// the add-in registered as an installation would leave it.
testsupport::CFakeService& Service();
const std::filesystem::path& DataFolder();
const std::filesystem::path& RegistryFile();

// Where the fake service answers language detection.
inline constexpr char kDetectPath[] = "/lang-api/v1/lang";

// Registers the add-in server built with the tests into the test registry; asserts success.
void RegisterAddIn();

// Signs the engine's account in, as a successful sign-in leaves it.
void SignIn(const std::u16string& name);

}  // namespace quillora::addintest
