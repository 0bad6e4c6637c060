#pragma once

#include <map>
#include <mutex>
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
    // Keeps a service's own sentence for a code that the loaded texts do not know, so that the
    // code is shown in the service's words rather than as a general failure; a later sentence
    // for the same code replaces it.
    void Learn(int code, std::u16string_view text);

private:
    mutable std::mutex m_lock;  // translators may run on any thread
    std::map<std::u16string, std::u16string, std::less<>> m_texts;
    std::map<std::u16string, std::u16string, std::less<>> m_learned;
};

// The process-wide table that CConfig::InitMessage fills; created on first use, never destroyed.
CServerMessages& ServerMessages();

// The text of a result code in the process-wide table.
std::u16string GetServerMessage(int code);
// Keeps a service's own sentence for its code in the process-wide table (CServerMessages::Learn).
void LearnServerMessage(int code, std::u16string_view text);

}  // namespace quillora::engine
