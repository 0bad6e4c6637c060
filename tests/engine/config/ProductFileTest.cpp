#include <rapidjson/document.h>

#include "quillora/Config.h"
#include "tests/support/DataFolderFixture.h"

namespace quillora::enginetest {
namespace {

class ProductFileTest : public DataFolderTest {};

// Member names of an object, in file order.
std::vector<std::string> MemberNames(const rapidjson::Value& object) {
    std::vector<std::string> names;
    for (const auto& member : object.GetObject()) {
        names.emplace_back(member.name.GetString());
    }
    return names;
}

TEST_F(ProductFileTest, AMissingFileIsCreatedFromTheDefault) {
    CConfig config;
    config.ReadProductFile();

    rapidjson::Document file;
    file.Parse(ReadDataFile("product.json").c_str());
    ASSERT_TRUE(file.IsObject());
    EXPECT_EQ(MemberNames(file), std::vector<std::string>{"products"});
    EXPECT_EQ(MemberNames(file["products"]), std::vector<std::string>{"wordPlugin"});
    const rapidjson::Value& plugin = file["products"]["wordPlugin"];
    EXPECT_EQ(MemberNames(plugin),
              (std::vector<std::string>{"name", "appId", "type", "productVersion", "fileVersion",
                                        "releaseTime", "homePage", "fileUrl", "copyright",
                                        "updateTime", "api"}));
    EXPECT_EQ(MemberNames(plugin["api"]),
              (std::vector<std::string>{"lanDetect", "lanTranslate", "encryKey", "init", "login",
                                        "logout", "user", "update", "las", "lasAdd", "exportLas"}));
    EXPECT_STREQ(plugin["fileVersion"].GetString(), "");
    EXPECT_EQ(DataFilePermissions("product.json"),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    CProduct& product = *config.GetProduct();
    EXPECT_EQ(product.productVersion, u"V2.0.1");
    EXPECT_EQ(product.type, 1);
    EXPECT_EQ(product.login,
              u"http://127.0.0.1:18080/apis/uaa/v2/login?username=%s&password=%s&appId=WEB-PLUGIN");
    EXPECT_EQ(product.lasAdd, u"http://127.0.0.1:18080/v1/las/%d/pairs");
    EXPECT_EQ(product.encryKey.size(), 72u);
    EXPECT_EQ(product.GetApiKey(), u"3f9c2b7e4a1d4e8b9c6f0a2d5e7b1c4a");
}

TEST_F(ProductFileTest, TheWrittenFileKeepsIdentityAndAddressesAtTheNextStart) {
    CConfig first;
    first.ReadProductFile();
    first.GetProduct()->appId = u"DESKTOP";
    first.WriteProductFile();

    CConfig next;
    next.ReadProductFile();
    const CProduct& product = *next.GetProduct();
    EXPECT_EQ(product.appId, u"DESKTOP");
    EXPECT_EQ(product.type, 1);
    EXPECT_EQ(product.updateTime, u"2017-05-25 17:05:05");
    EXPECT_EQ(product.exportLas, u"http://127.0.0.1:18080/v1/las/%d/exports/txt");
    EXPECT_EQ(product.encryKey, first.GetProduct()->encryKey);
}

TEST_F(ProductFileTest, OptionalMembersKeepTheirValuesAndOthersBecomeEmpty) {
    WriteDataFile("product.json", R"({"products": {"wordPlugin": {"productVersion": "V3",
        "api": {"las": "https://terms.example/las", "lasAdd": 5, "unknown": "x"}}}})");
    CConfig config;
    CProduct& product = *config.GetProduct();
    product.name = u"old name";
    product.lasAdd = u"old add";
    product.update = u"old update";
    config.ReadProductFile();
    EXPECT_EQ(product.name, u"");
    EXPECT_EQ(product.productVersion, u"V3");
    EXPECT_EQ(product.appId, u"WEB-PLUGIN");
    EXPECT_EQ(product.las, u"https://terms.example/las");
    EXPECT_EQ(product.lasAdd, u"old add");
    EXPECT_EQ(product.update, u"old update");
}

TEST_F(ProductFileTest, BadFilesChangeNeitherTheRecordNorTheFile) {
    const char* files[] = {"", R"({"products": {"wordPlugin": {"name": "cut)",
                           R"({"products": ["wordPlugin"]})", R"({"products": {"wordPlugin": 1}})",
                           "[]"};
    for (const char* bytes : files) {
        WriteDataFile("product.json", bytes);
        CConfig config;
        config.GetProduct()->name = u"kept";
        config.ReadProductFile();
        EXPECT_EQ(config.GetProduct()->name, u"kept") << bytes;
        EXPECT_EQ(ReadDataFile("product.json"), bytes);
    }
}

TEST(ProductTest, ApiKeyIsKeptInPlainAndEnciphered) {
    CProduct product;
    product.apiKey = u"held";
    EXPECT_EQ(product.GetApiKey(), u"held");
    product.SetApiKey(u"0123456789abcdef");
    EXPECT_EQ(product.encryKey.size(), 40u);
    product.apiKey.clear();
    EXPECT_EQ(product.GetApiKey(), u"0123456789abcdef");
    product.SetApiKey(u"");
    EXPECT_EQ(product.apiKey, u"");
    EXPECT_EQ(product.GetApiKey(), u"0123456789abcdef");
}

}  // namespace
}  // namespace quillora::enginetest
