#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace quillora::testsupport {

// A fresh temporary folder made the per-user local application-data folder (LOCALAPPDATA) for
// as long as the object lives, so tests never touch the real user's files.
class CTempDataFolder {
public:
    CTempDataFolder();
    ~CTempDataFolder();
    CTempDataFolder(const CTempDataFolder&) = delete;
    CTempDataFolder& operator=(const CTempDataFolder&) = delete;

    // The folder LOCALAPPDATA points at.
    const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    CTempFolder m_folder;
    std::optional<std::string> m_previous;
};

}  // namespace quillora::testsupport
