// The add-in's parts tested on their own reach the engine's configuration singleton, which
// lives as long as the process: the whole program keeps it in one throw-away data folder.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TempDataFolder.h"

namespace quillora::addintest {
namespace {

class CUnitDataFolder : public ::testing::Environment {
public:
    void SetUp() override { m_folder = std::make_unique<testsupport::CTempDataFolder>(); }
    void TearDown() override { m_folder.reset(); }

private:
    std::unique_ptr<testsupport::CTempDataFolder> m_folder;
};

[[maybe_unused]] ::testing::Environment* const g_dataFolder =
    ::testing::AddGlobalTestEnvironment(new CUnitDataFolder);

}  // namespace
}  // namespace quillora::addintest
