// The Office stand-in: finding and loading an add-in through the registry, reading customUI,
// resolving callback names and playing the user on controls.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/com/Registry.h"
#include "tests/addin/AddInFixture.h"
#include "wordhost/AddInRegistry.h"
#include "wordhost/CallbackNames.h"
#include "wordhost/CustomUi.h"
#include "wordhost/HostError.h"

namespace quillora::wordhost {
namespace {

using addintest::CAddInTest;
using addintest::RegistryFile;

constexpr char16_t kWordKey[] =
    u"Software\\Microsoft\\Office\\Word\\Addins\\QuilloraxPlugin.Connect";
constexpr char16_t kServerKey[] = u"CLSID\\{69FEA891-E46D-43DA-A07A-8A1F0346B9AA}\\InprocServer32";

// The message of the CHostError `action` throws, or "" when it throws none.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CHostError& error) {
        return error.what();
    }
    return "";
}

void EditRegistry(const std::function<void(com::CRegistryTree&)>& edit) {
    ASSERT_EQ(com::CRegistryStore(RegistryFile()).Edit([&](com::CRegistryTree& tree) {
        edit(tree);
        return com::S_OK;
    }),
              com::S_OK);
}

TEST(OfficeHostTest, FindsTheAddInAsWordDoes) {
    const auto addIns = RegisteredWordAddIns(com::CRegistryStore(RegistryFile()));
    ASSERT_EQ(addIns.size(), 1u);
    EXPECT_EQ(addIns[0].progId, u"QuilloraxPlugin.Connect");
    EXPECT_EQ(addIns[0].loadBehavior, 3u);
    EXPECT_TRUE(addIns[0].LoadsAtStartup());
}

