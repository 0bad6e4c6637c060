#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillora::safetytest {

// One kind of file the product saves whole, saved through the product's own code: the engine's
// configuration, the registry store or a .docx through the document model. Each save writes one
// of two versions, so that a reader can tell the old content from the new one.
struct SavedFileKind {
    std::string m_name;
    // The saved file, below the folder a save is given.
    std::filesystem::path m_file;
    // Saves version (0 or 1) into folder. The first call of a process may prepare what the
    // later ones reuse (the configuration singleton, the opened document).
    void (*m_save)(const std::filesystem::path& folder, int version);
    // The version the file in folder holds; nullopt when it is missing, does not parse or holds
    // neither version whole.
    std::optional<int> (*m_readVersion)(const std::filesystem::path& folder);
};

// Every kind, by name.
const std::vector<SavedFileKind>& SavedFileKinds();
const SavedFileKind* FindSavedFileKind(const std::string& name);

}  // namespace quillora::safetytest
