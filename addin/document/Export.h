#pragma once

#include <string>

#include "addin/document/BilingualMarkup.h"
#include "platform/word/Wrappers.h"

namespace quillora::addin {

// Which export a Save As is carrying out.
enum class ExportMode { None = 0, Translation = 2, Bilingual = 3 };

// The name proposed for an export: "Report_en-zh.docx" (source given) or "Report_zh.docx";
// empty for a document whose name has no extension.
std::u16string MakeExportName(const word::CDocument& document, const std::u16string& source,
                              const std::u16string& target);

// Whether a document carries bilingual markup (its pair counter exists).
bool HasBilingualMarkup(const word::CDocument& document);

// Turns the document into what an export writes: without sources for a translation export,
// and without pair shading for both.
void PrepareExport(const CBilingualMarkup& markup, const word::CDocument& document,
                   ExportMode mode);

}  // namespace quillora::addin
