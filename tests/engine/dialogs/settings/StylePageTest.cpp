/*
 * Drives the translation Style settings page headlessly inside a one-page property sheet and
 * checks what it shows and what it writes to the custom style. Each test sets the style through
 * the fixture's Style(), queues a script that plays the user on the sheet and the page, and then
 * inspects the sheet's result, the in-memory style and the saved config. The tests pin down which
 * changes reach the style at once and which wait for OK. The line-spacing rule and the font radios
 * apply at once; alignment, spacing value and face wait for OK. They also show how a refused
 * spacing value keeps the sheet open with a message box.
 */
#include <cmath>
#include <functional>
#include <optional>

#include "engine/dialogs/settings/FontOptsPage.h"
#include "generated/EngineResourceIds.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Locale.h"
#include "tests/engine/dialogs/settings/SettingsFixture.h"

using quillora::engine::CFontOptsPage;

namespace quillora::enginetest {
namespace {

using ui::CheckState;
using ui::kSheetTabId;
using ui::headless::CWindowDriver;

using namespace engine_ids::style_page;

// Positions in the line-spacing list, which are also the stored rule values. With the items
// Default, Single line, 1.5-fold line, 2-fold line, Minimum, Fixed and Multiple line, Single is 1,
// Fixed is 5 and Multiple is 6.
constexpr int kRuleSingle = 1;
constexpr int kRuleFixed = 5;
constexpr int kRuleMultiple = 6;

class StylePageTest : public SettingsTest {
protected:
    using PageScript = std::function<void(CWindowDriver& sheet, CWindowDriver& page)>;

