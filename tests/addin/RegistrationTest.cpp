// The add-in's registration as the registration tool writes and removes it.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/InprocServer.h"
#include "platform/com/Registry.h"
#include "platform/text/Convert.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"
#include "tests/addin/AddInFixture.h"
#include "tests/support/ProgramRun.h"

namespace quillora::addintest {
namespace {

using com::RegistryRoot;
using com::RegistryValue;

// Short aliases for the two roots the table below uses: the class and ProgID keys go under
// ClassesRoot, and Word's add-in entry goes under CurrentUser.
constexpr RegistryRoot HKCR = RegistryRoot::ClassesRoot;
constexpr RegistryRoot HKCU = RegistryRoot::CurrentUser;

// The two class keys are also used as prefixes for their ProgID, VersionIndependentProgID,
// InprocServer32, TypeLib, Version and Programmable subkeys.
const std::u16string kConnectClass = u"CLSID\\{69FEA891-E46D-43DA-A07A-8A1F0346B9AA}";
const std::u16string kPanelClass = u"CLSID\\{FFC90842-B7F2-498B-ACF7-AF9D1403659F}";
// The registration tool writes the add-in's five values for Word here, and ExpectRegistered counts
// them.
const std::u16string kWordKey =
    u"Software\\Microsoft\\Office\\Word\\Addins\\QuilloraxPlugin.Connect";
const std::u16string kLibrary = u"{293960BD-FE8C-4002-8AF1-F1D03987CFA7}";

// One value the tool must write. An empty name means the key's default value.
struct ExpectedValue {
    RegistryRoot root;
    std::u16string key;
    std::u16string name;
    // Holds text in most rows, and a com::DWORD in the LoadBehavior and CommandLineSafe rows.
    RegistryValue data;
};

// Builds the whole expected registration. Only FriendlyName and Description depend on the
// interface language, so they are the only parameters. The unregistering test passes empty strings
// because it reads only each row's root and key.
std::vector<ExpectedValue> ExpectedValues(const std::u16string& friendlyName,
                                          const std::u16string& description) {
    // The server path is written as both InprocServer32 default values and, with ",1" appended, as
    // AboutBoxIcon.
    const std::u16string server = QUILLORA_ADDIN_U16;
    return {
        {HKCR, u"QuilloraxPlugin.Connect.1", u"", u"Connect Class"},
        {HKCR, u"QuilloraxPlugin.Connect.1\\CLSID", u"", u"{69FEA891-E46D-43DA-A07A-8A1F0346B9AA}"},
        {HKCR, u"QuilloraxPlugin.Connect", u"", u"Connect Class"},
        {HKCR, u"QuilloraxPlugin.Connect\\CLSID", u"", u"{69FEA891-E46D-43DA-A07A-8A1F0346B9AA}"},
        {HKCR, u"QuilloraxPlugin.Connect\\CurVer", u"", u"QuilloraxPlugin.Connect.1"},
        {HKCR, kConnectClass, u"", u"Connect Class"},
        {HKCR, kConnectClass + u"\\ProgID", u"", u"QuilloraxPlugin.Connect.1"},
        {HKCR, kConnectClass + u"\\VersionIndependentProgID", u"", u"QuilloraxPlugin.Connect"},
        {HKCR, kConnectClass + u"\\InprocServer32", u"", server},
        {HKCR, kConnectClass + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
        {HKCR, kConnectClass + u"\\TypeLib", u"", kLibrary},
        {HKCU, kWordKey, u"FriendlyName", friendlyName},
        {HKCU, kWordKey, u"Description", description},
        {HKCU, kWordKey, u"AboutBoxIcon", server + u",1"},
        {HKCU, kWordKey, u"LoadBehavior", com::DWORD{3}},
        {HKCU, kWordKey, u"CommandLineSafe", com::DWORD{0}},
        {HKCR, u"QuilloraxPlugin.CTermPanleControl.1", u"", u"CTermPanleControl Class"},
        {HKCR, u"QuilloraxPlugin.CTermPanleControl.1\\CLSID", u"",
         u"{FFC90842-B7F2-498B-ACF7-AF9D1403659F}"},
        {HKCR, u"QuilloraxPlugin.CTermPanleControl", u"", u"CTermPanleControl Class"},
        {HKCR, u"QuilloraxPlugin.CTermPanleControl\\CurVer", u"",
         u"QuilloraxPlugin.CTermPanleControl.1"},
        {HKCR, kPanelClass, u"", u"CTermPanleControl Class"},
        {HKCR, kPanelClass + u"\\ProgID", u"", u"QuilloraxPlugin.CTermPanleControl.1"},
        {HKCR, kPanelClass + u"\\VersionIndependentProgID", u"",
         u"QuilloraxPlugin.CTermPanleControl"},
        {HKCR, kPanelClass + u"\\InprocServer32", u"", server},
        {HKCR, kPanelClass + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
        {HKCR, kPanelClass + u"\\TypeLib", u"", kLibrary},
        {HKCR, kPanelClass + u"\\Version", u"", u"1.0"},
    };
}

// Keys that carry no value of their own but must exist.
const std::vector<std::pair<RegistryRoot, std::u16string>> kValuelessKeys = {
    {HKCR, kConnectClass + u"\\Programmable"},
    {HKCR, kPanelClass + u"\\Programmable"},
};

// Reads the registry file that the tool writes into a fresh tree. A failed read is only a
// non-fatal failure, so the checks that follow still report each missing key by name.
com::CRegistryTree Registry() {
    com::CRegistryTree tree;
    EXPECT_EQ(com::CRegistryStore(RegistryFile()).Read(&tree), com::S_OK);
    return tree;
}

// Runs the tool as a separate program and returns only its exit status. The add-in path alone
// registers it; "-u" before the path unregisters it.
int RunRegistrationTool(const std::vector<std::string>& arguments) {
    return testsupport::RunProgram(QUILLORA_REGSVR, arguments).status;
}

// Reports each mismatch with its key and value name, so a failing row can be found in the table.
void ExpectRegistered(const com::CRegistryTree& tree, const std::vector<ExpectedValue>& values) {
    for (const ExpectedValue& value : values) {
        EXPECT_EQ(tree.GetValue(value.root, value.key, value.name), value.data)
            << text::Utf16ToUtf8(value.key) << " " << text::Utf16ToUtf8(value.name);
    }
    // These keys are checked only for existence, because they hold no value to compare.
    for (const auto& [root, key] : kValuelessKeys) {
        EXPECT_TRUE(tree.KeyExists(root, key)) << text::Utf16ToUtf8(key);
    }
    // Nothing else is written under the Word key.
    EXPECT_EQ(tree.ValueNames(HKCU, kWordKey).size(), 5u);
}

// Registers, then unregisters, checking the registry after each run. After unregistering, no key
// from the table may remain, while the shared parents CLSID and Word's Addins key must survive.
TEST(RegistrationTest, ToolWritesTheKeysAndUnregisteringLeavesOnlyTheSharedKeys) {
    // ASSERT stops the test when the tool fails, because every later check would then only report
    // missing keys.
    ASSERT_EQ(RunRegistrationTool({QUILLORA_ADDIN}), 0);
    ExpectRegistered(Registry(),
                     ExpectedValues(u"Quillorax Office Plugin", u"Quillorax Office Plugin."));

    ASSERT_EQ(RunRegistrationTool({"-u", QUILLORA_ADDIN}), 0);
    const com::CRegistryTree tree = Registry();
    // Both names are empty because only each row's root and key are read here.
    for (const ExpectedValue& value : ExpectedValues(u"", u"")) {
        EXPECT_FALSE(tree.KeyExists(value.root, value.key)) << text::Utf16ToUtf8(value.key);
    }
    EXPECT_TRUE(tree.KeyExists(HKCR, u"CLSID"));
    EXPECT_TRUE(tree.KeyExists(HKCU, u"Software\\Microsoft\\Office\\Word\\Addins"));
    // The type library's own key does not appear in the table, so its removal is checked on its
    // own.
    EXPECT_FALSE(tree.KeyExists(HKCR, u"TypeLib\\" + kLibrary));
    // Registers the add-in again before the test returns, so it does not end unregistered.
    RegisterAddIn();
}

// Both languages expect the same registration apart from the two names. The Chinese description
// equals its name, while the English description adds a trailing period.
TEST(RegistrationTest, InterfaceLanguageChoosesTheNamesWordShows) {
    const struct {
        win::LANGID language;
        std::u16string friendlyName;
        std::u16string description;
    } cases[] = {
        {win::kLangChinesePRC, u"琢言翻译Word插件", u"琢言翻译Word插件"},
        {win::kLangEnglishUS, u"Quillorax Office Plugin", u"Quillorax Office Plugin."},
    };
    // The registration tool loads the server in a process of its own, whose entry point takes
    // the interface language from config.json.
    CConfig* config = CConfig::GetConfig();
    for (const auto& c : cases) {
        // SetLanguage changes only this process's config. WriteConfigFile is what lets the tool's
        // separate process see the new language.
        config->GetGeneralConfig()->SetLanguage(c.language);
        config->WriteConfigFile();
        // The second run registers over the first. The count of five values in ExpectRegistered
        // shows that no value from the earlier language is left behind.
        ASSERT_EQ(RunRegistrationTool({QUILLORA_ADDIN}), 0);
        ExpectRegistered(Registry(), ExpectedValues(c.friendlyName, c.description));
    }
}

// RTLD_NOLOAD makes dlopen return a handle only if the library is already in the process, so null
// means the fixture's host never loaded it. The handle takes a reference, which dlclose gives
// back.
TEST_F(CAddInTest, ServerStaysLoadedWhileWordHoldsTheAddIn) {
    void* library = ::dlopen(QUILLORA_ADDIN, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the host loaded the add-in's server";
    const auto canUnloadNow =
        reinterpret_cast<com::DllCanUnloadNowFunction>(::dlsym(library, "DllCanUnloadNow"));
    ASSERT_NE(canUnloadNow, nullptr);
    // While the host holds the add-in, the server refuses to unload. After m_host.Stop() it must
    // report S_OK, so Stop has to release everything the host held.
    EXPECT_EQ(canUnloadNow(), com::S_FALSE);
    m_host.Stop();
    EXPECT_EQ(canUnloadNow(), com::S_OK);
    ::dlclose(library);
}

}  // namespace
}  // namespace quillora::addintest
