#include "tests/support/DataFolderFixture.h"

#include <cstdlib>
#include <fstream>

#include "tests/support/FileBytes.h"

namespace quillora::enginetest {

DataFolderTest::DataFolderTest() {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LC_TIME");
    setenv("LANG", "en_US.UTF-8", 1);
}

std::filesystem::path DataFolderTest::DataFolder() const {
    return m_folder.Path() / "quillora" / "officePlugins";
}

void DataFolderTest::WriteDataFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(DataFolder());
    std::ofstream(DataFolder() / name, std::ios::binary) << bytes;
}

std::string DataFolderTest::ReadDataFile(const std::string& name) const {
    return testsupport::ReadFileBytes(DataFolder() / name);
}

std::filesystem::perms DataFolderTest::DataFilePermissions(const std::string& name) const {
    return std::filesystem::status(DataFolder() / name).permissions() &
           std::filesystem::perms::mask;
}

}  // namespace quillora::enginetest