    // Runs the Style page alone in a sheet while `script` plays its user; the sheet's result.
    static int RunStylePage(const PageScript& script) {
        // The page and the sheet live on this frame, so the sheet must have finished its modal run
        // before the function returns.
        CFontOptsPage page;
        ui::CPropertySheet sheet(u"Translation setting");
        sheet.AddPage(page);
        // The script is queued before DoModal because DoModal returns only once the sheet has
        // closed. The sheet's tab control yields the driver for its first and only page.
        ui::headless::QueueDialogScript([&](CWindowDriver& sheetUser) {
            CWindowDriver pageUser = sheetUser.Page(kSheetTabId, 0);
            script(sheetUser, pageUser);
        });
        return sheet.DoModal();
    }
};

// The first item that begins with `prefix` ignoring case, as the picker selects it.
std::optional<std::u16string> FirstItemStartingWith(const std::vector<std::u16string>& items,
                                                    const std::u16string& prefix) {
    // Scans in list order and returns the first hit. An empty prefix matches the first item, and
    // no hit gives nullopt. Only ASCII letters are folded, so a prefix in other scripts must match
    // exactly.
    for (const std::u16string& item : items) {
        if (text::StartsWithIgnoringAsciiCase(item, prefix)) {
            return item;
        }
    }
    return std::nullopt;
}

TEST_F(StylePageTest, OpensOnTheStoredStyleAndSavesItOnOk) {
    // A face that matches no installed font, so the picker selects nothing while the custom radio
    // keeps it enabled.
    Style().fontCustom = 1;
    Style().fontName = u"No Such Face";
    Style().paragraphAlign = 3;
    Style().lineSpacingRule = kRuleMultiple;
    Style().lineSpacing = 20.0f;
    const int result = RunStylePage([](CWindowDriver& sheet, CWindowDriver& page) {
        EXPECT_EQ(page.Checked(kFontCustom), CheckState::Checked);
        EXPECT_EQ(page.Checked(kFontDefault), CheckState::Unchecked);
        EXPECT_TRUE(page.IsControlEnabled(kFontPicker));
        EXPECT_FALSE(page.Items(kFontPicker).empty());
        EXPECT_EQ(page.Selection(kFontPicker), -1) << "no face begins with the stored name";
        EXPECT_EQ(page.Items(kAlignmentList),
                  (std::vector<std::u16string>{u"Default", u"Left", u"Center", u"Right", u"Justify",
                                               u"Distributed"}));
        EXPECT_EQ(page.Selection(kAlignmentList), 3);
        EXPECT_EQ(
            page.Items(kLineSpacingList),
            (std::vector<std::u16string>{u"Default", u"Single line", u"1.5-fold line",
                                         u"2-fold line", u"Minimum", u"Fixed", u"Multiple line"}));
        EXPECT_EQ(page.Selection(kLineSpacingList), kRuleMultiple);
        EXPECT_EQ(page.Text(kSettingEdit), u"3") << "the stored spacing is not shown";
        EXPECT_TRUE(page.IsControlEnabled(kSettingEdit));
        EXPECT_EQ(page.Buddy(kSettingSpin), kSettingEdit);
        EXPECT_FALSE(page.IsControlVisible(kSettingSpin));
        EXPECT_TRUE(sheet.Click(ui::IDOK));
    });
    EXPECT_EQ(result, ui::IDOK);
    const auto saved = SavedConfig();
    const CCustomStyle& style = *saved->GetCustomStyle();
    EXPECT_EQ(style.fontCustom, 1);
    EXPECT_EQ(style.fontName, u"No Such Face") << "the stored name stays without a selection";
    EXPECT_EQ(style.paragraphAlign, 3);
    EXPECT_EQ(style.lineSpacingRule, kRuleMultiple);
    // The spacing is read from the field on OK. The field showed the rule's 3 instead of the
    // stored 20, so 3 is saved.
    EXPECT_EQ(style.lineSpacing, 3.0f);
}

TEST_F(StylePageTest, ChoosingARuleSetsTheFieldAndTheStyleAtOnce) {
    struct Case {
        int rule;
        std::u16string text;
        bool enabled;
    };
    // Each case gives the text the field gets for a rule and whether the field is enabled. Fixed
    // and Minimum (4) show 12.0, and Multiple shows 3. Single, Default (0) and 2-fold (3) clear
    // and disable the field.
    const Case cases[] = {
        {kRuleFixed, u"12.0", true},
        {kRuleMultiple, u"3", true},
        {kRuleSingle, u"", false},
        {4, u"12.0", true},
        {0, u"", false},
        {3, u"", false},
    };
    const int result = RunStylePage([&](CWindowDriver& sheet, CWindowDriver& page) {
        // The fixture's style starts with a rule that leaves the field empty and disabled.
        EXPECT_EQ(page.Text(kSettingEdit), u"");
        EXPECT_FALSE(page.IsControlEnabled(kSettingEdit));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.rule);
            // Typing first shows that selecting a rule overwrites what the user typed: after
            // Fixed, the typed 7 becomes 3 when Multiple is chosen.
            if (page.IsControlEnabled(kSettingEdit)) {
                EXPECT_TRUE(page.Type(kSettingEdit, u"7"))
                    << "a typed value gives way to the rule's";
            }
            EXPECT_TRUE(page.Select(kLineSpacingList, c.rule));
            EXPECT_EQ(page.Text(kSettingEdit), c.text);
            EXPECT_EQ(page.IsControlEnabled(kSettingEdit), c.enabled);
            // The rule reaches the style as soon as it is selected, before any OK.
            EXPECT_EQ(Style().lineSpacingRule, c.rule);
            if (!c.enabled) {
                EXPECT_FALSE(page.Type(kSettingEdit, u"2")) << "a disabled field takes no text";
            }
        }
        EXPECT_TRUE(page.Select(kLineSpacingList, kRuleSingle));
        EXPECT_TRUE(sheet.Click(ui::IDCANCEL));
    });
    EXPECT_EQ(result, ui::IDCANCEL);
    EXPECT_EQ(Style().lineSpacingRule, kRuleSingle) << "Cancel does not undo the rule";
    // Cancel writes no config file, even though the style in memory changed.
    EXPECT_FALSE(ConfigFileWritten());
}

