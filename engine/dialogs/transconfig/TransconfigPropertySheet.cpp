#include "engine/dialogs/transconfig/TransconfigPropertySheet.h"

#include "platform/win/Resources.h"

namespace quillora::engine {

namespace {

constexpr int kTitleString = 134;

}  // namespace

CTransconfigPropertySheet::CTransconfigPropertySheet()
    : CPropertySheet(quillora::win::ModuleResources().LoadString(kTitleString)) {
    AddPage(m_transConfigPage);
    AddPage(m_fontOptsPage);
}

}  // namespace quillora::engine
