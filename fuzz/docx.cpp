// .docx packages.
#include <cstddef>
#include <cstdint>

#include "wordmodel/docx/DocxFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return quillora::wordmodel::docx::ReadDocxForFuzzing(data, size);
}
