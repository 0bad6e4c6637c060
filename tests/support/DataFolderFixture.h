#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDataFolder.h"

namespace quillora::enginetest {

// A temporary per-user data folder and an English user locale for every test.
class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest();

    // <temporary folder>/quillora/officePlugins.
    std::filesystem::path DataFolder() const;
    // Writes a file of the data folder, creating the folder.
    void WriteDataFile(const std::string& name, const std::string& bytes) const;
    // The bytes of a file of the data folder; empty when it is missing.
    std::string ReadDataFile(const std::string& name) const;
    // The permission bits of a file of the data folder.
    std::filesystem::perms DataFilePermissions(const std::string& name) const;

private:
    testsupport::CTempDataFolder m_folder;
};

}  // namespace quillora::enginetest
