#pragma once

#include "platform/word/Wrappers.h"
#include "tools/quillora-word/CommandLine.h"

namespace quillora::wordcli {

// The range of the main story `request` names; throws CStepError when the paragraphs or the
// text are not there.
word::CRange SelectionRange(const word::CDocument& document, const SelectionRequest& request);

}  // namespace quillora::wordcli
