#include "tests/support/ServiceFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDataFolder.h"

namespace quillora::testsupport {
namespace {

// Every test of this program shares one throw-away data folder, since the configuration
// singleton lives as long as the process.
class CDataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_folder = std::make_unique<CTempDataFolder>(); }
    void TearDown() override { m_folder.reset(); }

private:
    std::unique_ptr<CTempDataFolder> m_folder;
};

[[maybe_unused]] ::testing::Environment* const g_dataFolder =
    ::testing::AddGlobalTestEnvironment(new CDataFolderEnvironment);

}  // namespace

void UseProductFileFor(const CFakeService& service) {
    UseProductFileAt(service.BaseUrl());
}

void UseProductFileAt(const std::string& base) {
    const std::string product = R"({"products": {"wordPlugin": {
        "name": "Quillora", "type": 1, "productVersion": "V2.0.1",
        "api": {
            "init": ")" + base + R"(/apis/uaa/v1/user/username/%s?password=%s",
            "login": ")" + base +
                                R"(/apis/uaa/v2/login?username=%s&password=%s&appId=WEB-PLUGIN",
            "logout": ")" + base +
                                R"(/lang-api/v1/lang",
            "user": ")" + base + R"(/apis/uaa/v1/users/profiles",
            "lanDetect": ")" + base +
                                R"(/lang-api/v1/lang",
            "lanTranslate": ")" +
                                base + R"(/mt-api/v1/%s/%s/translate",
            "update": ")" + base +
                                R"(/apis/uaa/v1/applications/WEB-PLUGIN",
            "las": ")" + base + R"(/v1/usrs/t/las",
            "lasAdd": ")" + base +
                                R"(/v1/las/%d/pairs",
            "exportLas": ")" + base +
                                R"(/v1/las/%d/exports/txt"
        }}}})";
    CConfig* config = CConfig::GetConfig();
    std::ofstream(quillora::text::Utf16ToUtf8(config->GetProductFilePath()), std::ios::binary)
        << product;
    config->ReadProductFile();
}

std::u16string UnreachableUrl(std::u16string_view path) {
    return quillora::text::Utf8ToUtf16("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort())) +
           std::u16string(path);
}

std::string ReadDataFile(const std::u16string& path) {
    return ReadFileBytes(quillora::text::Utf16ToUtf8(path));
}

_Corpora MakeCorpora(int id, int type, int status, int sort, int matching) {
    _Corpora library;
    library.id = id;
    library.lasType = type;
    library.status = status;
    library.sort = sort;
    library.matching = matching;
    return library;
}

}  // namespace quillora::testsupport
