#pragma once

#include <string>
#include <vector>

#include "wordmodel/ModelDocument.h"

namespace quillora::addintest {

// The runs of text shaded in `color`, in document order; neighbouring characters of the same
// colour make one run.
std::vector<std::u16string> ShadedRuns(wordmodel::CModelDocument& document, std::int32_t color);
// Every character shaded in a colour other than automatic, as one text.
std::u16string ShadedText(wordmodel::CModelDocument& document);

}  // namespace quillora::addintest