TEST(OfficeHostTest, LoadFailuresSayWhatIsWrong) {
    const struct {
        const char* title;
        std::u16string progId;
        std::function<void(com::CRegistryTree&)> edit;
        std::string message;
    } cases[] = {
        {"not registered for Word", u"Other.Connect", [](com::CRegistryTree&) {},
         "the add-in Other.Connect is not registered for Word"},
        {"not loaded at start-up", u"QuilloraxPlugin.Connect",
         [](com::CRegistryTree& tree) {
             tree.SetValue(com::RegistryRoot::CurrentUser, kWordKey, u"LoadBehavior",
                           com::DWORD{0});
         },
         "is not set to load at start-up (LoadBehavior 0)"},
        {"server missing", u"QuilloraxPlugin.Connect",
         [](com::CRegistryTree& tree) {
             tree.SetValue(com::RegistryRoot::ClassesRoot, kServerKey, u"",
                           std::u16string(u"/no/such/quilloraWordPlugin.so"));
         },
         "cannot be created from its server /no/such/quilloraWordPlugin.so: 0x800401F8"},
    };
    for (const auto& c : cases) {
        EditRegistry(c.edit);
        COfficeHost host{com::CRegistryStore(RegistryFile())};
        const std::string message = ErrorOf([&] { host.Start(c.progId); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.title << ": " << message;
        EXPECT_FALSE(host.Started());
        addintest::RegisterAddIn();
    }
}

TEST(OfficeHostTest, CustomUiThatOfficeWouldRefuseIsAnError) {
    const struct {
        const char* title;
        std::u16string xml;
        std::string message;
    } cases[] = {
        {"not XML", u"<customUI", "does not parse"},
        {"another root", u"<ribbon xmlns='http://schemas.microsoft.com/office/2006/01/customui'/>",
         "no customUI root"},
        {"another schema",
         u"<customUI xmlns='http://schemas.microsoft.com/office/2009/07/customui'/>",
         "no customUI root"},
        {"an id twice",
         u"<customUI xmlns='http://schemas.microsoft.com/office/2006/01/customui'><ribbon><tabs>"
         u"<tab id='t'><group id='g'><button id='b'/><button id='b'/></group></tab>"
         u"</tabs></ribbon></customUI>",
         "uses the id b twice"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf([&] { CCustomUi::Parse(c.xml); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.title << ": " << message;
    }
}

TEST(OfficeHostTest, CustomUiElementsComeInDocumentOrderUnderTheirNearestIdAtAnyDepth) {
    const CCustomUi customUi = CCustomUi::Parse(
        u"<customUI xmlns='http://schemas.microsoft.com/office/2006/01/customui'><ribbon><tabs>"
        u"<tab id='t'><group id='g'><box><button id='b1'/></box><menu id='m'><button id='b2'/>"
        u"</menu><button id='b3'/></group><group id='h'/></tab></tabs></ribbon></customUI>");
    std::u16string order;
    for (const RibbonElement& element : customUi.Elements()) {
        order += element.id + u"<" + element.parentId + u" ";
    }
    EXPECT_EQ(order, u"t< g<t b1<g m<g b2<m b3<g h<t ");

    // 200,000 nested elements once overflowed the host's stack while the ids were gathered.
    constexpr int kDepth = 200000;
    std::u16string deep =
        u"<customUI xmlns='http://schemas.microsoft.com/office/2006/01/customui'>";
    for (int level = 0; level < kDepth; ++level) {
        deep += u"<box>";
    }
    deep += u"<button id='inner'/>";
    for (int level = 0; level < kDepth; ++level) {
        deep += u"</box>";
    }
    deep += u"<button id='after'/></customUI>";
    const CCustomUi deepUi = CCustomUi::Parse(deep);
    ASSERT_EQ(deepUi.Elements().size(), 2u);
    EXPECT_EQ(deepUi.Elements()[1].id, u"after");
    EXPECT_EQ(deepUi.Elements()[1].parentId, u"");
}

TEST_F(CAddInTest, UnknownCallbackNameIsAnErrorNamingControlAndAttribute) {
    const CCustomUi customUi = CCustomUi::Parse(
        u"<customUI xmlns='http://schemas.microsoft.com/office/2006/01/customui' "
        u"onLoad='OnLoadRibbon'><ribbon><tabs><tab id='t'><group id='g'>"
        u"<button id='butKnown' onAction='RibbonHelpClick'/>"
        u"<button id='butUnknown' getLabel='RibbonGetNoSuchLabel'/>"
        u"</group></tab></tabs></ribbon></customUI>");
    EXPECT_EQ(customUi.Find(u"butKnown")->parentId, u"g");
    const std::string message = ErrorOf([&] { ResolveCallbacks(m_host.AddIn(), customUi); });
    EXPECT_EQ(message,
              "control butUnknown attribute getLabel names RibbonGetNoSuchLabel, which the add-in "
              "does not know");
}

TEST_F(CAddInTest, ControlsArePlayedByTheirKind) {
    EXPECT_EQ(m_host.Read(u"butShowTransColor").pressed, false);
    m_host.Press(u"butShowTransColor");
    EXPECT_EQ(m_host.Read(u"butShowTransColor").pressed, true);
    m_host.Press(u"butShowTransColor");
    EXPECT_EQ(m_host.Read(u"butShowTransColor").pressed, false);

    const struct {
        const char* title;
        std::function<void()> action;
        std::string message;
    } refused[] = {
        {"pressing a gallery", [&] { m_host.Press(u"galTransToColor"); },
         "control galTransToColor is a gallery, which is not pressed but chosen from"},
        {"choosing from a button", [&] { m_host.Choose(u"butHelp", 0); },
         "control butHelp is a button, which has no items to choose from"},
        {"an item past the end", [&] { m_host.Choose(u"galTransToColor", 60); },
         "control galTransToColor has no item 60"},
        {"a disabled control", [&] { m_host.Press(u"butTranslateAll"); },
         "control butTranslateAll cannot be pressed: it is disabled"},
        {"an unknown control", [&] { m_host.Read(u"butMissing"); },
         "the ribbon has no control butMissing"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(ErrorOf(c.action), c.message) << c.title;
    }
}

}  // namespace
}  // namespace quillora::wordhost