TEST_F(StylePageTest, SettingValueIsReadLikeAtofAndRefusedWhenZeroOrNotFinite) {
    struct Case {
        std::optional<std::u16string> typed;  // nullopt: the field keeps its "12.0"
        std::optional<float> saved;           // nullopt: refused
    };
    // Each case stores rule Fixed and spacing 20, optionally types into the field and presses OK.
    // Text is read like atof, skipping leading spaces and trailing junk and keeping negatives, so
    // 1.5abc gives 1.5. A zero result is refused, which covers 0, abc and 1e-50, because 1e-50
    // becomes 0 as a float. Non-finite results are refused too: 1e40 overflows float to infinity,
    // and nan and -inf stay non-finite. An empty field is not read, so the stored 20 is kept.
    const Case cases[] = {
        {std::nullopt, 12.0f},
        {u"1.5abc", 1.5f},
        {u"-3", -3.0f},
        {u" 2.5", 2.5f},
        {u"0", std::nullopt},
        {u"abc", std::nullopt},
        {u"", 20.0f},
        {u"1e40", std::nullopt},
        {u"nan", std::nullopt},
        {u"-inf", std::nullopt},
        {u"1e-50", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? text::Utf16ToUtf8(*c.typed) : "(untouched)");
        ForgetShownAndSaved();
        Style().lineSpacingRule = kRuleFixed;
        Style().lineSpacing = 20.0f;
        Style().paragraphAlign = 0;
        const int result = RunStylePage([&](CWindowDriver& sheet, CWindowDriver& page) {
            // Under the Fixed rule the field shows the rule's 12.0, not the stored 20.
            EXPECT_EQ(page.Text(kSettingEdit), u"12.0");
            if (c.typed) {
                EXPECT_TRUE(page.Type(kSettingEdit, *c.typed));
            }
            // An alignment change made before OK shows whether a refused value also drops the
            // page's other edits.
            EXPECT_TRUE(page.Select(kAlignmentList, 2));
            EXPECT_TRUE(sheet.Click(ui::IDOK));
            // An accepted value closes the sheet, so there is nothing more to drive.
            if (c.saved) {
                return;
            }
            const auto boxes = ui::headless::MessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, u"Please input  digits");
            EXPECT_EQ(boxes[0].caption, ui::DefaultMessageBoxCaption(win::kLangEnglishUS));
            EXPECT_EQ(boxes[0].style, ui::MB_ICONHAND);
            EXPECT_EQ(boxes[0].owner, nullptr);
            // Left alone now, the sheet is still open and gets Esc.
        });
        // After the script returns, the still-open sheet takes Esc, so the result is Cancel.
        // Neither the spacing nor the alignment reached the style.
        if (!c.saved) {
            EXPECT_EQ(result, ui::IDCANCEL) << "a refused value keeps the sheet open";
            EXPECT_FALSE(ConfigFileWritten());
            EXPECT_EQ(Style().lineSpacing, 20.0f);
            EXPECT_EQ(Style().paragraphAlign, 0);
            continue;
        }
        // The saved file holds the typed value, the alignment chosen on the page and the unchanged
        // Fixed rule.
        EXPECT_EQ(result, ui::IDOK);
        const float expected = *c.saved;
        EXPECT_EQ(Style().lineSpacing, expected);
        const auto saved = SavedConfig();
        EXPECT_EQ(saved->GetCustomStyle()->lineSpacing, expected);
        EXPECT_EQ(saved->GetCustomStyle()->paragraphAlign, 2);
        EXPECT_EQ(saved->GetCustomStyle()->lineSpacingRule, kRuleFixed);
    }
}

TEST_F(StylePageTest, OkStoresThePickersFaceEvenWithTheDefaultFont) {
    const std::vector<ui::FontFamily> families = ui::EnumFontFamilies();
    ASSERT_FALSE(families.empty());
    // An upper-case prefix of an installed face: the picker's search ignores case.
    std::u16string prefix = families.front().faceName.substr(0, 3);
    // Only ASCII letters are raised, to match the picker's ASCII-only case folding. A face shorter
    // than three characters gives a shorter prefix.
    for (char16_t& c : prefix) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    // Three stored names: an upper-cased installed prefix that must match, a face that matches
    // nothing, and an empty name.
    for (const std::u16string& stored :
         {prefix, std::u16string(u"No Such Face"), std::u16string()}) {
        SCOPED_TRACE(text::Utf16ToUtf8(stored));
        ForgetShownAndSaved();
        // The default radio disables the picker, yet the picker's face is still saved on OK.
        Style().fontCustom = 0;
        Style().fontName = stored;
        std::u16string expected;
        RunStylePage([&](CWindowDriver& sheet, CWindowDriver& page) {
            EXPECT_FALSE(page.IsControlEnabled(kFontPicker));
            EXPECT_EQ(page.Checked(kFontDefault), CheckState::Checked);
            // An empty stored name makes the page search for this fixed face name instead.
            const std::u16string sought = stored.empty() ? u"宋体" : stored;
            const auto match = FirstItemStartingWith(page.Items(kFontPicker), sought);
            // With no match, the saved name is the searched text itself. No Such Face stays No
            // Such Face, and an empty name becomes the fixed face name.
            expected = match.value_or(sought);
            // A match is selected in the picker; no match leaves the selection at -1.
            EXPECT_EQ(page.Selection(kFontPicker) >= 0, match.has_value());
            if (match) {
                EXPECT_EQ(page.Items(kFontPicker)[page.Selection(kFontPicker)], *match);
            }
            EXPECT_TRUE(sheet.Click(ui::IDOK));
        });
        const auto saved = SavedConfig();
        EXPECT_EQ(saved->GetCustomStyle()->fontName, expected);
        EXPECT_EQ(saved->GetCustomStyle()->fontCustom, 0);
    }
}

