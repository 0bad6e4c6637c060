#include "addin/proofread/Proofread.h"

#include "addin/proofread/CheckFind.h"
#include "addin/proofread/DialogProgress.h"
#include "addin/proofread/ProofreadStrings.h"
#include "platform/ui/MessageLoop.h"
#include "platform/win/Resources.h"
#include "platform/word/Wrappers.h"
#include "quillora/Config.h"

namespace quillora::addin {

namespace {

// The progress of a pass counts hits, not work done, so it starts again once full.
constexpr int kProgressWrap = 100;

// Puts the selection back after a failed pass; the failure that ended the pass is the one
// reported, so a second one here is dropped.
void RestoreSelection(const word::CSelection& selection, std::int32_t start, std::int32_t end) {
    try {
        selection.SetRange(start, end);
    } catch (const com::ComError&) {
    }
}

}  // namespace

CProofread::CProofread(com::ComPtr<word::_Application> application)
    : application(std::move(application)), style(CConfig::GetConfig()->GetCustomStyle()) {}

CProofread::~CProofread() = default;

void CProofread::Check(int mark, int wildcards) {
    const auto progress = OpenProgressWindow();
    progress->Begin(kProgressWrap, nullptr);
    MarkMatches(mark, wildcards, progress.get());
    const std::u16string done = win::ModuleResources().LoadString(kStringDone);
    progress->Finish(kProgressWrap, done.c_str());
}

void CProofread::MarkMatches(int mark, int wildcards, CDialogProgress* progress) {
    const std::u16string progressText = win::ModuleResources().LoadString(kStringProcessing);
    const std::u16string details;
    const word::CSelection selection = word::CApplication(application).Selection();
    const std::int32_t firstStart = selection.Start();
    const std::int32_t firstEnd = selection.End();
    const bool hasSelection = firstStart != firstEnd;
    try {
        if (!hasSelection) {
            selection.SetRange(0, 0);
        }
        const word::CFind find = PrepareCheckFind(selection, wildcards != 0);

        const std::u16string findText = GetPattern();
        const word::WdColor color = mark != 0 ? GetMarkColor() : word::wdColorAutomatic;
        int counter = 0;
        std::int32_t previousEnd = -1;
        bool found = true;
        while (found) {
            found = find.Execute(findText);
            if (found) {
                const word::CShading shading = selection.Font().Shading();
                const std::int32_t hitStart = selection.Start();
                const std::int32_t hitEnd = selection.End();
                if (hasSelection && hitStart >= firstEnd) {
                    break;
                }
                // A hit that does not move past the previous one (a text that matches nothing
                // wide) would be found forever.
                if (hitEnd <= previousEnd || hitStart == hitEnd) {
                    break;
                }
                previousEnd = hitEnd;
                shading.SetBackgroundPatternColor(color);
            }
            ui::PumpPendingMessages();
            if (progress != nullptr) {
                if (counter > kProgressWrap) {
                    counter = 0;
                }
                progress->Step(counter, progressText.c_str(), details.c_str());
            }
            ++counter;
        }
    } catch (...) {
        RestoreSelection(selection, firstStart, firstEnd);
        throw;
    }
    selection.SetRange(firstStart, firstEnd);
}

}  // namespace quillora::addin
