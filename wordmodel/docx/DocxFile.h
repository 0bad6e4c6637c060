#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "wordmodel/core/FieldList.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/docx/DocxPackage.h"

namespace quillora::wordmodel::docx {

// A .docx file opened into a story. It keeps the package and the main part as they came, so
// that a save writes back everything the model does not hold: parts other than the main part
// unchanged, and the element of every paragraph the model did not change.
class CDocxFile {
public:
    ~CDocxFile();
    CDocxFile(const CDocxFile&) = delete;
    CDocxFile& operator=(const CDocxFile&) = delete;

    // Opens the file at path into story and fields, which must be new; null, with *error
    // naming the file and the problem, when the file cannot be read.
    static std::unique_ptr<CDocxFile> Open(const std::filesystem::path& path, CStory& story,
                                           CFieldList& fields, std::string* error,
                                           const PackageLimits& limits = {});
    // The same from the bytes of a file; name names it in errors.
    static std::unique_ptr<CDocxFile> Load(std::string_view bytes, const std::string& name,
                                           CStory& story, CFieldList& fields, std::string* error,
                                           const PackageLimits& limits = {});

    // A package of one empty main part, for a document that was never read from a file.
    static std::unique_ptr<CDocxFile> CreateEmpty();

    // Saves story and fields as a .docx at path (written beside it, then renamed over it); an
    // empty result, or the problem.
    std::string Save(const std::filesystem::path& path, CStory& story, const CFieldList& fields);

private:
    struct State;
    explicit CDocxFile(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

// Reads data as a .docx into a new story with small limits and returns 0 whatever happens:
// what a fuzzer's LLVMFuzzerTestOneInput calls.
int ReadDocxForFuzzing(const std::uint8_t* data, std::size_t size);

}  // namespace quillora::wordmodel::docx
