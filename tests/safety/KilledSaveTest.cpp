#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/safety/ChildProcess.h"
#include "tests/safety/SavedFiles.h"
#include "tests/safety/WriteWatch.h"
#include "tests/support/TempFolder.h"

namespace quillora::safetytest {

// Names the kind in the test's messages.
void PrintTo(const SavedFileKind& kind, std::ostream* out) {
    *out << kind.m_name;
}

namespace {

// Kills per kind: enough to land in every step of a save many times, few enough for seconds.
constexpr int kKills = 40;
// How many of them land inside a save depends on how long a save writes against the work between
// saves on this machine (a sanitizer build or a busy machine stretches that work), so the loop
// goes on until this many landed inside one, up to a bound that keeps the test to seconds.
constexpr int kKillsMidSave = 10;
constexpr int kMostKills = 400;
// A save spends well under a millisecond writing, flushing and renaming its file; kills come
// that long or a little longer after a write begins, so they land in every one of those steps
// and in the work between saves.
constexpr std::chrono::microseconds kLongestWait{1500};

// Files a save writes before renaming them over the saved file.
std::vector<std::filesystem::path> TemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp") {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::vector<std::string> SaveLoop(const SavedFileKind& kind, const std::filesystem::path& folder,
                                  const char* mode) {
    return {QUILLORA_SAVE_LOOP, kind.m_name, folder.string(), mode};
}

class KilledSaveTest : public ::testing::TestWithParam<SavedFileKind> {};

TEST_P(KilledSaveTest, LeavesTheOldOrTheNewFileWholeAndNoTemporaryFileAfterTheNextSave) {
    const SavedFileKind& kind = GetParam();
    const testsupport::CTempFolder folder;
    ASSERT_EQ(CChildProcess(SaveLoop(kind, folder.Path(), "once")).Wait(), 0);
    ASSERT_EQ(kind.m_readVersion(folder.Path()), 0);

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> wait(0, kLongestWait.count());
    int killedMidSave = 0;
    CWriteWatch writes((folder.Path() / kind.m_file).parent_path());
    for (int kill = 0; kill < kKills || (killedMidSave < kKillsMidSave && kill < kMostKills);
         ++kill) {
        CChildProcess saver(SaveLoop(kind, folder.Path(), "loop"));
        ASSERT_TRUE(saver.AwaitByte()) << "the saver failed before its first save";
        writes.Forget();
        ASSERT_TRUE(writes.AwaitWrite(std::chrono::seconds(10))) << "the saver stopped saving";
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        saver.Kill();
        const std::optional<int> version = kind.m_readVersion(folder.Path());
        ASSERT_TRUE(version.has_value()) << "after kill " << kill << " the file is not whole";
        killedMidSave += TemporaryFiles(folder.Path()).empty() ? 0 : 1;
    }
    // A kill only proves something when it lands inside a save.
    EXPECT_GE(killedMidSave, kKillsMidSave);

    ASSERT_EQ(CChildProcess(SaveLoop(kind, folder.Path(), "once")).Wait(), 0);
    EXPECT_EQ(kind.m_readVersion(folder.Path()), 0);
    EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KilledSaveTest, ::testing::ValuesIn(SavedFileKinds()),
                         [](const auto& info) { return info.param.m_name; });

}  // namespace
}  // namespace quillora::safetytest
