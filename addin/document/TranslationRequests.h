#pragma once

#include <future>
#include <optional>
#include <string>

class ITranslate;

namespace quillora::addin {

// What one request to a translator gave: its text (none when it returned null) and the result
// code it reported for the attempt.
struct TranslatorAnswer {
    std::optional<std::u16string> m_text;
    int m_errorCode = 0;

    bool Empty() const { return !m_text || m_text->empty(); }
};

// Asks translator for the translation of text, giving the translator's string back to it.
TranslatorAnswer AskTranslator(ITranslate& translator, const std::u16string& text);

// The one way the paragraph translation asks for a translation. Normally it asks the add-in's
// translator there and then; a run that fetched the answer for the paragraph in work ahead of
// time hands it over first, and the request for exactly that text takes it instead.
class CTranslationRequests {
public:
    explicit CTranslationRequests(ITranslate& translator) : m_translator(translator) {}

    TranslatorAnswer Translate(const std::u16string& text);
    // The next request of exactly `text` takes `answer` instead of asking the translator.
    void Expect(std::u16string text, std::shared_future<TranslatorAnswer> answer);
    // Drops an answer handed over that no request took.
    void ForgetExpected() { m_expected.reset(); }

private:
    struct Expected {
        std::u16string m_text;
        std::shared_future<TranslatorAnswer> m_answer;
    };

    ITranslate& m_translator;
    std::optional<Expected> m_expected;
};

}  // namespace quillora::addin
