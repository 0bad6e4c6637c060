/*
 * Sets up the state shared by the quillora-word tests. A temp data folder, a registry file and a
 * fake service are created once per suite. The add-in is registered by running the registration
 * tool, and each test's saved config is removed so it starts signed out. SetUpTestSuite exports
 * QUILLORA_REGISTRY_FILE before registering, so the tool writes into the throw-away registry. It
 * also writes the add-in data files with the fake service's base URL. TearDownTestSuite stops the
 * service before dropping the folder.
 */
#include "tests/tools/QuilloraWordFixture.h"

#include <cstdlib>
#include <sstream>

#include "tests/addin/AddInDataFiles.h"

namespace quillora::toolstest {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// getline splits on '\n' and drops it, so a trailing newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

void QuilloraWordTest::SetUpTestSuite() {
    s_data = std::make_unique<testsupport::CTempDataFolder>();
    s_registry = s_data->Path() / "registry.json";
    ::setenv("QUILLORA_REGISTRY_FILE", s_registry.c_str(), 1);
    s_service = std::make_unique<testsupport::CFakeService>();
    // Every login request gets this successful reply unless a test overrides it.
    s_service->Answer(
        kLoginPath,
        testsupport::JsonReply(200, R"({"access_token":"T1","m_strAccount":"alice","tid":5})"));
    addintest::WriteAddInDataFiles(s_service->BaseUrl());
    // Registered as an installer would: by running the registration tool.
    const ProgramResult registered = RunProgram(QUILLORA_REGSVR, {QUILLORA_ADDIN});
    ASSERT_EQ(registered.status, 0) << registered.err;
}

void QuilloraWordTest::TearDownTestSuite() {
    s_service.reset();
    ::unsetenv("QUILLORA_REGISTRY_FILE");
    s_data.reset();
}

// Nothing remembered from an earlier test signs in at start.
void QuilloraWordTest::SetUp() {
    // fs::remove returns false rather than throwing when the file is already absent.
    fs::remove(ConfigFile());
    s_service->ClearRequests();
}

fs::path QuilloraWordTest::ConfigFile() {
    return s_data->Path() / "quillora" / "officePlugins" / "config.json";
}

ProgramResult QuilloraWordTest::Word(const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string>& environment,
                                     const std::string& input) {
    return RunProgram(QUILLORA_WORD, arguments, environment, input);
}

}  // namespace quillora::toolstest
