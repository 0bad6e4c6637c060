#include <sys/syscall.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <memory>

#include "platform/ui/Backend.h"
#include "platform/ui/Launch.h"
#include "platform/ui/Model.h"
#include "platform/ui/ThreadQueue.h"
#include "platform/ui/wx/Gui.h"
#include "platform/ui/wx/WxColour.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxViews.h"

namespace quillora::ui::detail {
namespace {

using wxgui::CViews;
using wxgui::FromColour;
using wxgui::GuiThread;
using wxgui::OnGui;
using wxgui::ToColour;

class CQuilloraApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

bool IsGuiThread() {
    return std::this_thread::get_id() == GuiThread();
}

bool HasEnded(HWND window) {
    bool ended = true;
    CWindowRegistry::Instance().With(window, [&](WindowState& s) { ended = s.ended; });
    return ended;
}

// How a message box style maps onto wx's buttons: the wx style and the id each wx answer means.
struct ButtonMapping {
    long style;
    int ok, yes, no, cancel;
};

ButtonMapping MapButtons(unsigned style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {wxOK | wxCANCEL, IDOK, 0, 0, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {wxYES_NO | wxCANCEL, 0, IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {wxYES_NO | wxCANCEL, 0, IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {wxYES_NO, 0, IDYES, IDNO, IDNO};
        case MB_RETRYCANCEL:
            return {wxOK | wxCANCEL, IDRETRY, 0, 0, IDCANCEL};
        default:
            return {wxOK, IDOK, 0, 0, IDOK};
    }
}

long IconStyle(unsigned style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            return wxICON_ERROR;
        case MB_ICONQUESTION:
            return wxICON_QUESTION;
        case MB_ICONEXCLAMATION:
            return wxICON_WARNING;
        case MB_ICONASTERISK:
            return wxICON_INFORMATION;
        default:
            // wx message boxes take no icon of the caller's own.
            return wxICON_NONE;
    }
}

int RunMessageBox(const MessageBoxParams& params, const std::u16string& caption) {
    const ButtonMapping mapping = MapButtons(params.style);
    const std::vector<int> buttons = MessageBoxButtons(params.style);
    const unsigned defaultIndex = (params.style & MB_DEFMASK) >> 8;
    long style = mapping.style | IconStyle(params.style);
    if (defaultIndex >= 1 && defaultIndex < buttons.size()) {
        const int chosen = buttons[defaultIndex];
        style |= chosen == mapping.cancel ? wxCANCEL_DEFAULT : wxNO_DEFAULT;
    }
    wxMessageDialog dialog(CViews::Instance().Root(params.owner), wxgui::ToWx(params.text),
                           wxgui::ToWx(caption), style);
    auto label = [&](int button) {
        return wxgui::ToWx(MessageBoxButtonLabel(button, params.language));
    };
    if (mapping.yes != 0 && mapping.cancel != mapping.no) {
        dialog.SetYesNoCancelLabels(label(mapping.yes), label(mapping.no), label(mapping.cancel));
    } else if (mapping.yes != 0) {
        dialog.SetYesNoLabels(label(mapping.yes), label(mapping.no));
    } else if ((mapping.style & wxCANCEL) != 0) {
        dialog.SetOKCancelLabels(label(mapping.ok), label(mapping.cancel));
    } else {
        dialog.SetOKLabel(label(mapping.ok));
    }
    switch (dialog.ShowModal()) {
        case wxID_OK:
            return mapping.ok;
        case wxID_YES:
            return mapping.yes;
        case wxID_NO:
            return mapping.no;
        default:
            return mapping.cancel;
    }
}

// Real windows on the GUI thread; other threads' calls are carried over and waited for.
class CWxBackend : public IBackend {
public:
    void CreateView(HWND window) override {
        OnGui([&] { CViews::Instance().Create(window); });
    }
    void DestroyView(HWND window) override {
        OnGui([&] { CViews::Instance().Destroy(window); });
    }
    void RefreshWindow(HWND window) override {
        OnGui([&] { CViews::Instance().RefreshWindow(window); });
    }
    void RefreshControl(HWND window, int id) override {
        OnGui([&] { CViews::Instance().RefreshControl(window, id); });
    }

    void RunModal(HWND window) override {
        if (IsGuiThread()) {
            wxGUIEventLoop loop;
            CViews::Instance().SetModalLoop(window, &loop);
            if (!HasEnded(window)) {
                loop.Run();
            }
            CViews::Instance().SetModalLoop(window, nullptr);
            return;
        }
        // The window's events come to this thread through its queue.
        CThreadQueue& queue = CurrentQueue();
        while (!HasEnded(window) && CWindowRegistry::Instance().IsLive(window)) {
            Task task;
            std::optional<int> quit;
            queue.Take(task, quit);
            if (quit) {
                queue.PostQuit(*quit);  // for the loop around this one
                return;
            }
            DispatchTask(task);
        }
    }

    void EndModal(HWND window) override {
        if (IsGuiThread()) {
            if (wxGUIEventLoop* loop = CViews::Instance().ModalLoop(window)) {
                loop->Exit(0);
            }
        } else {
            CurrentQueue().Post({window, [] {}});  // wake the modal loop to look again
        }
    }

    bool RunsEventLoopOf(std::thread::id thread) const override { return thread == GuiThread(); }

    int RunEventLoop() override {
        wxGUIEventLoop loop;
        m_loops.push_back(&loop);
        wxTheApp->CallAfter([this] { Drain(); });
        loop.Run();
        m_loops.pop_back();
        return m_quitCode;
    }

    void Pump() override {
        wxTheApp->Yield(true);
        Drain();
    }

    // Runs what other threads queued for the GUI thread, and ends the innermost message loop
    // when its quit message has come.
    void Drain() {
        CThreadQueue& queue = QueueOf(GuiThread());
        Task task;
        while (queue.TryTake(task)) {
            DispatchTask(task);
        }
        if (!m_loops.empty() && wxEventLoopBase::GetActive() == m_loops.back()) {
            if (auto quit = queue.TryTakeQuit()) {
                m_quitCode = *quit;
                m_loops.back()->Exit(*quit);
            }
        }
    }

    int ShowMessageBox(const MessageBoxParams& params, const std::u16string& caption) override {
        int answer = IDCANCEL;
        OnGui([&] { answer = RunMessageBox(params, caption); });
        return answer;
    }

    std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial,
                                        std::array<COLORREF, 16>& customColors) override {
        std::optional<COLORREF> chosen;
        OnGui([&] {
            wxColourData data;
            data.SetChooseFull(true);
            data.SetColour(ToColour(initial));
            for (int i = 0; i < 16; ++i) {
                data.SetCustomColour(i, ToColour(customColors[i]));
            }
            wxColourDialog dialog(CViews::Instance().Root(owner), &data);
            if (dialog.ShowModal() != wxID_OK) {
                return;
            }
            const wxColourData& result = dialog.GetColourData();
            for (int i = 0; i < 16; ++i) {
                customColors[i] = FromColour(result.GetCustomColour(i));
            }
            chosen = FromColour(result.GetColour());
        });
        return chosen;
    }

    bool OpenWithDefaultHandler(const std::string& target) override {
        return LaunchDefaultHandler(target);
    }

    void ShowCursor(CursorKind cursor) override {
        OnGui([cursor] {
            if (cursor == CursorKind::Wait) {
                wxBeginBusyCursor();
            } else {
                while (wxIsBusy()) {
                    wxEndBusyCursor();
                }
            }
        });
    }

private:
    std::vector<wxGUIEventLoop*> m_loops;
    int m_quitCode = 0;
};

}  // namespace

std::unique_ptr<IBackend> CreateWxBackend() {
    // GTK windows belong to the thread that started GTK, which must be the process's first.
    if (syscall(SYS_gettid) != getpid()) {
        return nullptr;
    }
    static int argc = 1;
    static char name[] = "quillora";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new CQuilloraApp);
    if (!wxEntryStart(argc, argv)) {
        return nullptr;
    }
    wxTheApp->CallOnInit();
    // Loops end by quit messages only, never because the last window went.
    wxTheApp->SetExitOnFrameDelete(false);
    wxgui::SetGuiThread();
    wxImage::AddHandler(new wxPNGHandler);
    auto backend = std::make_unique<CWxBackend>();
    CWxBackend* self = backend.get();
    QueueOf(GuiThread()).SetWaker([self] { wxTheApp->CallAfter([self] { self->Drain(); }); });
    wxTheApp->Bind(wxEVT_IDLE, [self](wxIdleEvent& event) {
        self->Drain();
        RunIdleHandlers();
        event.Skip();
    });
    return backend;
}

}  // namespace quillora::ui::detail
