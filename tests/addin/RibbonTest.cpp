// The ribbon as Office sees it: the XML, every callback by name, the states, images, language
// drop-downs, colour galleries and the commands that open the engine's dialogs.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/office/Png.h"
#include "platform/text/Convert.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "quillora/Config.h"
#include "tests/addin/AddInFixture.h"
#include "wordhost/HostError.h"

namespace quillora::addintest {
namespace {

using office::CBitmap;
using office::Rgba;
using testsupport::FakeReply;
using wordhost::ControlState;

// The strip is loaded and decoded once per process through a static local, and later calls return
// the same bitmap. A missing file or a failed decode records a failure and leaves an empty bitmap.
const CBitmap& Strip() {
    static const CBitmap strip = [] {
        std::ifstream file(std::string(QUILLORA_ADDIN_RESOURCES) + "/PNG/338.png",
                           std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        CBitmap decoded;
        EXPECT_EQ(office::DecodePng(bytes.str(), &decoded), com::S_OK);
        return decoded;
    }();
    return strip;
}

// Row 1 holds the alternate image. For example, Cell(3, 1) is the signed-out translate button and
// Cell(2, 1) is About with an update offered. A cell outside the strip yields an empty bitmap, so
// the comparison fails instead of the test crashing.
CBitmap Cell(int column, int row) {
    return office::CutCell(Strip(), column, row).value_or(CBitmap());
}

// Word colours keep red in the low byte. For 0x794215 this gives r 0x15, g 0x42 and b 0x79, with
// alpha forced to 0xFF.
Rgba Opaque(std::uint32_t wordColor) {
    return {static_cast<std::uint8_t>(wordColor & 0xFF),
            static_cast<std::uint8_t>((wordColor >> 8) & 0xFF),
            static_cast<std::uint8_t>((wordColor >> 16) & 0xFF), 0xFF};
}

// Keeps the ids in item order, so comparisons also check the order of a drop-down's items.
std::vector<std::u16string> ItemIds(const ControlState& state) {
    std::vector<std::u16string> ids;
    for (const auto& item : state.items) {
        ids.push_back(item.id);
    }
    return ids;
}

// The English and Chinese ribbon documents differ. Only the English one has the
// butShowTermCheckColors toggle, the two term galleries call different onAction callbacks, and the
// Chinese source label starts with three spaces.
TEST_F(CAddInTest, BothRibbonDocumentsLoadWithEveryCallbackResolved) {
    const struct {
        win::LANGID language;
        std::u16string tabLabel;
        bool termToggle;
        std::u16string termGalleryAction;
        std::u16string sourceLabel;
    } cases[] = {
        {win::kLangEnglishUS, u"Quillora", true, u"SetColorClick", u"Source language:"},
        {win::kLangChinesePRC, u"琢言翻译", false, u"RibbonTermCheckColorClick", u"   源语言:"},
    };
    for (const auto& c : cases) {
        Restart(c.language);  // Start parses the XML and resolves every callback, or throws
        const wordhost::CCustomUi& ui = m_host.CustomUi();
        EXPECT_EQ(ui.Find(u"tabQuillorax")->Attribute(u"label"), c.tabLabel);
        EXPECT_EQ(ui.Find(u"butShowTermCheckColors") != nullptr, c.termToggle);
        EXPECT_EQ(ui.Find(u"galTermCheckColors")->Attribute(u"onAction"), c.termGalleryAction);
        EXPECT_EQ(m_host.Read(u"dropDownFrom").label, c.sourceLabel);
        EXPECT_EQ(ui.OnLoad(), u"OnLoadRibbon");
        EXPECT_EQ(ui.LoadImage(), u"OnLoadImage");
        // A byte-order mark at the start of the resource must be dropped before the XML reaches
        // the host.
        EXPECT_FALSE(m_host.CustomUiXml().starts_with(u"\uFEFF")) << "byte-order mark skipped";
    }
}

// How a callback is called: c control, R ribbon, n image name, i index, v pressed flag,
// r selected id by reference; out-values p picture, b boolean, s text, l number.
struct CallbackRow {
    // The name is used both for GetIDsOfNames and for the call by name.
    const char16_t* name;
    // The DISPID that looking up the name must return.
    com::DISPID id;
    // Holds one letter per positional argument, in the order passed, using the key above. A letter
    // outside the key fails the test in CArguments::Make.
    const char* arguments;
    // Id of the ribbon control that the 'c' argument wraps. It is empty in rows without a control
    // argument.
    const char16_t* control;
};

// The test that walks this table checks that it holds 51 rows, so adding or removing a callback
// means changing that count as well.
const CallbackRow kCallbacks[] = {
    {u"OnLoadRibbon", 1, "R", u""},
    {u"OnLoadImage", 2, "np", u""},
    {u"GetColorToggleImg", 90, "cp", u"butShowTransColor"},
    {u"GetImage", 91, "cp", u"butHelp"},
    {u"GetReadOrderImage", 92, "cp", u"butSourceReadOrder"},
    {u"RibbonGetReadOrderVisible", 93, "cb", u"butSourceReadOrder"},
    {u"GetReadOrderScreentip", 94, "cs", u"butResultReadOrder"},
    {u"RibbonReadOrderClick", 95, "c", u"butSourceReadOrder"},
    {u"GetColorItemCount", 101, "cl", u"galTransToColor"},
    {u"GetColorItemId", 102, "cis", u"galTransToColor"},
    {u"GetColorItemLabel", 103, "cis", u"galTransToColor"},
    {u"GetColorItemImage", 104, "cip", u"galTransToColor"},
    {u"GetColorItemHeight", 105, "cl", u"galTransToColor"},
    {u"GetColorItemWidth", 106, "cl", u"galTransToColor"},
    {u"GetSelectedColorImage", 107, "cp", u"galTransToColor"},
    {u"GetColorSelectedIndex", 108, "cl", u"galTransToColor"},
    {u"SetColorClick", 109, "cri", u"galTransToColor"},
    {u"SetFromColorNoneClick", 110, "c", u"butTransFromColorNone"},
    {u"SetToColorNoneClick", 111, "c", u"butTransToColorNone"},
    {u"SetCustomColorClick", 112, "c", u"butTransToColorMore"},
    {u"RibbonGetUiVisible", 3, "cb", u"butTranslateSel"},
    {u"RibbonGetUiEnabled", 4, "cb", u"butTranslateSel"},
    {u"DoLogin", 10, "", u""},
    {u"RibbonLoginClick", 11, "c", u"butLogin"},
    {u"RibbonHelpClick", 12, "c", u"butHelp"},
    {u"RibbonAboutClick", 13, "c", u"butAbout"},
    {u"RibbonOptionsClick", 14, "c", u"butOptions"},
    {u"RibbonGetLoginLabel", 15, "cs", u"butLogin"},
    {u"RibbonTranslateSelClick", 21, "c", u"butTranslateSel"},
    {u"RibbonTranslateAllClick", 22, "c", u"butTranslateAll"},
    {u"RibbonTranslateConfigClick", 23, "c", u"butTranslateConfig"},
    {u"RibbonShowSourceClick", 31, "c", u"butShowSource"},
    {u"RibbonShowResultClick", 32, "c", u"butShowResult"},
    {u"RibbonShowAllClick", 33, "c", u"butShowAll"},
    {u"RibbonShowHideTransColors", 34, "cv", u"butShowTransColor"},
    {u"RibbonExportResultClick", 41, "c", u"butExportResult"},
    {u"RibbonExportAllClick", 42, "c", u"butExportAll"},
    {u"RibbonDropDownTransConfigClick", 51, "cri", u"dropDownFrom"},
    {u"OnGetDropDownTransConfigCount", 52, "cl", u"dropDownFrom"},
    {u"OnGetDropDownTransConfigId", 53, "cis", u"dropDownFrom"},
    {u"OnGetDropDownTransConfigLabel", 54, "cis", u"dropDownFrom"},
    {u"OnGetDropDownTransConfigSelIdx", 55, "cl", u"dropDownFrom"},
    {u"RibbonDigitCheckClick", 61, "cv", u"butDigitCheck"},
    {u"RibbonDigitSelectColorClick", 62, "cri", u"galDigitCheckColors"},
    {u"RibbonPunctuateFullCheckClick", 71, "cv", u"butPunctuateFullCheck"},
    {u"RibbonPunctuateHalfCheckClick", 72, "cv", u"butPunctuateHalfCheck"},
    {u"RibbonPunctuateSelectColorClick", 73, "cri", u"galPunctuateCheckColors"},
    {u"RibbonAddTermClick", 81, "c", u"buttermAdd"},
    {u"RibbonShowCorporalClick", 82, "c", u"butTermLib"},
    {u"RibbonTermProffreadClick", 83, "c", u"butTermCheck"},
    {u"RibbonTermCheckColorClick", 84, "cri", u"galTermCheckColors"},
};

// Storage for one call's arguments, alive until the call returns.
class CArguments {
public:
    // By-reference kinds point into this object's members, so the object must outlive the Invoke
    // call that uses Values().
    CArguments(wordhost::COfficeHost& host, const CallbackRow& row)
        : m_control(host.Control(row.control)) {
        // The ribbon UI object is created for every row, though only OnLoadRibbon's 'R' argument
        // uses it.
        office::CreateRibbonUI(nullptr, m_ribbon.Put());
        for (const char kind : std::string_view(row.arguments)) {
            m_values.push_back(Make(kind));
        }
    }
    // Only m_picture is released here, because an image callback leaves a counted interface
    // pointer in it. Text results are held by CComBSTR.
    ~CArguments() {
        if (m_picture != nullptr) {
            m_picture->Release();
        }
    }
    // A copy would keep VARIANTs that still point into the source's members.
    CArguments(const CArguments&) = delete;
    CArguments& operator=(const CArguments&) = delete;

    // The VARIANTs are in the order of row.arguments, which is the order Invoke passes them.
    const std::vector<com::VARIANT>& Values() const { return m_values; }

private:
    // Fills a zeroed VARIANT, so an unknown letter is returned as VT_EMPTY after the failure is
    // recorded.
    com::VARIANT Make(char kind) {
        com::VARIANT value{};
        switch (kind) {
            case 'c':
                value.vt = com::VT_DISPATCH;
                value.pdispVal = m_control.Get();
                break;
            case 'R':
                value.vt = com::VT_DISPATCH;
                value.pdispVal = m_ribbon.Get();
                break;
            case 'n':
                value.vt = com::VT_BSTR;
                value.bstrVal = m_imageName.Get();
                break;
            case 'i':
                value.vt = com::VT_I4;
                // Index 1 is within range both for the 60-item colour galleries and for the
                // five-item source drop-down.
                value.lVal = 1;
                break;
            case 'v':
                value.vt = com::VT_BOOL;
                value.boolVal = com::VARIANT_TRUE;
                break;
            case 'r':
                value.vt = com::VT_BSTR | com::VT_BYREF;
                // The callback receives the address of m_selectedId, which starts out pointing at
                // "en" held by m_selectedIdText.
                value.pbstrVal = &m_selectedId;
                break;
            case 'p':
                value.vt = com::VT_DISPATCH | com::VT_BYREF;
                value.ppdispVal = &m_picture;
                break;
            case 'b':
                value.vt = com::VT_BOOL | com::VT_BYREF;
                value.pboolVal = &m_flag;
                break;
            case 's':
                value.vt = com::VT_BSTR | com::VT_BYREF;
                value.pbstrVal = m_text.Put();
                break;
            case 'l':
                value.vt = com::VT_I4 | com::VT_BYREF;
                value.plVal = &m_number;
                break;
            default:
                ADD_FAILURE() << "unknown argument kind " << kind;
        }
        return value;
    }

    com::ComPtr<office::IRibbonControl> m_control;
    com::ComPtr<office::IRibbonUI> m_ribbon;
    com::CComBSTR m_imageName{u"IMG_COLOR_MORE"};
    com::CComBSTR m_selectedIdText{u"en"};
    // This must stay declared after m_selectedIdText, because members are initialised in
    // declaration order and it reads that string.
    com::BSTR m_selectedId = m_selectedIdText.Get();
    com::IDispatch* m_picture = nullptr;
    com::VARIANT_BOOL m_flag = com::VARIANT_FALSE;
    com::CComBSTR m_text;
    std::int32_t m_number = 0;
    // Filled in the constructor body, after every member it points into already exists.
    std::vector<com::VARIANT> m_values;
};

// The HRESULT is not checked. The id starts as DISPID_UNKNOWN, so that value is returned when the
// call leaves it unset.
com::DISPID DispatchIdOf(com::IDispatch* object, std::u16string name) {
    // The name is taken by value so that data() gives the writable char16_t* that GetIDsOfNames
    // expects.
    char16_t* names[] = {name.data()};
    com::DISPID id = com::DISPID_UNKNOWN;
    object->GetIDsOfNames(com::GUID_NULL, names, 1, com::LOCALE_USER_DEFAULT, &id);
    return id;
}

// For each row, looking up the name must give the row's id, and invoking by name with the row's
// argument kinds must succeed.
TEST_F(CAddInTest, EveryCallbackAnswersByNameWithItsDispatchIdAndArgumentKinds) {
    SignIn(u"alice");
    for (const CallbackRow& row : kCallbacks) {
        SCOPED_TRACE(text::Utf16ToUtf8(row.name));
        EXPECT_EQ(DispatchIdOf(m_host.AddIn(), row.name), row.id);
        const CArguments arguments(m_host, row);
        EXPECT_EQ(m_host.Invoke(row.name, arguments.Values()), com::S_OK);
    }
    EXPECT_EQ(std::size(kCallbacks), 51u);
}

// The cases show the order of the checks. The argument count is checked first, then the types of
// all arguments, and only then the control object. For example, a null control next to a by-value
// count still gives DISP_E_TYPEMISMATCH rather than E_INVALIDARG.
TEST_F(CAddInTest, CallbacksRefuseMissingOrMistypedArguments) {
    com::CComBSTR notAControl(u"butLogin");
    std::int32_t number = 0;
    com::VARIANT text{};
    text.vt = com::VT_BSTR;
    text.bstrVal = notAControl.Get();
    com::VARIANT nothing{};
    nothing.vt = com::VT_DISPATCH;
    com::VARIANT application{};
    application.vt = com::VT_DISPATCH;
    // The application object is a valid dispatch pointer but not a ribbon control, so it passes
    // the type check and fails later with E_INVALIDARG.
    application.pdispVal = &m_host.Application();
    com::VARIANT count{};
    count.vt = com::VT_I4 | com::VT_BYREF;
    count.plVal = &number;
    com::VARIANT_BOOL enabled = com::VARIANT_FALSE;
    com::VARIANT flag{};
    flag.vt = com::VT_BOOL | com::VT_BYREF;
    flag.pboolVal = &enabled;
    com::VARIANT byValue{};
    byValue.vt = com::VT_I4;
    const struct {
        const char* title;
        const char16_t* name;
        std::vector<com::VARIANT> arguments;
        com::HRESULT expected;
    } cases[] = {
        {"no control", u"RibbonHelpClick", {}, com::DISP_E_BADPARAMCOUNT},
        {"text for the control", u"RibbonHelpClick", {text}, com::DISP_E_TYPEMISMATCH},
        {"null control", u"RibbonGetUiEnabled", {nothing, flag}, com::E_INVALIDARG},
        {"another object for the control",
         u"RibbonGetUiEnabled",
         {application, flag},
         com::E_INVALIDARG},
        {"a number for a flag",
         u"RibbonGetUiEnabled",
         {application, count},
         com::DISP_E_TYPEMISMATCH},
        {"out-value passed by value",
         u"GetColorItemCount",
         {nothing, byValue},
         com::DISP_E_TYPEMISMATCH},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_host.Invoke(c.name, c.arguments), c.expected) << c.title;
    }
}

// followsSignIn means the control is enabled only when signed in. imageColumn picks the strip
// column to compare. imageFollowsSignIn selects row 1 while signed out.
TEST_F(CAddInTest, SigningInEnablesTheCommandsAndSwitchesTheirImages) {
    // Controls without an enabled callback stay enabled either way.
    const struct {
        const char16_t* id;
        bool followsSignIn;
        int imageColumn;  // -1: no image to compare
        bool imageFollowsSignIn;
    } controls[] = {
        {u"butLogin", false, 0, false},          {u"butHelp", false, 1, false},
        {u"butAbout", false, 2, false},          {u"dropDownFrom", true, -1, false},
        {u"butTranslateSel", true, 3, true},     {u"butTranslateAll", true, 4, true},
        {u"butTranslateConfig", true, 5, false}, {u"butShowSource", true, 6, true},
        {u"butShowResult", true, 7, true},       {u"butShowAll", true, 8, true},
        {u"butShowTransColor", false, 9, false}, {u"butTermCheck", true, -1, false},
        {u"butDigitCheck", true, -1, false},     {u"buttermAdd", true, 12, true},
        {u"butTermLib", true, 13, true},         {u"butOptions", true, 5, false},
        {u"menuExport", false, 15, true},        {u"butExportAll", true, -1, false},
        {u"butSourceReadOrder", true, 16, true}, {u"galTransSourceColor", false, -1, false},
    };
    // The signed-out pass runs first, because nothing here signs out again. Each pass restarts, so
    // it reads a freshly loaded ribbon.
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        if (signedIn) {
            SignIn(u"alice");
        }
        Restart(win::kLangEnglishUS);
        for (const auto& control : controls) {
            SCOPED_TRACE(text::Utf16ToUtf8(control.id));
            const ControlState& state = m_host.Read(control.id);
            EXPECT_EQ(state.enabled, signedIn || !control.followsSignIn);
            // butSourceReadOrder is the only control allowed to be invisible, because it hides
            // when both reading orders are equal.
            EXPECT_TRUE(state.visible || control.id == std::u16string_view(u"butSourceReadOrder"));
            if (control.imageColumn >= 0) {
                ASSERT_TRUE(state.image.has_value());
                // The bool converts to the row number. butTranslateSel compares with Cell(3, 1)
                // signed out and Cell(3, 0) signed in, while butOptions uses Cell(5, 0) in both
                // passes.
                EXPECT_TRUE(*state.image ==
                            Cell(control.imageColumn, control.imageFollowsSignIn && !signedIn));
            }
        }
        EXPECT_EQ(m_host.Read(u"butLogin").label, signedIn ? u"alice" : u"Login");
        EXPECT_FALSE(m_host.Read(u"menuPunctuateCheck").image.has_value());
        EXPECT_FALSE(m_host.Read(u"butSourceReadOrder").visible) << "both orders are equal";
        // The expected screentip includes its trailing space.
        EXPECT_EQ(m_host.Read(u"butResultReadOrder").screentip, u"Left to right ");
        // The button for more target colours shows Cell(10, 0) in both passes.
        EXPECT_TRUE(*m_host.Read(u"butTransToColorMore").image == Cell(10, 0));
    }
}

// An update reply naming V9.0.0 switches About to row 1 of its column. The restart makes the
// ribbon read the offered reply.
TEST_F(CAddInTest, AboutButtonShowsWhenAnUpdateIsOffered) {
    FakeReply offered;
    offered.body = R"({"version":"V9.0.0"})";
    Service().Answer("/apis/uaa/v1/applications/WEB-PLUGIN", offered);
    Restart(win::kLangEnglishUS);
    EXPECT_TRUE(*m_host.Read(u"butAbout").image == Cell(2, 1));
    // The answer is set back to a 404 before the test ends.
    FakeReply missing;
    missing.status = 404;
    Service().Answer("/apis/uaa/v1/applications/WEB-PLUGIN", missing);
}

// The source list is zh, en, ja, fr and then "none", labelled Select. Choosing a source
// invalidates the target and domain drop-downs and selects the first target. For example, en lists
// fr and zh, and zh lists ja and en.
TEST_F(CAddInTest, ChoosingASourceLanguageListsItsTargetsAndDomains) {
    SignIn(u"alice");
    Restart(win::kLangEnglishUS);
    const std::vector<std::u16string> languages = {u"zh", u"en", u"ja", u"fr", u"none"};
    EXPECT_EQ(ItemIds(m_host.Read(u"dropDownFrom")), languages);
    EXPECT_EQ(m_host.Read(u"dropDownFrom").items[4].label, u"Select");
    const struct {
        int source;
        std::vector<std::u16string> targets;
        std::vector<std::u16string> domains;  // of the first target, which is selected
    } cases[] = {
        {1, {u"fr", u"zh"}, {u"common"}},
        {0, {u"ja", u"en"}, {u"common"}},
        {3, {u"en"}, {}},  // the pair's only domain is not in the catalogue
        {4, {}, {}},       // "none" translates into nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text::Utf16ToUtf8(languages[static_cast<std::size_t>(c.source)]));
        // Cleared before each choice, so Invalidations holds only what that choice caused.
        m_host.ClearInvalidations();
        m_host.Choose(u"dropDownFrom", c.source);
        EXPECT_EQ(m_host.Invalidations(),
                  (std::vector<std::u16string>{u"dropDownTo", u"dropDownProfession"}));
        EXPECT_EQ(ItemIds(m_host.Read(u"dropDownTo")), c.targets);
        EXPECT_EQ(ItemIds(m_host.Read(u"dropDownProfession")), c.domains);
        if (!c.targets.empty()) {
            EXPECT_EQ(m_host.Read(u"dropDownTo").selectedIndex, 0);
        }
        m_host.ClearInvalidations();
        // Choosing the same index a second time must invalidate nothing.
        m_host.Choose(u"dropDownFrom", c.source);
        EXPECT_TRUE(m_host.Invalidations().empty()) << "the same choice again changes nothing";
    }
    m_host.Choose(u"dropDownFrom", 0);
    m_host.Read(u"dropDownTo");
    // The count is taken before choosing the target, so the check below sees only the refresh that
    // this choice causes.
    const int profession = m_host.Queries(u"dropDownProfession");
    m_host.Choose(u"dropDownTo", 1);  // zh -> en has two domains
    EXPECT_EQ(ItemIds(m_host.Read(u"dropDownProfession")),
              (std::vector<std::u16string>{u"common", u"news"}));
    EXPECT_EQ(m_host.Queries(u"dropDownProfession"), profession + 1);
    EXPECT_EQ(m_host.Queries(u"dropDownFrom"), 1) << "only invalidated controls are asked again";
}

// Galleries hold 60 items whose id and label are both "<gallery>_<index>". Swatch widths differ
// per item: item 9 is 10 wide and item 10 is 16 wide. The gallery's own image shows the selected
// colour.
TEST_F(CAddInTest, GalleriesOfferThePaletteAndSelectTheirColour) {
    CCustomStyle* style = CConfig::GetConfig()->GetCustomStyle();
    style->digitColor = 0x123456;  // chosen earlier in the colour dialog
    const ControlState& target = m_host.Read(u"galTransToColor");
    // ASSERT guards the item indexing below.
    ASSERT_EQ(target.items.size(), 60u);
    EXPECT_EQ(target.items[7].id, u"galTransToColor_7");
    EXPECT_EQ(target.items[7].label, u"galTransToColor_7");
    EXPECT_EQ(target.items[9].image->Width(), 10);
    EXPECT_EQ(target.items[10].image->Width(), 16);
    EXPECT_EQ(target.items[3].image->Pixel(4, 4), Opaque(0x794215));
    EXPECT_EQ(target.selectedIndex, 6);
    // The target gallery's image shows 0x59BB9B, the colour of selected item 6.
    EXPECT_EQ(target.image->Pixel(8, 8), Opaque(0x59BB9B));
    EXPECT_EQ(m_host.Read(u"galDigitCheckColors").selectedIndex, std::nullopt)
        << "a colour the palette lacks selects no item";
    EXPECT_EQ(m_host.Read(u"butShowTermCheckColors").image->Pixel(3, 3), Opaque(0xFFFFFF));

    // Item 21 stores 0x595959 and invalidates only this gallery.
    m_host.Choose(u"galTransToColor", 21);
    EXPECT_EQ(style->toColor, 0x595959);
    EXPECT_EQ(m_host.Invalidations(), std::vector<std::u16string>{u"galTransToColor"});
    EXPECT_EQ(m_host.Read(u"galTransToColor").selectedIndex, 21);

    m_host.ClearInvalidations();
    // Item 2 of the term gallery stores 0xE1ECEE. It invalidates the toggle button that shows the
    // term colour, not the gallery.
    m_host.Choose(u"galTermCheckColors", 2);
    EXPECT_EQ(style->termColor, 0xE1ECEE);
    EXPECT_EQ(m_host.Invalidations(), std::vector<std::u16string>{u"butShowTermCheckColors"});
}

// None stores kNoColor and selects no item. The swatch draws grey lines on a transparent ground:
// pixels 0 and 7 of row 0 are 0xCCCCCC and pixel 3 is clear.
TEST_F(CAddInTest, NoneShowsAHatchedSwatchAndClearsTheColour) {
    m_host.Press(u"butTransFromColorNone");
    EXPECT_EQ(CConfig::GetConfig()->GetCustomStyle()->fromColor, CCustomStyle::kNoColor);
    const ControlState& gallery = m_host.Read(u"galTransSourceColor");
    EXPECT_EQ(gallery.image->Pixel(0, 0), Opaque(0xCCCCCC));
    EXPECT_EQ(gallery.image->Pixel(7, 0), Opaque(0xCCCCCC));
    EXPECT_EQ(gallery.image->Pixel(3, 0).a, 0) << "transparent between the lines";
    EXPECT_EQ(gallery.selectedIndex, std::nullopt);
}

// Each "more" button opens exactly one colour dialog starting at colour 0. A chosen colour is
// stored and invalidates the matching gallery. A cancelled dialog (nullopt) leaves toColor at
// 0x59BB9B and invalidates nothing.
TEST_F(CAddInTest, OthersTakesTheColourDialogsChoice) {
    CCustomStyle* style = CConfig::GetConfig()->GetCustomStyle();
    const struct {
        const char16_t* button;
        std::optional<ui::COLORREF> answer;
        // The member pointer lets one loop check a different style field in each case.
        int CCustomStyle::*color;
        int expected;
        std::vector<std::u16string> invalidated;
    } cases[] = {
        {u"butTransFromColorMore",
         0x123456,
         &CCustomStyle::fromColor,
         0x123456,
         {u"galTransSourceColor"}},
        {u"butTransToColorMore", std::nullopt, &CCustomStyle::toColor, 0x59BB9B, {}},
        {u"butDigitCheckColorMore",
         0x00FF00,
         &CCustomStyle::digitColor,
         0x00FF00,
         {u"galDigitCheckColors"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text::Utf16ToUtf8(c.button));
        m_host.ClearInvalidations();
        ui::headless::ResetRecords();
        // The answer is queued before the press because the dialog reads it while it is open.
        ui::headless::QueueColorAnswer(c.answer);
        m_host.Press(c.button);
        ASSERT_EQ(ui::headless::ColorDialogs().size(), 1u);
        EXPECT_EQ(ui::headless::ColorDialogs()[0].initial, 0u);
        EXPECT_EQ(style->*c.color, c.expected);
        EXPECT_EQ(m_host.Invalidations(), c.invalidated);
    }
    // 0x123456 is not in the palette, so the source gallery selects no item.
    EXPECT_EQ(m_host.Read(u"galTransSourceColor").selectedIndex, std::nullopt);
}

// Only the first modal dialog's caption is compared. Help opens no dialog here; it opens exactly
// one target instead.
TEST_F(CAddInTest, CommandsOpenTheEngineDialogs) {
    SignIn(u"alice");
    Restart(win::kLangEnglishUS);
    const struct {
        const char16_t* control;
        std::u16string caption;
    } cases[] = {
        {u"butAbout", u"About"},      {u"butTermLib", u"Config"},
        {u"butOptions", u"Option"},   {u"butTranslateConfig", u"Translation setting"},
        {u"butLogin", u"User infor"},
    };
    for (const auto& c : cases) {
        ui::headless::ResetRecords();
        m_host.Press(c.control);
        const auto shown = ui::headless::ModalDialogs();
        ASSERT_FALSE(shown.empty()) << text::Utf16ToUtf8(c.control);
        EXPECT_EQ(shown.front().caption, c.caption) << text::Utf16ToUtf8(c.control);
    }
    ui::headless::ResetRecords();
    m_host.Press(u"butHelp");
    EXPECT_EQ(ui::headless::OpenedTargets().size(), 1u);
}

TEST_F(CAddInTest, LoginCommandShowsTheLoginDialogAndRedrawsTheRibbon) {
    m_host.Press(u"butLogin");
    const auto shown = ui::headless::ModalDialogs();
    ASSERT_EQ(shown.size(), 1u);
    // Signed out, the press shows a single dialog built from template 105.
    EXPECT_EQ(shown[0].templateId, 105);
    // The one invalidation has an empty id, which this test takes as the whole ribbon being
    // redrawn.
    EXPECT_EQ(m_host.Invalidations(), std::vector<std::u16string>{u""});
}

// The host throws CHostError, and its message must contain the unknown id.
TEST_F(CAddInTest, PressingAnUnknownControlNamesIt) {
    try {
        m_host.Press(u"butNoSuchThing");
        FAIL() << "pressed a control the ribbon lacks";
    } catch (const wordhost::CHostError& error) {
        EXPECT_NE(std::string(error.what()).find("butNoSuchThing"), std::string::npos);
    }
}

}  // namespace
}  // namespace quillora::addintest
