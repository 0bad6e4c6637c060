#pragma once

// What the headless backend and the scripted user share: queued plans and answers, and the
// record of everything shown.

#include <deque>
#include <mutex>

#include "platform/ui/headless/HeadlessUser.h"

namespace quillora::ui::headless::detail {

struct CHeadlessState {
    std::mutex mutex;
    std::deque<DialogScript> scripts;
    std::deque<int> answers;
    std::deque<std::optional<COLORREF>> colors;
    std::vector<ShownMessageBox> messageBoxes;
    std::vector<ShownDialog> dialogs;
    std::vector<ShownColorDialog> colorDialogs;
    std::vector<std::string> opened;

    static CHeadlessState& Instance();
};

}  // namespace quillora::ui::headless::detail
