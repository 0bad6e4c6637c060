#pragma once

#include <string>

#include "addin/document/BilingualMarkup.h"
#include "platform/word/Wrappers.h"

namespace quillora::addin {

// The two exports: the translations alone, or sources and translations.
enum class ExportMode { Translation = 2, Bilingual = 3 };

// The name proposed for an export: "Report_en-zh.docx" (source given) or "Report_zh.docx";
// empty for a document whose name has no extension.
std::u16string MakeExportName(const word::CDocument& document, const std::u16string& source,
                              const std::u16string& target);

// Whether a document carries bilingual markup (its pair counter exists).
bool HasBilingualMarkup(const word::CDocument& document);

// Writes the export of `document` to path: a new document based on its file (when it has one)
// takes its formatted content, loses the sources (translation export) and the pair shading
// (both), is saved and closed. The open document itself is left exactly as it was. Returns the
// closed copy, so that the caller can forget what Word's events made it keep about it.
word::CDocument WriteExportCopy(const word::CApplication& application,
                                const CBilingualMarkup& markup, const word::CDocument& document,
                                const std::u16string& path, ExportMode mode);

}  // namespace quillora::addin
