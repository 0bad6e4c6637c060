#pragma once

// What the tests of quillora-word share: the program run as a user runs it, with the add-in
// registered by running quillora-regsvr into a throw-away registry and the services played by
// the fake service.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TempFolder.h"

namespace quillora::toolstest {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::RunProgram;

inline constexpr char kLoginPath[] = "/apis/uaa/v2/login";
inline const fs::path kFixtures = QUILLORA_DOCX_FIXTURES;
inline const fs::path kLibreOfficeDocument = kFixtures / "libreoffice.docx";

bool Contains(const std::string& text, const std::string& part);
// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text);

// One data folder, registry and fake service for the program; every test starts signed out.
class QuilloraWordTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static fs::path ConfigFile();
    // quillora-word with these arguments, the password in the environment.
    static ProgramResult Word(
        const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment = {{"QUILLORA_PASSWORD", "secret"}},
        const std::string& input = {});

    inline static std::unique_ptr<testsupport::CTempDataFolder> s_data;
    inline static fs::path s_registry;
    inline static std::unique_ptr<testsupport::CFakeService> s_service;
    testsupport::CTempFolder m_folder;
};

}  // namespace quillora::toolstest
