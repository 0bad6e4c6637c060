// The dialog and menu templates the engine and the test program carry as resources.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "generated/EngineResourceIds.h"
#include "generated/TestappResourceIds.h"
#include "platform/ui/Template.h"
#include "platform/ui/Types.h"
#include "tests/support/FileBytes.h"

namespace quillora::ui {
namespace {

namespace fs = std::filesystem;

// Every file of a resource type of the given deliverables' resources.
std::vector<fs::path> Files(const char* type, std::initializer_list<const char*> deliverables = {
                                                  "engine", "testapp"}) {
    std::vector<fs::path> files;
    for (const char* deliverable : deliverables) {
        const fs::path folder = fs::path(QUILLORA_SOURCE_DIR) / deliverable / "resources" / type;
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::map<std::string, DialogTemplate> LoadDialogs() {
    std::map<std::string, DialogTemplate> dialogs;
    for (const fs::path& file : Files("DIALOG")) {
        std::string error;
        auto dialog = ParseDialogTemplate(testsupport::ReadFileBytes(file), &error);
        EXPECT_TRUE(dialog) << file << ": " << error;
        if (dialog) {
            dialogs.emplace(file.stem().string(), std::move(*dialog));
        }
    }
    return dialogs;
}

TEST(ResourceTemplatesTest, EveryDialogParsesWithUniqueIdsInsideItsBounds) {
    const auto dialogs = LoadDialogs();
    EXPECT_GE(dialogs.size(), 23u);
    for (const auto& [name, dialog] : dialogs) {
        EXPECT_EQ(std::to_string(dialog.id), name.substr(0, name.find('.'))) << name;
        std::set<int> ids;
        for (const ControlTemplate& control : dialog.controls) {
            if (control.id != kStaticId) {
                EXPECT_TRUE(ids.insert(control.id).second) << name << " repeats " << control.id;
            }
            const DialogRect& r = control.rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                        r.x + r.width <= dialog.width &&
                        (control.kind == ControlKind::ComboBox || r.y + r.height <= dialog.height))
                << name << " control " << control.id << " leaves the dialog";
        }
    }
}

TEST(ResourceTemplatesTest, ChineseTemplatesCarryEveryEnglishControl) {
    const auto dialogs = LoadDialogs();
    for (const auto& [name, english] : dialogs) {
        if (name.find(".1033") == std::string::npos) {
            continue;
        }
        const std::string chineseName = std::to_string(english.id) + ".2052";
        ASSERT_TRUE(dialogs.count(chineseName)) << chineseName;
        const DialogTemplate& chinese = dialogs.at(chineseName);
        EXPECT_EQ(chinese.style, english.style) << name;
        for (const ControlTemplate& control : english.controls) {
            if (control.id == kStaticId) {
                continue;
            }
            const ControlTemplate* counterpart = chinese.FindControl(control.id);
            ASSERT_NE(counterpart, nullptr) << chineseName << " lacks " << control.id;
            EXPECT_EQ(counterpart->kind, control.kind) << chineseName << " " << control.id;
        }
    }
}

TEST(ResourceTemplatesTest, DialogsHaveTheirCaptionsSizesAndFonts) {
    struct Case {
        const char* name;
        std::u16string caption;
        int width;
        int height;
        std::u16string font;
        int points;
    };
    const Case cases[] = {
        {"120.1033", u"processing...", 209, 70, u"MS Shell Dlg", 8},
        {"120.2052", u"处理中，请稍等...", 209, 77, u"MS Shell Dlg", 8},
        {"105.1033", u"Login", 249, 139, u"MS Shell Dlg", 8},
        {"122.1033", u"User infor", 309, 176, u"MS Shell Dlg", 8},
        {"101.1033", u"About", 309, 176, u"MS Shell Dlg", 8},
        {"113.1033", u"Update", 207, 104, u"MS Shell Dlg", 8},
        {"124.1033", u"General", 195, 127, u"宋体", 9},
        {"124.2052", u"语言", 195, 127, u"宋体", 9},
        {"123.2052", u"译文样式", 303, 158, u"宋体", 9},
        {"106.2052", u"翻译结果", 248, 149, u"宋体", 9},
        {"128.2052", u"语料配置", 418, 248, u"MS Shell Dlg", 8},
        {"107.1033", u"", 408, 232, u"宋体", 9},
        {"139.2052", u"添加术语", 289, 143, u"MS Shell Dlg", 8},
        {"129", u"琢言翻译", 423, 254, u"MS Shell Dlg", 8},
    };
    const auto dialogs = LoadDialogs();
    for (const Case& c : cases) {
        ASSERT_TRUE(dialogs.count(c.name)) << c.name;
        const DialogTemplate& dialog = dialogs.at(c.name);
        EXPECT_EQ(dialog.caption, c.caption) << c.name;
        EXPECT_EQ(dialog.width, c.width) << c.name;
        EXPECT_EQ(dialog.height, c.height) << c.name;
        EXPECT_EQ(dialog.fontFace, c.font) << c.name;
        EXPECT_EQ(dialog.fontSize, c.points) << c.name;
    }
    // The processing window's layout is fixed to the dialog unit.
    const DialogTemplate& processing = dialogs.at("120.1033");
    const ControlTemplate* counter = processing.FindControl(1017);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, u"/");
    EXPECT_EQ(counter->rect.x, 170);
    EXPECT_EQ(processing.style & kDialogSysMenu, 0u) << "no system menu";
    ASSERT_NE(dialogs.at("105.1033").FindControl(1004), nullptr);
    EXPECT_NE(dialogs.at("105.1033").FindControl(1004)->style & kStylePassword, 0u);
    EXPECT_NE(dialogs.at("106.2052").FindControl(1052)->style & kStyleHidden, 0u);
}

TEST(ResourceTemplatesTest, MenusParseAndCarryTheirCommands) {
    std::map<int, MenuTemplate> menus;
    for (const fs::path& file : Files("MENU")) {
        std::string error;
        auto menu = ParseMenuTemplate(testsupport::ReadFileBytes(file), &error);
        ASSERT_TRUE(menu) << file << ": " << error;
        EXPECT_EQ(std::to_string(menu->id), file.stem().string());
        menus.emplace(menu->id, std::move(*menu));
    }
    ASSERT_TRUE(menus.count(207));
    ASSERT_TRUE(menus.count(208));
    for (int command : {32777, 32782, 32805, 32788, 2, 32780, 32790, 32808, 32810}) {
        EXPECT_NE(menus.at(207).FindCommand(command), nullptr) << command;
    }
    EXPECT_EQ(menus.at(207).FindCommand(32777)->text, u"登录...");
    for (int command : {32793, 32792, 32797, 32798, 32802, 32803}) {
        EXPECT_NE(menus.at(208).FindCommand(command), nullptr) << command;
    }
}

// The commands of a menu and its sub-menus.
void AddCommands(const std::vector<MenuItem>& items, std::set<int>& commands) {
    for (const MenuItem& item : items) {
        if (!item.separator && item.items.empty()) {
            commands.insert(item.command);
        }
        AddCommands(item.items, commands);
    }
}

// The ids each template of a deliverable gives its controls or commands, in any language, by
// type and template id; the standard OK and Cancel are left out, as code names them IDOK and
// IDCANCEL.
std::map<std::pair<std::string, int>, std::set<int>> TemplateIds(const char* deliverable) {
    std::map<std::pair<std::string, int>, std::set<int>> ids;
    for (const fs::path& file : Files("DIALOG", {deliverable})) {
        const auto dialog = ParseDialogTemplate(testsupport::ReadFileBytes(file));
        EXPECT_TRUE(dialog) << file;
        for (const ControlTemplate& control :
             dialog ? dialog->controls : std::vector<ControlTemplate>()) {
            ids[{"DIALOG", dialog->id}].insert(control.id);
        }
    }
    for (const fs::path& file : Files("MENU", {deliverable})) {
        const auto menu = ParseMenuTemplate(testsupport::ReadFileBytes(file));
        EXPECT_TRUE(menu) << file;
        if (menu) {
            AddCommands(menu->items, ids[{"MENU", menu->id}]);
        }
    }
    for (auto& [key, set] : ids) {
        for (int unnamed : {kStaticId, IDOK, IDCANCEL}) {
            set.erase(unnamed);
        }
    }
    return ids;
}

// The generated id header of a deliverable and its templates name the same ids: every id a
// template gives has a name, and every name stands for an id of its template.
template <typename NamedId, std::size_t N>
void ExpectIdsAgree(const char* deliverable, const NamedId (&named)[N]) {
    std::map<std::pair<std::string, int>, std::set<int>> fromHeader;
    for (const NamedId& entry : named) {
        fromHeader[{entry.type, entry.templateId}].insert(entry.id);
    }
    const auto fromTemplates = TemplateIds(deliverable);
    for (const auto& [key, ids] : fromTemplates) {
        for (int id : ids) {
            EXPECT_TRUE(fromHeader[key].count(id)) << deliverable << " " << key.first << " "
                                                   << key.second << ": " << id << " has no name";
        }
    }
    for (const NamedId& entry : named) {
        const auto found = fromTemplates.find({entry.type, entry.templateId});
        EXPECT_TRUE(found != fromTemplates.end() && found->second.count(entry.id))
            << deliverable << " " << entry.name << " names " << entry.id
            << ", which its template lacks";
    }
}

TEST(ResourceTemplatesTest, IdHeadersNameEveryIdOfTheTemplates) {
    ExpectIdsAgree("engine", engine_ids::kNamedIds);
    ExpectIdsAgree("testapp", testapp_ids::kNamedIds);
    EXPECT_EQ(engine_ids::login::kPassword, 1004);
    EXPECT_EQ(testapp_ids::main_menu::kCommandAccount, 32777);
}

}  // namespace
}  // namespace quillora::ui
