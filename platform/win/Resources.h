#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Export.h"
#include "platform/win/Locale.h"

namespace quillora::win {

// One file of a deliverable's resources folder, embedded by the build (see
// cmake/QuilloraResources.cmake). lang 0 is a language-neutral resource.
struct EmbeddedResource {
    const char* type;
    int id;
    int lang;
    const unsigned char* data;
    std::size_t size;
};

// The resources of one deliverable, looked up as Windows looks up a module's resources.
class QPLATFORM_API CResourceModule {
public:
    // table ends with an entry whose type is null.
    explicit CResourceModule(const EmbeddedResource* table);
    ~CResourceModule();
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    // The bytes of a resource in `language` (0: the thread UI language), else the
    // language-neutral one, else English, else any language; nullopt when the id is unknown.
    std::optional<std::string_view> Find(std::string_view type, int id, LANGID language = 0) const;

    // A string-table text in `language` (0: the thread UI language), English when that table lacks
    // it; empty when no table has it.
    std::u16string LoadString(int id, LANGID language = 0) const;

private:
    const std::map<int, std::u16string>* StringTable(LANGID language) const;

    const EmbeddedResource* m_table;
    mutable std::mutex m_mutex;
    mutable std::map<LANGID, std::unique_ptr<std::map<int, std::u16string>>> m_stringTables;
};

// The resources of the deliverable this code is linked into. Each deliverable's build generates
// its own definition, hidden from the others.
const CResourceModule& ModuleResources();

}  // namespace quillora::win
