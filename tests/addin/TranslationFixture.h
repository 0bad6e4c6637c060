#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/Registry.h"
#include "tests/addin/AddInFixture.h"
#include "tests/addin/PairInvariants.h"

namespace quillora::addintest {

// The service's reply carrying this translation.
testsupport::FakeReply TranslationReply(const std::string& text);
// The number n of the paragraph "Pn." a translation request is for; 0 for other texts.
int ParagraphNumber(const testsupport::RecordedRequest& request);

// The add-in signed in, with a document open whose languages the ribbon set, and the fake
// service answering its translations in order: the whole-document run asks one paragraph at a
// time unless a test sets otherwise.
class CTranslationTest : public CAddInTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a document of these paragraphs with source and target chosen on the ribbon.
    com::ComPtr<wordmodel::CModelDocument> Open(
        std::initializer_list<std::u16string_view> paragraphs, std::u16string_view source = u"en",
        std::u16string_view target = u"zh");
    // Chooses a language pair on the ribbon for the active document (the first domain offered).
    void ChooseLanguages(std::u16string_view source, std::u16string_view target);
    // The next translations the service gives, one per request, in order.
    void QueueTranslations(const std::vector<std::string>& texts);
    // The next request fails with this reply (the translator tries twice).
    void QueueFailure(const testsupport::FakeReply& reply);
    // Answers every later request for a paragraph "Pn." with reply(n), whatever their order.
    void AnswerByParagraph(std::function<testsupport::FakeReply(int)> reply);
    // Presses "Universal translation" and answers its confirmation with OK.
    void TranslateAll();
    // Selects [start, end) of the document and presses "Selective translation".
    void TranslateSelection(wordmodel::CModelDocument& document, std::int32_t start,
                            std::int32_t end);
    // Every recorded translation request.
    int TranslationRequests() const;
    // The add-in's setting of how many requests the whole-document run keeps in flight.
    static void SetPrefetchRequests(com::DWORD requests);

    std::string m_translatePath;
    std::vector<std::string> m_answeredByParagraph;  // paths answered by AnswerByParagraph
};

}  // namespace quillora::addintest
