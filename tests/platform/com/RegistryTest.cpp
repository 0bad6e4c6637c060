#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/com/Registry.h"
#include "tests/support/TempFolder.h"

namespace quillora::com {
namespace {

constexpr auto HKCR = RegistryRoot::ClassesRoot;
constexpr auto HKCU = RegistryRoot::CurrentUser;

TEST(RegistryTreeTest, KeysAndValuesIgnoreCaseButKeepIt) {
    CRegistryTree tree;
    tree.SetValue(HKCR, u"CLSID\\{ABC}\\InprocServer32", u"", std::u16string(u"/lib/x.so"));
    tree.SetValue(HKCR, u"clsid\\{abc}\\InprocServer32", u"ThreadingModel",
                  std::u16string(u"Apartment"));
    tree.SetValue(HKCU, u"Software\\Addins\\X", u"LoadBehavior", DWORD{3});

    EXPECT_EQ(tree.SubKeyNames(HKCR, u""), std::vector<std::u16string>{u"CLSID"});
    EXPECT_EQ(tree.SubKeyNames(HKCR, u"CLSID"), std::vector<std::u16string>{u"{ABC}"});
    EXPECT_EQ(tree.GetString(HKCR, u"CLSID\\{ABC}\\INPROCSERVER32"), u"/lib/x.so");
    EXPECT_EQ(tree.GetString(HKCR, u"CLSID\\{ABC}\\InprocServer32", u"threadingmodel"),
              u"Apartment");
    EXPECT_EQ(tree.GetDword(HKCU, u"Software\\Addins\\X", u"LoadBehavior"), 3u);
    // A value of the other type, another hive or a missing key reads as absent.
    EXPECT_FALSE(tree.GetString(HKCU, u"Software\\Addins\\X", u"LoadBehavior"));
    EXPECT_FALSE(tree.KeyExists(HKCU, u"CLSID"));
    EXPECT_FALSE(tree.GetString(HKCR, u"CLSID\\{DEF}"));
}

TEST(RegistryTreeTest, DeletingKeys) {
    CRegistryTree tree;
    tree.CreateKey(HKCR, u"CLSID\\{ABC}\\ProgID");
    tree.CreateKey(HKCR, u"CLSID\\{DEF}");
    EXPECT_FALSE(tree.DeleteKey(HKCR, u"CLSID\\{ABC}"));  // has a subkey
    EXPECT_TRUE(tree.DeleteKey(HKCR, u"CLSID\\{ABC}\\ProgID"));
    EXPECT_TRUE(tree.DeleteKey(HKCR, u"CLSID\\{ABC}"));
    tree.CreateKey(HKCR, u"CLSID\\{ABC}\\ProgID\\Deeper");
    EXPECT_TRUE(tree.DeleteTree(HKCR, u"CLSID\\{abc}"));
    EXPECT_FALSE(tree.KeyExists(HKCR, u"CLSID\\{ABC}"));
    EXPECT_TRUE(tree.KeyExists(HKCR, u"CLSID\\{DEF}"));
    EXPECT_FALSE(tree.DeleteTree(HKCR, u"CLSID\\{ABC}"));
    EXPECT_FALSE(tree.DeleteTree(HKCR, u""));  // the hive itself stays
}

TEST(RegistryStoreTest, ChangesSurviveInTheFile) {
    testsupport::CTempFolder folder;
    const CRegistryStore store(folder.Path() / "sub" / "registry.json");
    CRegistryTree empty;
    ASSERT_EQ(store.Read(&empty), S_OK);  // no file yet: an empty registry
    EXPECT_TRUE(empty.SubKeyNames(HKCR, u"").empty());

    ASSERT_EQ(store.Edit([](CRegistryTree& tree) {
        tree.SetValue(HKCU, u"Software\\琢言", u"FriendlyName",
                      std::u16string(u"琢言翻译Word插件"));
        tree.SetValue(HKCU, u"Software\\琢言", u"LoadBehavior", DWORD{0xFFFFFFFF});
        return S_OK;
    }),
              S_OK);
    // A failing change leaves the file as it was.
    EXPECT_EQ(store.Edit([](CRegistryTree& tree) {
        tree.DeleteTree(HKCU, u"Software");
        return E_FAIL;
    }),
              E_FAIL);

    CRegistryTree reread;
    ASSERT_EQ(CRegistryStore(store.File()).Read(&reread), S_OK);
    EXPECT_EQ(reread.GetString(HKCU, u"Software\\琢言", u"FriendlyName"), u"琢言翻译Word插件");
    EXPECT_EQ(reread.GetDword(HKCU, u"Software\\琢言", u"LoadBehavior"), 0xFFFFFFFFu);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.File().parent_path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

TEST(RegistryStoreTest, UnreadableFileIsAnErrorNotAnEmptyRegistry) {
    testsupport::CTempFolder folder;
    const auto file = folder.Path() / "registry.json";
    std::ofstream(file) << "{ truncated";
    CRegistryTree tree;
    EXPECT_EQ(CRegistryStore(file).Read(&tree), REGDB_E_READREGDB);
    EXPECT_EQ(CRegistryStore(file).Edit([](CRegistryTree&) { return S_OK; }), REGDB_E_READREGDB);
}

TEST(RegistryStoreTest, DefaultLocationIsASetting) {
    const char* saved = std::getenv("QUILLORA_REGISTRY_FILE");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("QUILLORA_REGISTRY_FILE", "/tmp/elsewhere/registry.json", 1);
    EXPECT_EQ(CRegistryStore::Default().File(), "/tmp/elsewhere/registry.json");
    ::unsetenv("QUILLORA_REGISTRY_FILE");
    const char* savedLocal = std::getenv("LOCALAPPDATA");
    const std::string previousLocal = savedLocal != nullptr ? savedLocal : "";
    ::setenv("LOCALAPPDATA", "/tmp/local", 1);
    EXPECT_EQ(CRegistryStore::Default().File(), "/tmp/local/quillora/registry.json");
    if (savedLocal != nullptr) {
        ::setenv("LOCALAPPDATA", previousLocal.c_str(), 1);
    } else {
        ::unsetenv("LOCALAPPDATA");
    }
    if (saved != nullptr) {
        ::setenv("QUILLORA_REGISTRY_FILE", previous.c_str(), 1);
    }
}

}  // namespace
}  // namespace quillora::com
