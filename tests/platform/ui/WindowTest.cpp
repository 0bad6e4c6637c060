// Real windows under a (virtual) X display: every template opens with all its controls, and a
// screenshot of each is kept in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/text/Convert.h"
#include "platform/ui/BackendChoice.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/ui/wx/WxInspect.h"
#include "tests/support/FileBytes.h"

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
        if (control.kind == ControlKind::Label) {
            // The stand-in faces are wider than the faces the templates were laid out in.
            EXPECT_LE(widgets[i].textWidth, widgets[i].width)
                << name << " label " << text::Utf16ToUtf8(control.text) << " is cut off";
        }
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
        auto source = ParseDialogTemplate(testsupport::ReadFileBytes(file), &error);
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

// Pumps the GUI until `done` holds; false when it never does.
bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300; ++i) {
        PumpPendingMessages();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Whether a widget lies within a parent of `width` x `height` pixels.
bool Inside(const wxgui::NativeControl& widget, int width, int height) {
    return widget.x >= 0 && widget.y >= 0 && widget.x + widget.width <= width &&
           widget.y + widget.height <= height;
}

wxgui::NativeControl Widget(HWND window, int id) {
    for (const auto& widget : wxgui::NativeControls(window)) {
        if (widget.id == id) {
            return widget;
        }
    }
    ADD_FAILURE() << "no widget " << id;
    return {};
}

// The corpus dialog (MS Shell Dlg) shows two corpus panes (宋体) in its tab control: faces of
// other proportions here, and a tab control with taller tabs than Windows draws.
TEST_F(WindowTest, PanesInATabFitItsPageInEveryLanguage) {
    constexpr int kTab = 1029;
    const fs::path folder = fs::path(QUILLORA_SOURCE_DIR) / "engine/resources/DIALOG";
    for (const std::string language : {"1033", "2052"}) {
        SCOPED_TRACE(language);
        auto hostSource =
            ParseDialogTemplate(testsupport::ReadFileBytes(folder / ("128." + language + ".json")));
        auto paneSource =
            ParseDialogTemplate(testsupport::ReadFileBytes(folder / ("107." + language + ".json")));
        ASSERT_TRUE(hostSource && paneSource);
        CDialog host(*hostSource);
        ASSERT_TRUE(host.Create());
        CDialog terms(*paneSource);
        CDialog memories(*paneSource);
        ASSERT_TRUE(terms.CreateChild(host.GetHwnd()));
        ASSERT_TRUE(memories.CreateChild(host.GetHwnd()));
        host.TabInsertItem(kTab, 0, u"Term");
        host.TabSetPage(kTab, 0, terms.GetHwnd());
        host.TabInsertItem(kTab, 1, u"Translation memory");
        host.TabSetPage(kTab, 1, memories.GetHwnd());
        host.ShowWindow(ShowCommand::Show);
        for (int index : {0, 1}) {
            host.TabSetCurSel(kTab, index);
            const HWND pane = host.TabGetPage(kTab, index);
            // Every control of the pane, the hidden ones too, lies within the page: the pane
            // sits below the tabs and inside the tab control's borders.
            auto fits = [&] {
                const auto page = wxgui::NativeWindow(pane);
                const auto tab = Widget(host.GetHwnd(), kTab);
                if (!page.shown || page.screenY <= tab.screenY || page.screenX < tab.screenX ||
                    page.screenX + page.width > tab.screenX + tab.width ||
                    page.screenY + page.height > tab.screenY + tab.height) {
                    return false;
                }
                const auto controls = wxgui::NativeControls(pane);
                return std::all_of(controls.begin(), controls.end(), [&](const auto& control) {
                    return Inside(control, page.width, page.height);
                });
            };
            EXPECT_TRUE(PumpUntil(fits)) << "tab " << index;
            const auto page = wxgui::NativeWindow(pane);
            for (const auto& control : wxgui::NativeControls(pane)) {
                EXPECT_TRUE(Inside(control, page.width, page.height))
                    << "tab " << index << " control " << control.id << " at " << control.x << ","
                    << control.y << " size " << control.width << "x" << control.height
                    << " in a page of " << page.width << "x" << page.height;
            }
        }
        // The buttons and the link below the tab control stay clear of it and in the window.
        const auto tab = Widget(host.GetHwnd(), kTab);
        const auto [width, height] = wxgui::NativeClientSize(host.GetHwnd());
        for (const auto& control : wxgui::NativeControls(host.GetHwnd())) {
            EXPECT_TRUE(Inside(control, width, height)) << "control " << control.id;
            if (control.id != kTab) {
                EXPECT_GE(control.y, tab.y + tab.height) << "control " << control.id;
            }
        }
        const fs::path shot =
            fs::path(QUILLORA_SCREENSHOT_FOLDER) / ("panes-in-tab." + language + ".png");
        EXPECT_TRUE(wxgui::SaveScreenshot(host.GetHwnd(), shot.string()));
        host.DestroyWindow();
    }
}

DialogTemplate SampleTemplate() {
    auto source = ParseDialogTemplate(testsupport::ReadFileBytes(
        fs::path(QUILLORA_SOURCE_DIR) / "tests/platform/ui/resources/DIALOG/900.1033.json"));
    EXPECT_TRUE(source);
    return *source;
}

// Ends with the "Go" button, remembering what the name field held; Esc destroys it and ends its
// thread's loop, as a progress window does.
class CSampleWindow : public CDialog {
public:
    CSampleWindow() : CDialog(SampleTemplate()) {}
    std::atomic<HWND> window{nullptr};
    std::u16string nameAtEnd;

protected:
    bool OnInitDialog() override {
        window = GetHwnd();
        return true;
    }
    void OnCommand(int id, CommandCode code) override {
        if (id == 35) {
            nameAtEnd = GetDlgItemText(10);
            EndDialog(35);
        } else if (id == IDCANCEL && code == CommandCode::Accelerator) {
            DestroyWindow();
            PostQuitMessage(7);
        }
    }
};

HWND WaitForWindow(const CSampleWindow& dialog) {
    while (dialog.window.load() == nullptr || !IsWindowVisible(dialog.window.load())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return dialog.window.load();
}

TEST_F(WindowTest, ModalDialogOnTheGuiThreadTakesInputFromOtherThreads) {
    CSampleWindow dialog;
    std::thread user([&] {
        headless::CWindowDriver driver(WaitForWindow(dialog));
        EXPECT_TRUE(driver.Type(10, u"typed elsewhere"));
        EXPECT_TRUE(driver.Click(35));
    });
    EXPECT_EQ(dialog.DoModal(), 35);
    user.join();
    EXPECT_EQ(dialog.nameAtEnd, u"typed elsewhere");
}

TEST_F(WindowTest, WindowOfAWorkerThreadLivesWhileTheGuiThreadRunsItsLoop) {
    const auto gui = std::this_thread::get_id();
    CSampleWindow dialog;
    std::thread worker([&] {
        CMessageLoop loop;
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(ShowCommand::Show);
        const int code = loop.Run();
        PostThreadQuitMessage(gui, code);
    });
    std::thread user([&] {
        HWND window = WaitForWindow(dialog);
        // Updates from a third thread, as a job thread feeds a progress window.
        dialog.ProgressSetPos(32, 40);
        dialog.SetDlgItemText(33, u"40/100");
        for (const auto& widget : wxgui::NativeControls(window)) {
            if (widget.id == 33) {
                EXPECT_EQ(widget.label, u"40/100") << "the widget follows at once";
            }
        }
        headless::CWindowDriver(window).PressEscape();
    });
    CMessageLoop loop;
    EXPECT_EQ(loop.Run(), 7);
    user.join();
    worker.join();
    EXPECT_FALSE(dialog.IsWindow());
}

// Records the commands its controls send.
class CRecordingWindow : public CDialog {
public:
    CRecordingWindow() : CDialog(SampleTemplate()) {}
    std::vector<std::pair<int, CommandCode>> commands;

protected:
    void OnCommand(int id, CommandCode code) override { commands.emplace_back(id, code); }
};

TEST_F(WindowTest, InputOnTheWidgetsReachesTheControlsAndTheWindowsCode) {
    CRecordingWindow dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ComboAddString(30, u"beta");
    dialog.ComboAddString(30, u"Alpha");
    dialog.CheckRadioGroup(20, 0);
    dialog.CheckDlgButton(23, CheckState::Checked);
    dialog.ShowWindow(ShowCommand::Show);
    PumpPendingMessages();
    const HWND window = dialog.GetHwnd();
    struct Step {
        const char* what;
        std::function<bool()> input;
        std::vector<std::pair<int, CommandCode>> commands;
        std::function<bool()> state;
    };
    const Step steps[] = {
        {"check box",
         [&] { return wxgui::ClickNative(window, 12); },
         {{12, CommandCode::Clicked}},
         [&] { return dialog.IsDlgButtonChecked(12) == CheckState::Checked; }},
        {"radio",
         [&] { return wxgui::ClickNative(window, 21); },
         {{21, CommandCode::Clicked}},
         [&] {
             return dialog.GetRadioGroupIndex(20) == 1 &&
                    dialog.IsDlgButtonChecked(20) == CheckState::Unchecked &&
                    dialog.IsDlgButtonChecked(23) == CheckState::Checked;
         }},
        {"sorted combo box",
         [&] { return wxgui::SelectNative(window, 30, 1); },
         {{30, CommandCode::SelectionChange}},
         [&] { return dialog.ComboGetCurSel(30) == 1 && dialog.ComboGetText(30, 1) == u"beta"; }},
        {"edit",
         [&] { return wxgui::TypeNative(window, 10, u"typed"); },
         {{10, CommandCode::EditChange}},
         [&] { return dialog.GetDlgItemText(10) == u"typed"; }},
        {"disabled button",
         [&] { return wxgui::ClickNative(window, 34); },
         {},
         [] { return true; }},
    };
    for (const Step& step : steps) {
        dialog.commands.clear();
        EXPECT_TRUE(step.input()) << step.what;
        PumpPendingMessages();
        EXPECT_EQ(dialog.commands, step.commands) << step.what;
        EXPECT_TRUE(step.state()) << step.what;
    }
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace quillora::ui
