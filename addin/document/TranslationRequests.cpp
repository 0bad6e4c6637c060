/*
 * Translate takes an answer handed over by Expect once, and only on an exact text match; any other
 * request goes to AskTranslator on the calling thread.
 */
#include "addin/document/TranslationRequests.h"

#include "quillora/Translate.h"

namespace quillora::addin {

TranslatorAnswer AskTranslator(ITranslate& translator, const std::u16string& text) {
    TranslatorAnswer answer;
    if (char16_t* result = translator.Translate(text.c_str())) {
        answer.m_text = std::u16string(result);
        translator.FreeResult(result);
    }
    answer.m_errorCode = translator.GetErrorCode();
    return answer;
}

TranslatorAnswer CTranslationRequests::Translate(const std::u16string& text) {
    // A text that does not match leaves the handed-over answer in place for a later request; get()
    // waits for the worker and rethrows its exception.
    if (m_expected && m_expected->m_text == text) {
        const std::shared_future<TranslatorAnswer> answer = std::move(m_expected->m_answer);
        m_expected.reset();
        return answer.get();
    }
    return AskTranslator(m_translator, text);
}

void CTranslationRequests::Expect(std::u16string text,
                                  std::shared_future<TranslatorAnswer> answer) {
    m_expected = Expected{std::move(text), std::move(answer)};
}

}  // namespace quillora::addin
