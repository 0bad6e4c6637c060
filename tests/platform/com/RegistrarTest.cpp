#include <gtest/gtest.h>

#include "platform/com/Registrar.h"
#include "platform/com/TypeLib.h"
#include "platform/com/TypeLibRegistration.h"
#include "tests/support/TempFolder.h"

namespace quillora::com {
namespace {

constexpr auto HKCR = RegistryRoot::ClassesRoot;
constexpr auto HKCU = RegistryRoot::CurrentUser;

constexpr std::u16string_view kScript =
    uR"(HKCR
{
	Sample.Connect.1 = s 'Connect Class'
	{
		CLSID = s '{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B6}'
	}
	Sample.Connect = s 'Connect Class'
	{
		CLSID = s '{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B6}'
		CurVer = s 'Sample.Connect.1'
	}
	NoRemove CLSID
	{
		ForceRemove {2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B6} = s 'Connect Class'
		{
			ProgID = s 'Sample.Connect.1'
			ForceRemove 'Programmable'
			InprocServer32 = s '%MODULE%'
			{
				val ThreadingModel = s 'Apartment'
			}
			'TypeLib' = s '{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B7}'
		}
	}
}
HKEY_CURRENT_USER
{
	NoRemove Software
	{
		NoRemove Microsoft
		{
			NoRemove Office
			{
				NoRemove Word
				{
					NoRemove Addins
					{
						Sample.Connect
						{
							val FriendlyName = s 'Sample''s Plugin, 100%%'
							val AboutBoxIcon = s '%MODULE%,1'
							val LoadBehavior = d '3'
							val CommandLineSafe = d 0x0
						}
					}
				}
			}
		}
	}
}
)";

constexpr std::u16string_view kClassKey = u"CLSID\\{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B6}";
constexpr std::u16string_view kAddinKey =
    u"Software\\Microsoft\\Office\\Word\\Addins\\Sample.Connect";

CRegistrar ModuleRegistrar() {
    CRegistrar registrar;
    registrar.AddReplacement(u"MODULE", u"/opt/sample/libsample.so");
    registrar.AddReplacement(u"APPID", u"");
    return registrar;
}

TEST(RegistrarTest, RegisterWritesKeysValuesAndReplacements) {
    CRegistryTree tree;
    ASSERT_EQ(ModuleRegistrar().Run(kScript, RegistrarMode::Register, tree), S_OK);
    EXPECT_EQ(tree.GetString(HKCR, u"Sample.Connect.1"), u"Connect Class");
    EXPECT_EQ(tree.GetString(HKCR, u"Sample.Connect\\CurVer"), u"Sample.Connect.1");
    const std::u16string classKey(kClassKey);
    EXPECT_EQ(tree.GetString(HKCR, classKey + u"\\InprocServer32"), u"/opt/sample/libsample.so");
    EXPECT_EQ(tree.GetString(HKCR, classKey + u"\\InprocServer32", u"ThreadingModel"),
              u"Apartment");
    EXPECT_TRUE(tree.KeyExists(HKCR, classKey + u"\\Programmable"));
    EXPECT_TRUE(tree.ValueNames(HKCR, classKey + u"\\Programmable").empty());
    EXPECT_EQ(tree.GetString(HKCR, classKey + u"\\TypeLib"),
              u"{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B7}");
    EXPECT_EQ(tree.GetString(HKCU, kAddinKey, u"FriendlyName"), u"Sample's Plugin, 100%");
    EXPECT_EQ(tree.GetString(HKCU, kAddinKey, u"AboutBoxIcon"), u"/opt/sample/libsample.so,1");
    EXPECT_EQ(tree.GetDword(HKCU, kAddinKey, u"LoadBehavior"), 3u);
    EXPECT_EQ(tree.GetDword(HKCU, kAddinKey, u"CommandLineSafe"), 0u);
}

TEST(RegistrarTest, ForceRemoveDropsStaleContentBeforeRegistering) {
    CRegistryTree tree;
    const std::u16string classKey(kClassKey);
    tree.SetValue(HKCR, classKey + u"\\LocalServer32", u"", std::u16string(u"old.exe"));
    ASSERT_EQ(ModuleRegistrar().Run(kScript, RegistrarMode::Register, tree), S_OK);
    EXPECT_FALSE(tree.KeyExists(HKCR, classKey + u"\\LocalServer32"));
    EXPECT_TRUE(tree.KeyExists(HKCR, classKey + u"\\InprocServer32"));
}

TEST(RegistrarTest, UnregisterRemovesWhatItOwnsAndKeepsNoRemoveKeys) {
    CRegistryTree tree;
    tree.SetValue(HKCR, u"CLSID\\{00000000-1111-2222-3333-444444444444}", u"",
                  std::u16string(u"Another class"));
    tree.SetValue(HKCU, u"Software\\Microsoft\\Office\\Word\\Addins\\Other.Connect",
                  u"LoadBehavior", DWORD{3});
    ASSERT_EQ(ModuleRegistrar().Run(kScript, RegistrarMode::Register, tree), S_OK);
    // Another program added a key under one of ours: that key keeps ours alive.
    tree.CreateKey(HKCR, u"Sample.Connect\\Shell");
    ASSERT_EQ(ModuleRegistrar().Run(kScript, RegistrarMode::Unregister, tree), S_OK);

    EXPECT_FALSE(tree.KeyExists(HKCR, u"Sample.Connect.1"));
    EXPECT_FALSE(tree.KeyExists(HKCR, kClassKey));
    EXPECT_TRUE(tree.KeyExists(HKCR, u"CLSID\\{00000000-1111-2222-3333-444444444444}"));
    EXPECT_TRUE(tree.KeyExists(HKCR, u"Sample.Connect\\Shell"));
    EXPECT_FALSE(tree.KeyExists(HKCR, u"Sample.Connect\\CurVer"));
    EXPECT_FALSE(tree.KeyExists(HKCU, kAddinKey));
    EXPECT_TRUE(tree.KeyExists(HKCU, u"Software\\Microsoft\\Office\\Word\\Addins\\Other.Connect"));

    // Unregistering what is not there is not an error.
    EXPECT_EQ(ModuleRegistrar().Run(kScript, RegistrarMode::Unregister, tree), S_OK);
    EXPECT_TRUE(tree.KeyExists(HKCR, u"CLSID"));
}

TEST(RegistrarTest, ReplacementTextsAreTakenLiterally) {
    // A module path with a quote, braces and spaces must not change the script's structure.
    CRegistrar registrar;
    registrar.AddReplacement(u"MODULE", u"/opt/it's { odd }/lib.so' } HKCU { Evil = s 'x");
    CRegistryTree tree;
    ASSERT_EQ(registrar.Run(u"HKCR { Server = s '%MODULE%' }", RegistrarMode::Register, tree),
              S_OK);
    EXPECT_EQ(tree.GetString(HKCR, u"Server"), u"/opt/it's { odd }/lib.so' } HKCU { Evil = s 'x");
    EXPECT_FALSE(tree.KeyExists(HKCU, u"Evil"));
}

TEST(RegistrarTest, ByteOrderMarkIsSkipped) {
    CRegistryTree tree;
    ASSERT_EQ(CRegistrar().Run(u"\uFEFFHKCU { Key = s 'x' }", RegistrarMode::Register, tree), S_OK);
    EXPECT_EQ(tree.GetString(HKCU, u"Key"), u"x");
}

TEST(RegistrarTest, DeleteRemovesAKeyAtRegistration) {
    CRegistryTree tree;
    tree.CreateKey(HKCR, u"Legacy.Name\\CLSID");
    ASSERT_EQ(CRegistrar().Run(u"HKCR { Delete Legacy.Name Sample.Name = s 'x' }",
                               RegistrarMode::Register, tree),
              S_OK);
    EXPECT_FALSE(tree.KeyExists(HKCR, u"Legacy.Name"));
    EXPECT_EQ(tree.GetString(HKCR, u"Sample.Name"), u"x");
}

TEST(RegistrarTest, MalformedScriptsChangeNothing) {
    const std::u16string_view scripts[] = {
        u"HKLM { Key = s 'x' }",           // a hive we do not keep
        u"HKCR { Key = s 'x' ",            // block not closed
        u"HKCR { Key = s 'x }",            // quote not closed
        u"HKCR { Key = s '%UNKNOWN%' }",   // no such replacement
        u"HKCR { Key = s '100%' }",        // lone percent sign
        u"HKCR { Key = d 'twelve' }",      // not a number
        u"HKCR { Key = d '4294967296' }",  // beyond a DWORD
        u"HKCR { Key = b '0102' }",        // binary values are not supported
        u"HKCR { val Name }",              // value without data
        u"HKCR { Key = s 'x' } }",         // stray brace
    };
    for (const std::u16string_view script : scripts) {
        CRegistryTree tree;
        tree.SetValue(HKCR, u"Key", u"", std::u16string(u"before"));
        EXPECT_EQ(CRegistrar().Run(script, RegistrarMode::Register, tree), DISP_E_EXCEPTION)
            << std::string(script.begin(), script.end());
        EXPECT_EQ(tree.GetString(HKCR, u"Key"), u"before");
    }
}

TEST(RegistrarTest, RunsAgainstTheRegistryFile) {
    testsupport::CTempFolder folder;
    const CRegistryStore store(folder.Path() / "registry.json");
    ASSERT_EQ(ModuleRegistrar().Run(kScript, RegistrarMode::Register, store), S_OK);
    CRegistryTree tree;
    ASSERT_EQ(store.Read(&tree), S_OK);
    EXPECT_EQ(tree.GetDword(HKCU, kAddinKey, u"LoadBehavior"), 3u);
    EXPECT_EQ(CRegistrar().Run(kScript, RegistrarMode::Register, store), DISP_E_EXCEPTION);
}

TEST(TypeLibRegistrationTest, WritesAndRemovesLibraryAndInterfaceKeys) {
    TypeLibrary library;
    ASSERT_EQ(
        LoadTypeLibrary(R"({"name": "SampleLib", "uuid": "{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B7}",
        "version": "1.0", "lcid": 1033, "helpstring": "Sample 1.0 Type Library", "types": [
        {"kind": "interface", "name": "ISample", "uuid": "{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B8}",
         "flags": ["dual"], "base": "IDispatch"},
        {"kind": "dispinterface", "name": "_ISampleEvents",
         "uuid": "{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B9}"},
        {"kind": "interface", "name": "IPrivate", "uuid": "{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5BA}"}]})",
                        &library),
        S_OK);
    CRegistryTree tree;
    ASSERT_EQ(RegisterTypeLib(library, u"/opt/sample/libsample.so", u"/opt/sample", tree), S_OK);
    const std::u16string version = u"TypeLib\\{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B7}\\1.0";
    const std::u16string platform = sizeof(void*) == 8 ? u"win64" : u"win32";
    EXPECT_EQ(tree.GetString(HKCR, version), u"Sample 1.0 Type Library");
    EXPECT_EQ(tree.GetString(HKCR, version + u"\\409\\" + platform), u"/opt/sample/libsample.so");
    EXPECT_EQ(tree.GetString(HKCR, version + u"\\FLAGS"), u"0");
    EXPECT_EQ(tree.GetString(HKCR, version + u"\\HELPDIR"), u"/opt/sample");
    const std::u16string dual = u"Interface\\{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B8}";
    EXPECT_EQ(tree.GetString(HKCR, dual), u"ISample");
    EXPECT_EQ(tree.GetString(HKCR, dual + u"\\ProxyStubClsid32"),
              u"{00020424-0000-0000-C000-000000000046}");
    EXPECT_EQ(tree.GetString(HKCR, dual + u"\\TypeLib", u"Version"), u"1.0");
    EXPECT_EQ(tree.GetString(
                  HKCR, u"Interface\\{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B9}\\ProxyStubClsid32"),
              u"{00020420-0000-0000-C000-000000000046}");
    EXPECT_FALSE(tree.KeyExists(HKCR, u"Interface\\{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5BA}"));

    ASSERT_EQ(UnRegisterTypeLib(library, tree), S_OK);
    EXPECT_FALSE(tree.KeyExists(HKCR, u"TypeLib\\{2E4A8C1B-7D3F-4A59-8B60-C1D2E3F4A5B7}"));
    EXPECT_TRUE(tree.SubKeyNames(HKCR, u"Interface").empty());
    EXPECT_EQ(UnRegisterTypeLib(library, tree), TYPE_E_LIBNOTREGISTERED);
}

}  // namespace
}  // namespace quillora::com
