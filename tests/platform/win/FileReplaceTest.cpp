#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/win/FileReplace.h"
#include "tests/support/TempFolder.h"

namespace quillora::win {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(FileReplaceTest, ReplacesWholeWithTheAskedAccess) {
    testsupport::CTempFolder folder;
    const auto file = folder.Path() / "config.json";
    for (const auto& [access, mode] :
         {std::pair{FileAccess::OwnerOnly, 0600}, std::pair{FileAccess::Everyone, 0644}}) {
        ASSERT_TRUE(ReplaceFileContent(file, "new", access));
        EXPECT_EQ(ReadAll(file), "new");
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, static_cast<mode_t>(mode));
    }
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"config.json"});
    EXPECT_FALSE(
        ReplaceFileContent(folder.Path() / "missing" / "config.json", "x", FileAccess::Everyone));
}

TEST(FileReplaceTest, SiblingsOfKilledSavesAreRemovedOthersStay) {
    testsupport::CTempFolder folder;
    const auto file = folder.Path() / "config.json";
    const std::string abandoned = "config.json." + std::to_string(EndedProcess()) + "-3.tmp";
    const std::string running = "config.json." + std::to_string(::getppid()) + "-1.tmp";
    const std::set<std::string> kept = {running, "config.json.notes.tmp", "other.json.1-1.tmp"};
    for (const std::string& name : kept) {
        std::ofstream(folder.Path() / name) << "partial";
    }
    std::ofstream(folder.Path() / abandoned) << "partial";

    ASSERT_TRUE(ReplaceFileContent(file, "new", FileAccess::Everyone));
    std::set<std::string> expected = kept;
    expected.insert("config.json");
    EXPECT_EQ(Entries(folder.Path()), expected);
}

}  // namespace
}  // namespace quillora::win
