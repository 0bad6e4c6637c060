#pragma once

#include <string>
#include <vector>

#include "wordmodel/ModelApplication.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::addintest {

// A new document of an application of its own, so that its selection is the application's.
struct OpenedDocument {
    com::ComPtr<wordmodel::CModelApplication> m_application;
    com::ComPtr<wordmodel::CModelDocument> m_document;
};
OpenedDocument OpenDocument(const std::vector<std::u16string>& paragraphs);

// The shading of every character of the story, in order.
std::vector<std::int32_t> CharacterShading(wordmodel::CModelDocument& document);

// The runs of text shaded in `color`, in document order; neighbouring characters of the same
// colour make one run.
std::vector<std::u16string> ShadedRuns(wordmodel::CModelDocument& document, std::int32_t color);
// Every character shaded in a colour other than automatic, as one text.
std::u16string ShadedText(wordmodel::CModelDocument& document);

}  // namespace quillora::addintest
