#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/ui/Model.h"
#include "platform/ui/headless/HeadlessState.h"

namespace quillora::ui {
namespace headless::detail {

CHeadlessState& CHeadlessState::Instance() {
    static CHeadlessState state;
    return state;
}

}  // namespace headless::detail

namespace detail {
namespace {

using headless::detail::CHeadlessState;

bool HasEnded(HWND window) {
    bool ended = true;
    CWindowRegistry::Instance().With(window, [&](WindowState& s) { ended = s.ended; });
    return ended;
}

// Windows that exist only as state; the scripted user drives them.
class CHeadlessBackend : public IBackend {
public:
    void CreateView(HWND) override {}
    void DestroyView(HWND) override {}
    void RefreshWindow(HWND) override {}
    void RefreshControl(HWND, int) override {}

    void RunModal(HWND window) override {
        CHeadlessState& state = CHeadlessState::Instance();
        headless::DialogScript script;
        {
            std::lock_guard lock(state.mutex);
            headless::ShownDialog shown;
            CWindowRegistry::Instance().With(window, [&](WindowState& s) {
                shown = {s.source.id, s.caption, s.owner};
            });
            state.dialogs.push_back(shown);
            if (!state.scripts.empty()) {
                script = std::move(state.scripts.front());
                state.scripts.pop_front();
            }
        }
        if (script) {
            headless::CWindowDriver driver(window);
            script(driver);
        }
        if (!HasEnded(window)) {
            DeliverCommand(window, IDCANCEL, CommandCode::Accelerator);
        }
        // A window that refuses Esc would otherwise wait for a user who is not there.
        CWindowRegistry::Instance().With(window, [](WindowState& s) {
            if (!s.ended) {
                s.ended = true;
                s.result = IDCANCEL;
            }
        });
    }

    void EndModal(HWND) override {}
    bool RunsEventLoopOf(std::thread::id) const override { return false; }
    int RunEventLoop() override { return 0; }
    void Pump() override {}

    int ShowMessageBox(const MessageBoxParams& params, const std::u16string& caption) override {
        headless::ShownMessageBox shown;
        shown.owner = params.owner;
        shown.text = params.text;
        shown.caption = caption;
        shown.style = params.style;
        shown.language = params.language;
        shown.userIcon = (params.style & MB_ICONMASK) == MB_USERICON && !params.userIcon.empty();
        const std::vector<int> buttons = MessageBoxButtons(params.style);
        for (int button : buttons) {
            shown.buttons.push_back(MessageBoxButtonLabel(button, params.language));
        }
        const std::size_t byDefault =
            std::min<std::size_t>((params.style & MB_DEFMASK) >> 8, buttons.size() - 1);
        shown.answer = buttons[byDefault];
        CHeadlessState& state = CHeadlessState::Instance();
        std::lock_guard lock(state.mutex);
        if (!state.answers.empty()) {
            shown.answer = state.answers.front();
            state.answers.pop_front();
        }
        state.messageBoxes.push_back(shown);
        return shown.answer;
    }

    std::optional<COLORREF> ChooseColor(HWND owner, COLORREF initial,
                                        std::array<COLORREF, 16>&) override {
        CHeadlessState& state = CHeadlessState::Instance();
        std::lock_guard lock(state.mutex);
        state.colorDialogs.push_back({owner, initial});
        if (state.colors.empty()) {
            return std::nullopt;
        }
        auto answer = state.colors.front();
        state.colors.pop_front();
        return answer;
    }

    bool OpenWithDefaultHandler(const std::string& target) override {
        CHeadlessState& state = CHeadlessState::Instance();
        std::lock_guard lock(state.mutex);
        state.opened.push_back(target);
        return true;
    }

    void ShowCursor(CursorKind) override {}
};

}  // namespace

std::unique_ptr<IBackend> CreateHeadlessBackend() {
    return std::make_unique<CHeadlessBackend>();
}

}  // namespace detail
}  // namespace quillora::ui
