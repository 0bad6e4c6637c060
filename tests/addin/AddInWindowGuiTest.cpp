// The add-in's own windows for real: the progress window, and the colour dialog that "Others..."
// opens through the ribbon. Screenshots stay in the build folder.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <filesystem>
#include <future>
#include <thread>

#include "addin/proofread/DialogProgress.h"
#include "platform/ui/BackendChoice.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Windows.h"
#include "platform/ui/headless/HeadlessUser.h"
#include "platform/ui/wx/WxInspect.h"
#include "quillora/Config.h"
#include "tests/addin/AddInFixture.h"
#include "wordhost/HostError.h"

namespace quillora::addintest {
namespace {

const std::filesystem::path kScreenshots = QUILLORA_SCREENSHOT_FOLDER;

std::u16string NativeLabel(ui::HWND window, int id) {
    for (const auto& widget : ui::wxgui::NativeControls(window)) {
        if (widget.id == id) {
            return widget.label;
        }
    }
    return u"<missing>";
}

// Waits on the GUI thread for the colour dialog, keeps a picture of the screen and confirms the
// dialog as a user pressing OK would. GTK runs that dialog itself, outside wxWidgets' windows,
// so it is found and answered through GTK's own calls, looked up in the process.
class CColourDialogAnswerer : public wxTimer {
public:
    void Notify() override {
        struct GList {
            void* data;
            GList* next;
            GList* prev;
        };
        using ListToplevels = GList* (*)();
        using TypeName = const char* (*)(void* instance);
        using Response = void (*)(void* dialog, int response);
        using FreeList = void (*)(GList * list);
        const auto toplevels =
            reinterpret_cast<ListToplevels>(::dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
        const auto typeName =
            reinterpret_cast<TypeName>(::dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
        const auto respond =
            reinterpret_cast<Response>(::dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        const auto freeList = reinterpret_cast<FreeList>(::dlsym(RTLD_DEFAULT, "g_list_free"));
        if (toplevels == nullptr || typeName == nullptr || respond == nullptr ||
            freeList == nullptr) {
            return;
        }
        GList* windows = toplevels();
        for (GList* entry = windows; entry != nullptr; entry = entry->next) {
            if (std::string_view(typeName(entry->data)) != "GtkColorSelectionDialog" ||
                ++m_ticks < 5) {
                continue;
            }
            SaveScreen(kScreenshots / "colour-dialog.png");
            constexpr int kGtkResponseOk = -5;
            respond(entry->data, kGtkResponseOk);
            Stop();
            break;
        }
        freeList(windows);
    }

private:
    static void SaveScreen(const std::filesystem::path& path) {
        wxScreenDC screen;
        const wxSize size = screen.GetSize();
        wxBitmap picture(size.GetWidth(), size.GetHeight());
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, 0, 0);
        memory.SelectObject(wxNullBitmap);
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);
        }
        picture.SaveFile(path.string(), wxBITMAP_TYPE_PNG);
    }

    int m_ticks = 0;
};

TEST(AddInWindowGuiTest, ProgressWindowAndColourDialogShowForReal) {
    ASSERT_TRUE(ui::ChooseUiBackend(ui::UiBackend::Wx)) << "no display: run under xvfb-run";
    ASSERT_TRUE(std::filesystem::is_directory(DataFolder())) << "a throw-away data folder";
    std::filesystem::create_directories(kScreenshots);
    const auto gui = std::this_thread::get_id();
    std::thread word([&] {
        win::SetThreadUILanguage(win::kLangEnglishUS);
        {
            addin::CDialogProgress progress;
            ASSERT_TRUE(progress.Create(ui::FindHostMainWindow()));
            progress.ShowWindow(ui::ShowCommand::Show);
            progress.Begin(100, u"Checking");
            progress.Step(40, u"Checking", u"paragraph 4");
            EXPECT_EQ(NativeLabel(progress.GetHwnd(), 1016), u"Checking");
            EXPECT_EQ(NativeLabel(progress.GetHwnd(), 2), u"Cancel");
            EXPECT_TRUE(ui::wxgui::SaveScreenshot(progress.GetHwnd(),
                                                  (kScreenshots / "progress-window.png").string()));
            EXPECT_TRUE(ui::headless::CWindowDriver(progress.GetHwnd()).Click(2));
            EXPECT_TRUE(progress.IsCancelled());
            EXPECT_TRUE(ui::IsWindowVisible(progress.GetHwnd())) << "Cancel leaves it open";
            progress.DestroyWindow();
        }
        try {
            wordhost::COfficeHost host;
            host.Start(kProgId);
            CConfig::GetConfig()->GetCustomStyle()->fromColor = 0x4D50C0;
            wxTheApp->CallAfter([] { (new CColourDialogAnswerer)->Start(100); });
            host.Press(u"butTransFromColorMore");
            EXPECT_EQ(CConfig::GetConfig()->GetCustomStyle()->fromColor, 0x000000)
                << "the dialog starts on black, which OK confirms";
            host.Stop();
        } catch (const wordhost::CHostError& error) {
            ADD_FAILURE() << error.what();
        }
        ui::PostThreadQuitMessage(gui, 0);
    });
    ui::CMessageLoop loop;
    EXPECT_EQ(loop.Run(), 0);
    word.join();
    EXPECT_TRUE(std::filesystem::exists(kScreenshots / "progress-window.png"));
    EXPECT_TRUE(std::filesystem::exists(kScreenshots / "colour-dialog.png"));
}

}  // namespace
}  // namespace quillora::addintest
