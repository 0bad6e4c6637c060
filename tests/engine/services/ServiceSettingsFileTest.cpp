/*
 * Checks that the services section of the configuration file is read into the shared service
 * settings and written back out. Values of the right type and range are taken, while a negative
 * time-out or a string byte limit leave the defaults. Settings all at their defaults add no
 * section to the file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/config/ServiceSettingsFile.h"
#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "tests/engine/services/ServiceTestSettings.h"
#include "tests/support/ServiceFixture.h"

using quillora::engine::CServiceSettings;
using quillora::engine::ServiceSettings;

using namespace quillora::testsupport;

namespace {

// Replaces the whole configuration file, opened in binary so the text is written byte for byte.
void WriteConfigText(const std::string& text) {
    std::ofstream(quillora::text::Utf16ToUtf8(CConfig::GetConfig()->GetConfigFilePath()),
                  std::ios::binary)
        << text;
}

TEST(ServiceSettingsFileTest, ConfigFileCarriesTheServiceSettings) {
    CServiceSettingsGuard guard;
    CConfig* config = CConfig::GetConfig();
    WriteConfigText(R"({"services": {"caFile": "/etc/quillora/ca.pem", "connectTimeoutMs": 2500,
                        "totalTimeoutMs": -1, "maxResponseBytes": "big"}})");
    config->Read();
    EXPECT_EQ(ServiceSettings().caFile, "/etc/quillora/ca.pem");
    EXPECT_EQ(ServiceSettings().connectTimeoutMs, 2500);
    // The rejected values stay at what a default-constructed CServiceSettings holds rather than at
    // anything read.
    EXPECT_EQ(ServiceSettings().totalTimeoutMs, CServiceSettings().totalTimeoutMs);
    EXPECT_EQ(ServiceSettings().maxResponseBytes, CServiceSettings().maxResponseBytes);

    // Writing after the read must carry the non-default values back out in the same key form.
    config->WriteConfigFile();
    const std::string written = ReadDataFile(config->GetConfigFilePath());
    EXPECT_NE(written.find(R"("caFile": "/etc/quillora/ca.pem")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("connectTimeoutMs": 2500)"), std::string::npos) << written;
}

TEST(ServiceSettingsFileTest, DefaultSettingsAddNothingToTheFile) {
    CServiceSettingsGuard guard;
    ServiceSettings() = CServiceSettings();
    CConfig::GetConfig()->WriteConfigFile();
    const std::string written = ReadDataFile(CConfig::GetConfig()->GetConfigFilePath());
    EXPECT_EQ(written.find("services"), std::string::npos) << written;
}

}  // namespace
