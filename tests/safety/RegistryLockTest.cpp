#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/com/Registry.h"
#include "tests/safety/ChildProcess.h"
#include "tests/safety/RegistryRace.h"
#include "tests/support/TempFolder.h"

namespace quillora::safetytest {
namespace {

using com::CRegistryStore;
using com::CRegistryTree;
using com::RegistryRoot;

// Changes per writer: each reads and replaces the whole file, so two unlocked writers would
// overwrite each other's keys many times over.
constexpr int kKeysPerWriter = 150;

TEST(RegistryLockTest, TwoProcessesWritingAtOnceLoseNoKeyAndReadersSeeWholeFiles) {
    const testsupport::CTempFolder folder;
    const CRegistryStore store(folder.Path() / "registry.json");
    const std::vector<std::u16string> prefixes = {u"first", u"second"};
    std::vector<std::unique_ptr<CChildProcess>> writers;
    for (const std::u16string& prefix : prefixes) {
        writers.push_back(std::make_unique<CChildProcess>(std::vector<std::string>{
            QUILLORA_REGISTRY_WRITER, store.File().string(),
            std::string(prefix.begin(), prefix.end()), std::to_string(kKeysPerWriter)}));
    }
    // Readers take no lock; they must still find a whole registry every time.
    for (int read = 0; read < 200; ++read) {
        CRegistryTree tree;
        ASSERT_EQ(store.Read(&tree), com::S_OK) << "read " << read;
    }
    for (auto& writer : writers) {
        EXPECT_EQ(writer->Wait(), 0);
    }

    CRegistryTree tree;
    ASSERT_EQ(store.Read(&tree), com::S_OK);
    std::set<std::u16string> expected;
    for (const std::u16string& prefix : prefixes) {
        for (int n = 0; n < kKeysPerWriter; ++n) {
            expected.insert(RaceKey(prefix, n).substr(std::size(kRaceParent)));
        }
    }
    const auto written = tree.SubKeyNames(RegistryRoot::CurrentUser, kRaceParent);
    EXPECT_EQ(std::set<std::u16string>(written.begin(), written.end()), expected);
}

}  // namespace
}  // namespace quillora::safetytest
