#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quillora::engine {

// Texts for the result codes of the online services, keyed by the code as decimal text.
class CServerMessages {
public:
    // Adds every key: text pair of a JSON object (UTF-8); a key already present keeps its text.
    // Text that does not parse adds nothing.
    void Load(std::string_view json);
    // The text of the code, else the text of -1, else the empty text. A miss stores nothing, so a
    // lookup made before Load does not hide the text of -1 that Load brings later.
    std::u16string Lookup(int code) const;

private:
    std::map<std::u16string, std::u16string, std::less<>> m_texts;
};

// The process-wide table that CConfig::InitMessage fills; created on first use, never destroyed.
CServerMessages& ServerMessages();

// The text of a result code in the process-wide table.
std::u16string GetServerMessage(int code);

}  // namespace quillora::engine
