// Real windows under a (virtual) X display: every template opens with all its controls, and a
// screenshot of each is kept in the build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ui/BackendChoice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/wx/WxInspect.h"

namespace quillora::ui {
namespace {

namespace fs = std::filesystem;

const char* ExpectedClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "wxGenericStaticText";
        case ControlKind::Edit:
            return "wxTextCtrl";
        case ControlKind::Button:
            return "wxButton";
        case ControlKind::CheckBox:
            return "wxCheckBox";
        case ControlKind::Radio:
            return "wxRadioButton";
        case ControlKind::ComboBox:
            return "";  // wxChoice, wxComboBox or the owner-drawn face list
        case ControlKind::ListView:
            return "wxListCtrl";
        case ControlKind::Tab:
            return "wxNotebook";
        case ControlKind::Progress:
            return "wxGauge";
        case ControlKind::UpDown:
            return "wxSpinButton";
        case ControlKind::Picture:
            return "wxStaticBitmap";
        case ControlKind::GroupBox:
            return "wxStaticBox";
    }
    return "";
}

std::vector<fs::path> TemplateFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {QUILLORA_TEMPLATE_FOLDERS}) {
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// engine-105.1033 for engine/resources/DIALOG/105.1033.json.
std::string ShotName(const fs::path& file) {
    return file.parent_path().parent_path().parent_path().filename().string() + "-" +
           file.stem().string();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ChooseUiBackend(UiBackend::Wx)) << "no display: run under xvfb-run";
        fs::create_directories(QUILLORA_SCREENSHOT_FOLDER);
    }
};

// Shows a window, lets it paint, compares its widgets with the template and keeps a picture.
void ShowAndCheck(CDialog& dialog, const DialogTemplate& source, const std::string& name) {
    dialog.ShowWindow(ShowCommand::Show);
    for (int i = 0; i < 20; ++i) {
        PumpPendingMessages();
    }
    const auto widgets = wxgui::NativeControls(dialog.GetHwnd());
    ASSERT_EQ(widgets.size(), source.controls.size()) << name;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = source.controls[i];
        EXPECT_EQ(widgets[i].id, control.id) << name;
        const std::string expected = ExpectedClass(control.kind);
        if (!expected.empty()) {
            EXPECT_EQ(widgets[i].className, expected) << name << " control " << control.id;
        }
        EXPECT_EQ(widgets[i].shown, (control.style & kStyleHidden) == 0)
            << name << " control " << control.id;
        EXPECT_GT(widgets[i].width, 0) << name << " control " << control.id;
    }
    const auto [width, height] = wxgui::NativeClientSize(dialog.GetHwnd());
    EXPECT_GT(width, source.width) << "dialog units are larger than pixels";
    EXPECT_GT(height, source.height);
    const fs::path shot = fs::path(QUILLORA_SCREENSHOT_FOLDER) / (name + ".png");
    EXPECT_TRUE(wxgui::SaveScreenshot(dialog.GetHwnd(), shot.string())) << name;
    EXPECT_GT(fs::file_size(shot), 0u);
}

TEST_F(WindowTest, EveryTemplateOpensWithAllItsControls) {
    const auto files = TemplateFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        std::string error;
        auto source = ParseDialogTemplate(ReadFile(file), &error);
        ASSERT_TRUE(source) << file << ": " << error;
        CDialog dialog(*source);
        if ((source->style & kDialogChild) != 0) {
            // Panes and pages live inside a host window.
            DialogTemplate hostSource;
            hostSource.caption = source->caption;
            hostSource.fontFace = source->fontFace;
            hostSource.fontSize = source->fontSize;
            hostSource.width = source->width;
            hostSource.height = source->height;
            CDialog host(hostSource);
            ASSERT_TRUE(host.Create());
            ASSERT_TRUE(dialog.CreateChild(host.GetHwnd()));
            dialog.ShowWindow(ShowCommand::Show);
            host.ShowWindow(ShowCommand::Show);
            ShowAndCheck(dialog, *source, ShotName(file));
            host.DestroyWindow();
            continue;
        }
        ASSERT_TRUE(dialog.Create());
        ShowAndCheck(dialog, *source, ShotName(file));
        dialog.DestroyWindow();
    }
}

}  // namespace
}  // namespace quillora::ui