TEST_F(StylePageTest, FontRadiosChangeTheStyleAtOnceAndCancelKeepsIt) {
    const int result = RunStylePage([](CWindowDriver& sheet, CWindowDriver& page) {
        // Each radio click writes fontCustom into the style at once and enables or disables the
        // picker.
        EXPECT_TRUE(page.Click(kFontCustom));
        EXPECT_TRUE(page.IsControlEnabled(kFontPicker));
        EXPECT_EQ(Style().fontCustom, 1);
        EXPECT_TRUE(page.Click(kFontDefault));
        EXPECT_FALSE(page.IsControlEnabled(kFontPicker));
        EXPECT_EQ(Style().fontCustom, 0);
        EXPECT_TRUE(page.Click(kFontCustom));
        // Unlike the radio clicks, these picker and alignment choices are lost on Cancel.
        EXPECT_TRUE(page.Select(kFontPicker, 0));
        EXPECT_TRUE(page.Select(kAlignmentList, 4));
        EXPECT_TRUE(sheet.Click(ui::IDCANCEL));
    });
    EXPECT_EQ(result, ui::IDCANCEL);
    // The last radio state survives Cancel because it was written to the style when clicked.
    EXPECT_EQ(Style().fontCustom, 1);
    EXPECT_EQ(Style().fontName, u"") << "the face is taken only on OK";
    EXPECT_EQ(Style().paragraphAlign, 0);
    EXPECT_FALSE(ConfigFileWritten());
}

TEST_F(StylePageTest, ChineseListsAndMessage) {
    // Both the thread's UI language and the configured language are switched, so every text on the
    // page and in the message is Chinese.
    win::SetThreadUILanguage(win::kLangChinesePRC);
    CConfig::GetConfig()->GetGeneralConfig()->SetLanguage(win::kLangChinesePRC);
    // Rule Fixed enables the field so that text can be typed into it.
    Style().lineSpacingRule = kRuleFixed;
    const int result = RunStylePage([](CWindowDriver& sheet, CWindowDriver& page) {
        EXPECT_EQ(page.Caption(), u"译文样式");
        EXPECT_EQ(page.Text(kFontCustom), u"自定义");
        EXPECT_EQ(page.Items(kAlignmentList),
                  (std::vector<std::u16string>{u"默认", u"左对齐", u"居中", u"右对齐", u"两端对齐",
                                               u"分散对齐"}));
        EXPECT_EQ(page.Items(kLineSpacingList),
                  (std::vector<std::u16string>{u"默认", u"单倍行距", u"1.5倍行距", u"2倍行距",
                                               u"最小值", u"固定值", u"多倍行距"}));
        // The refused value shows a message in the configured language and leaves the sheet open.
        // The second OK, with a valid value, closes the sheet with IDOK and saves 2.
        EXPECT_TRUE(page.Type(kSettingEdit, u"abc"));
        EXPECT_TRUE(sheet.Click(ui::IDOK));
        const auto boxes = ui::headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, u"请输入数字");
        EXPECT_EQ(boxes[0].language, win::kLangChinesePRC);
        EXPECT_TRUE(page.Type(kSettingEdit, u"2"));
        EXPECT_TRUE(sheet.Click(ui::IDOK));
    });
    EXPECT_EQ(result, ui::IDOK) << "a corrected value is taken";
    EXPECT_EQ(SavedConfig()->GetCustomStyle()->lineSpacing, 2.0f);
}

}  // namespace
}  // namespace quillora::enginetest
