#pragma once

#include <string>

namespace quillora::safetytest {

// Where the registry-lock test's writers put their keys, below HKEY_CURRENT_USER.
inline constexpr char16_t kRaceParent[] = u"Software\\Quillora\\Race";

// The key writer `prefix` adds as its n-th change.
inline std::u16string RaceKey(const std::u16string& prefix, int n) {
    const std::string number = std::to_string(n);
    return std::u16string(kRaceParent) + u"\\" + prefix +
           std::u16string(number.begin(), number.end());
}

}  // namespace quillora::safetytest
