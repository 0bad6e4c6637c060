#pragma once

#include <string>
#include <string_view>

#include "quillora/CorporaLib.h"
#include "tests/support/FakeService.h"

namespace quillora::testsupport {

// Writes a product file whose service addresses all point at the fake service (with the
// product's usual paths) and reads it into the configuration singleton.
void UseProductFileFor(const CFakeService& service);
// The same for a service at any base address (scheme, host and port).
void UseProductFileAt(const std::string& baseUrl);

// An address on loopback where nothing listens, followed by path.
std::u16string UnreachableUrl(std::u16string_view path);

// The text of a file of the per-user data folder; empty when it cannot be read.
std::string ReadDataFile(const std::u16string& path);

// A saved corpus choice: library id, kind (1 term library, 0 memory), enabled flag, position and
// match threshold.
_Corpora MakeCorpora(int id, int type, int status, int sort, int matching = 0);

}  // namespace quillora::testsupport
