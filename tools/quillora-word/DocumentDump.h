#pragma once

#include <ostream>

#include "platform/word/Wrappers.h"

namespace quillora::wordcli {

// Writes `document` as the add-in sees it, one JSON object a line: its main story's paragraphs,
// its bookmarks in the order of the document, and its stretches of background shading.
void DumpDocument(const word::CDocument& document, std::ostream& out);

}  // namespace quillora::wordcli
