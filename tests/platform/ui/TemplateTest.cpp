#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Template.h"

namespace quillora::ui {
namespace {

TEST(TemplateTest, ReadsEveryPartOfADialog) {
    const auto dialog = ParseDialogTemplate(R"({
        "id": 7, "caption": "登录", "font": {"face": "宋体", "size": 9}, "size": [249, 139],
        "style": ["caption", "sysmenu"],
        "controls": [
            {"kind": "label", "text": "Name：", "rect": [1, 2, 3, 4]},
            {"id": 1004, "kind": "edit", "rect": [5, 6, 7, 8], "style": ["password", "group"]}
        ]})");
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->caption, u"登录");
    EXPECT_EQ(dialog->fontFace, u"宋体");
    EXPECT_EQ(dialog->fontSize, 9);
    EXPECT_EQ(dialog->width, 249);
    EXPECT_EQ(dialog->style, kDialogCaption | kDialogSysMenu);
    ASSERT_EQ(dialog->controls.size(), 2u);
    EXPECT_EQ(dialog->controls[0].id, kStaticId);
    EXPECT_EQ(dialog->controls[0].text, u"Name：");
    const ControlTemplate* password = dialog->FindControl(1004);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->style, kStylePassword | kStyleGroup);
    EXPECT_EQ(password->rect.height, 8);
    EXPECT_EQ(dialog->FindControl(kStaticId), nullptr);
}

TEST(TemplateTest, RefusesMalformedTemplatesWithAReason) {
    const std::string head = R"({"id": 1, "font": {"face": "x", "size": 8}, "size": [1, 1], )";
    const char* bodies[] = {
        R"("controls": [{"kind": "slider", "rect": [0, 0, 1, 1]}]})",
        R"("controls": [{"kind": "edit", "rect": [0, 0, 1]}]})",
        R"("controls": [{"kind": "edit", "rect": [0, 0, 1, 1], "style": ["bold"]}]})",
        R"("controls": [{"id": "7", "kind": "edit", "rect": [0, 0, 1, 1]}]})",
        R"("controls": {}})",
        R"("controls": [)",
    };
    for (const char* body : bodies) {
        std::string error;
        EXPECT_FALSE(ParseDialogTemplate(head + body, &error).has_value()) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
    EXPECT_FALSE(ParseDialogTemplate(R"({"id": 1, "size": [1, 1], "controls": []})"));
}

TEST(TemplateTest, MenusFindTheirCommandsInPopups) {
    const auto menu = ParseMenuTemplate(R"({"id": 207, "items": [
        {"text": "系统", "items": [{"text": "登录...", "id": 32777}, {"separator": true}]},
        {"text": "选项", "items": [{"text": "设置..", "id": 32780}]}]})");
    ASSERT_TRUE(menu.has_value());
    ASSERT_NE(menu->FindCommand(32780), nullptr);
    EXPECT_EQ(menu->FindCommand(32780)->text, u"设置..");
    EXPECT_EQ(menu->FindCommand(0), nullptr) << "separators and popups are no commands";
    EXPECT_EQ(menu->items[0].items.size(), 2u);
    std::string error;
    EXPECT_FALSE(ParseMenuTemplate(R"({"id": 1, "items": [{"text": "x"}]})", &error));
    EXPECT_FALSE(error.empty());
}

// A menu whose popups nest `depth` deep, with one command at the bottom.
std::string NestedMenu(std::size_t depth) {
    std::string json = R"({"id": 1, "items": )";
    for (std::size_t i = 0; i < depth; ++i) {
        json += R"([{"text": "p", "items": )";
    }
    json += R"([{"text": "c", "id": 5}])";
    for (std::size_t i = 0; i < depth; ++i) {
        json += "}]";
    }
    return json + "}";
}

TEST(TemplateTest, DeeplyNestedTemplatesAreRefusedNotFollowed) {
    const auto menu = ParseMenuTemplate(NestedMenu(100));
    ASSERT_TRUE(menu.has_value());
    EXPECT_NE(menu->FindCommand(5), nullptr);
    // Nesting like this once overflowed the stack of the parser and of the menu reader.
    std::string error;
    EXPECT_FALSE(ParseMenuTemplate(NestedMenu(100000), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(
        ParseDialogTemplate(R"({"id": 1, "controls": )" + std::string(100000, '['), &error));
}

}  // namespace
}  // namespace quillora::ui
