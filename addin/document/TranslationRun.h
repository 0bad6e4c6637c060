#pragma once

#include <string>

#include "addin/document/ParagraphTranslation.h"
#include "addin/document/TranslationRequests.h"
#include "addin/shell/DocumentState.h"
#include "platform/word/Wrappers.h"
#include "quillora/Translate.h"

class CConfig;

namespace quillora::addin {

class CDialogProgress;

// What a whole-document run counted, by the result of each paragraph.
struct RunCounters {
    int translated = 0;
    int ignored = 0;
    int missed = 0;
    int parse = 0;
    int network = 0;
    int processed = 0;

    void Count(int result);
    // The status line the progress window shows.
    std::u16string StatusLine() const;
};

// A paragraph as a whole-document run reads it: the range it translates (a table cell's end
// mark left out) and the paragraph's whole text, which decides whether it is blank.
struct RunParagraph {
    word::CRange m_range;
    std::u16string m_text;
};
RunParagraph ReadRunParagraph(const word::CParagraph& paragraph);

// The two translation runs: the whole document (with progress and Cancel) and the selection.
// Both prepare the translator from the document's languages, hand paragraph after paragraph to
// the paragraph translation and stop at a refusal of the service. The whole-document run may
// keep requests for the paragraphs ahead in flight (`prefetchDepth` at once, 1 for none); the
// document is still edited here alone, paragraph after paragraph.
class CTranslationRun {
public:
    CTranslationRun(word::CApplication application, CConfig& config, ITranslate& translator,
                    CTranslationRequests& requests, const CParagraphTranslation& paragraphs,
                    CDialogProgress* progress, int prefetchDepth);
    // Takes the run's setting back from the translator, which must not keep a pointer to it.
    ~CTranslationRun();
    CTranslationRun(const CTranslationRun&) = delete;
    CTranslationRun& operator=(const CTranslationRun&) = delete;

    // The whole active document; the last result code.
    int TranslateDocument(DocumentState& state);
    int TranslateAllParagraphs(const word::CDocument& document,
                               const word::CParagraphs& paragraphs);
    // What the active document's selection covers; the last result code.
    int TranslateSelection(DocumentState& state);
    int TranslateSelectedParagraphs(const word::CDocument& document,
                                    const word::CParagraphs& paragraphs,
                                    const word::CRange& selected) const;
    // Fills `param` from the document's languages (and the term libraries when they take
    // priority) and hands it to the translator, which keeps a pointer to it.
    void PrepareTranslator(const DocumentState& state, TransParam& param) const;
    static bool HasTranslationMark(const word::CRange& range);
    static void ConvertListNumbers(const word::CParagraphs& paragraphs);
    static void ConvertParagraphListNumbers(const word::CRange& range);
    // Every manual line break of the document becomes a paragraph mark.
    void ReplaceLineBreaks() const;

    const RunCounters& Counters() const { return m_counters; }

private:
    word::CApplication m_application;
    CConfig& m_config;
    ITranslate& m_translator;
    CTranslationRequests& m_requests;
    const CParagraphTranslation& m_paragraphs;
    CDialogProgress* m_progress;
    int m_prefetchDepth;
    RunCounters m_counters;
    TransParam m_param{};  // the setting the translator points to during the run
};

}  // namespace quillora::addin
