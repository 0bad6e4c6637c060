/*
 * Drives the two translation runs over the active Word document. Both first fill the run's
 * TransParam and hand it to the translator, then pass each paragraph without a translation mark to
 * CParagraphTranslation, and stop at the first refusal. The whole-document run also converts list
 * numbers to text and turns manual line breaks into paragraph marks. It may fetch answers ahead
 * through CTranslationRequests, counts each result in RunCounters, and reports progress, pumping
 * messages between paragraphs until the progress window reports Cancel. The destructor takes the
 * setting back from the translator, since m_param dies with the run.
 */
#include "addin/document/TranslationRun.h"

#include <algorithm>
#include <array>
#include <optional>

#include "addin/document/LineBreakFind.h"
#include "addin/document/PairMarks.h"
#include "addin/document/ParagraphPrefetch.h"
#include "addin/proofread/DialogProgress.h"
#include "addin/proofread/ProofreadStrings.h"
#include "addin/shell/Identifiers.h"
#include "platform/text/Format.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"
#include "quillora/Translate.h"

namespace quillora::addin {

namespace {

// The character a table cell's paragraph text ends with; ReadRunParagraph leaves it out of the
// range.
constexpr char16_t kCellEnd = 7;
constexpr char16_t kSymbolBullet = 0xF06C;
// Result codes above this that are neither refusals nor the two own codes count as parse errors;
// the rest count as network errors.
constexpr int kParseErrorFloor = 300;

// Copies text into a fixed field, cut to fit with its terminator.
template <std::size_t N>
void CopyField(char16_t (&field)[N], const std::u16string& text) {
    // Example: a 4-unit field and a 6-unit text copy 3 units and put the terminator at index 3; an
    // empty text gives just the terminator.
    const std::size_t units = std::min(text.size(), N - 1);
    std::copy_n(text.data(), units, field);
    field[units] = 0;
}

// The fixed refusal of a selection the run cannot translate; Chinese in both interfaces.
constexpr char16_t kCannotTranslateText[] = u"不能翻译选中的内容或者图像。";
constexpr char16_t kCannotTranslateCaption[] = u"请重新选择";

}  // namespace

RunParagraph ReadRunParagraph(const word::CParagraph& paragraph) {
    RunParagraph read{paragraph.Range(), {}};
    read.m_text = read.m_range.Text();
    // Only the range is shortened; m_text keeps the end character.
    if (read.m_text.ends_with(kCellEnd)) {
        read.m_range.MoveEnd(word::wdCharacter, -1);
    }
    return read;
}

// The tests run in order, so a refusal counts as missed whatever its value, and only the remaining
// codes are split at kParseErrorFloor: a non-refusal 350 counts as parse, while 300 or 150 counts
// as network.
void RunCounters::Count(int result) {
    if (result == kResultTranslated) {
        ++translated;
    } else if (result == kResultNothingToTranslate) {
        ++ignored;
    } else if (result == kResultEmptyTranslation || IsRefusal(result)) {
        ++missed;
    } else if (result > kParseErrorFloor) {
        ++parse;
    } else {
        ++network;
    }
}

std::u16string RunCounters::StatusLine() const {
    return text::Format(u"成功:%d 忽略:%d 漏翻:%d 解析:%d 网络错误:%d", translated, ignored, missed,
                        parse, network);
}

CTranslationRun::CTranslationRun(word::CApplication application, CConfig& config,
                                 ITranslate& translator, CTranslationRequests& requests,
                                 const CParagraphTranslation& paragraphs, CDialogProgress* progress,
                                 int prefetchDepth)
    : m_application(std::move(application)),
      m_config(config),
      m_translator(translator),
      m_requests(requests),
      m_paragraphs(paragraphs),
      m_progress(progress),
      m_prefetchDepth(prefetchDepth) {}

CTranslationRun::~CTranslationRun() {
    // The translator keeps a pointer to m_param, which dies with the run.
    m_translator.SetParam(nullptr);
}

int CTranslationRun::TranslateDocument(DocumentState& state) {
    const word::CDocument document = m_application.ActiveDocument();
    ui::SetCursor(ui::CursorKind::Wait);
    // The setting is filled before the loop, where CParagraphPrefetch is built with m_param.
    PrepareTranslator(state, m_param);
    const word::CParagraphs paragraphs = document.Paragraphs();
    const int count = paragraphs.Count();
    if (m_progress != nullptr) {
        m_progress->Begin(count, nullptr);
    }
    // List numbers become plain text before any paragraph is translated, and only when the style's
    // option is 1.
    if (m_config.GetCustomStyle()->transAllListType == 1) {
        ConvertListNumbers(paragraphs);
    }
    ReplaceLineBreaks();
    const int result = TranslateAllParagraphs(document, paragraphs);
    document.Fields().Update();
    if (m_progress != nullptr) {
        const std::u16string done = win::ModuleResources().LoadString(kStringDone);
        m_progress->Finish(count, done.c_str());
    }
    ui::SetCursor(ui::CursorKind::Arrow);
    return result;
}

int CTranslationRun::TranslateAllParagraphs(const word::CDocument& document,
                                            const word::CParagraphs& paragraphs) {
    const word::CWindow window = m_application.ActiveWindow();
    const std::u16string title = win::ModuleResources().LoadString(kStringProcessing);
    // Counters start at zero on each run, so StatusLine reports only this run.
    m_counters = {};
    int result = 0;
    std::optional<CParagraphPrefetch> prefetch;
    // A depth of 1 or less means no requests ahead; every answer is then asked for on this thread.
    if (m_prefetchDepth > 1) {
        prefetch.emplace(m_prefetchDepth, m_param, document);
    }
    const word::CParagraphEnumerator walk = paragraphs.NewEnum();
    while (m_progress != nullptr && !m_progress->IsCancelled()) {
        const word::CParagraph paragraph = walk.Next();
        if (!paragraph) {
            break;
        }
        // The range leaves out a cell's end mark, while text is the paragraph's whole text.
        const auto [range, text] = ReadRunParagraph(paragraph);
        const std::int32_t start = range.Start();
        const std::int32_t end = range.End();
        // Paragraphs already carrying a translation mark are passed over uncounted, but are still
        // stepped, scrolled and refreshed below.
        if (!HasTranslationMark(range)) {
            if (prefetch) {
                // Reach runs before the paragraph's request, so that an answer fetched ahead is
                // handed to m_requests in time to be taken.
                prefetch->Reach(paragraph, start, end, m_requests);
            }
            result = m_paragraphs.TranslateParagraph(document, paragraph,
                                                     document.Range(start, end), text);
            // An answer no request took is dropped here, so a later paragraph with the same text
            // can never take it.
            m_requests.ForgetExpected();
            m_counters.Count(result);
            // A refusal ends the run after being counted as missed but before processed grows; the
            // code returned is then the refusal's.
            if (IsRefusal(result)) {
                break;
            }
            ++m_counters.processed;
        }
        const std::u16string status = m_counters.StatusLine();
        // Step shows processed paragraphs, not the enumerator's position, so marked paragraphs
        // leave the number unchanged.
        m_progress->Step(m_counters.processed, title.c_str(), status.c_str());
        window.ScrollIntoView(range, true);
        m_application.ScreenRefresh();
        // Pending messages, such as the progress window's, are handled between paragraphs before
        // IsCancelled is asked again.
        ui::PumpPendingMessages();
    }
    return result;
}

int CTranslationRun::TranslateSelection(DocumentState& state) {
    const word::CDocument document = m_application.ActiveDocument();
    // Screen updating stays off for the whole selection run and is turned back on after the
    // switch.
    m_application.SetScreenUpdating(false);
    ui::SetCursor(ui::CursorKind::Wait);
    int result = 0;
    const word::CSelection selection = m_application.Selection();
    // No selection or an insertion point does nothing; frames, blocks and shapes get the fixed
    // refusal box; every other type is translated as text.
    switch (selection.Type()) {
        case word::wdNoSelection:
        case word::wdSelectionIP:
            break;
        case word::wdSelectionFrame:
        case word::wdSelectionBlock:
        case word::wdSelectionInlineShape:
        case word::wdSelectionShape:
            ui::MessageBoxEx(nullptr, kCannotTranslateText, kCannotTranslateCaption, ui::MB_OK, 0);
            break;
        default: {
            // An empty range of any other type also returns 0 without preparing the translator.
            if (selection.Start() == selection.End()) {
                break;
            }
            PrepareTranslator(state, m_param);
            const word::CRange selected = selection.Range();
            const word::CParagraphs paragraphs = selected.Paragraphs();
            const int count = paragraphs.Count();
            if (m_config.GetCustomStyle()->transSelListType == 1) {
                ConvertListNumbers(paragraphs);
            }
            // A single paragraph sends only the selected range and its text, so part of a
            // paragraph can be translated alone.
            if (count == 1) {
                const word::CParagraph paragraph = paragraphs.First();
                if (!HasTranslationMark(paragraph.Range())) {
                    result = m_paragraphs.TranslateParagraph(document, paragraph, selected,
                                                             selected.Text());
                }
            } else if (count > 1) {
                result = TranslateSelectedParagraphs(document, paragraphs, selected);
            }
        }
    }
    m_application.SetScreenUpdating(true);
    ui::SetCursor(ui::CursorKind::Arrow);
    return result;
}

int CTranslationRun::TranslateSelectedParagraphs(const word::CDocument& document,
                                                 const word::CParagraphs& paragraphs,
                                                 const word::CRange& selected) const {
    const std::int32_t selectionStart = selected.Start();
    int result = 0;
    const word::CParagraphEnumerator walk = paragraphs.NewEnum();
    int index = 0;
    for (word::CParagraph paragraph = walk.Next(); paragraph; paragraph = walk.Next(), ++index) {
        const word::CRange range = paragraph.Range();
        const std::u16string text = range.Text();
        if (HasTranslationMark(range)) {
            continue;
        }
        // Only the first paragraph is clipped at the selection's start; e.g. a selection from 10
        // to 50 over a paragraph from 0 to 30 translates 10 to 30.
        std::int32_t start = range.Start();
        if (index == 0) {
            start = std::max(start, selectionStart);
        }
        // The selection's end is read again for every paragraph: the translations inserted
        // before it have moved it, and an end read once would cut the last part short.
        const std::int32_t end = std::min(range.End(), selected.End());
        result =
            m_paragraphs.TranslateParagraph(document, paragraph, document.Range(start, end), text);
        // Unlike the document run, nothing is counted here; only a refusal stops the loop.
        if (IsRefusal(result)) {
            break;
        }
    }
    return result;
}

void CTranslationRun::PrepareTranslator(const DocumentState& state, TransParam& param) const {
    // The setting is reset first so nothing from a previous run remains; each text field is cut to
    // its size by CopyField.
    param = TransParam{};
    CopyField(param.fromCode, state.sourceLanguage);
    CopyField(param.toCode, state.targetLanguage);
    CopyField(param.professionCode, state.domain);
    param.options[0] = 1;
    param.options[1] = 1;
    param.options[2] = 1;
    // The term and memory libraries, with the login's access token, are added only when the
    // style's transType is 0.
    if (m_config.GetCustomStyle()->transType == 0) {
        const std::u16string& token = m_config.GetLogin()->accessToken;
        CopyField(param.authToken, token);
        CCorporaLib* corpora = m_config.GetCorporaLib();
        // The corpus list is initialized once, by the first run that finds it not yet initialized,
        // with the product's las and the token.
        if (corpora->IsListInited() == 0) {
            corpora->SetApiLas(m_config.GetProduct()->las);
            corpora->SetAuToken(token);
            corpora->InitList(1);
        }
        // Zero-filled, so a getter that writes nothing yields an empty string.
        std::array<char16_t, CCorporaLib::kLibStrUnits> terms{};
        std::array<char16_t, CCorporaLib::kLibStrUnits> memories{};
        corpora->GetTermLibStr(terms.data());
        corpora->GetMemLibStr(memories.data());
        CopyField(param.termLibs, std::u16string(terms.data()));
        CopyField(param.memLibs, std::u16string(memories.data()));
    }
    // Handed over last, once the setting is complete; the translator keeps the pointer until the
    // destructor resets it.
    m_translator.SetParam(&param);
}

// True when any bookmark in the range has a name IsTranslationMark accepts; a range with no
// bookmarks gives false.
bool CTranslationRun::HasTranslationMark(const word::CRange& range) {
    for (const word::CBookmark& mark : ListBookmarks(range.Bookmarks())) {
        if (IsTranslationMark(mark.Name())) {
            return true;
        }
    }
    return false;
}

void CTranslationRun::ConvertListNumbers(const word::CParagraphs& paragraphs) {
    // Backwards, so that the paragraphs still to convert keep their numbers.
    word::CParagraph paragraph = paragraphs.Last();
    // The count bounds the walk, and a missing previous paragraph ends it early.
    for (int i = paragraphs.Count(); i > 0 && paragraph; --i) {
        ConvertParagraphListNumbers(paragraph.Range());
        paragraph = paragraph.Previous();
    }
}

// Only numbered lists are converted: a missing list format, no numbering, plain or picture
// bullets, and list strings starting with kSymbolBullet are left as they are.
void CTranslationRun::ConvertParagraphListNumbers(const word::CRange& range) {
    const word::CListFormat format = range.ListFormat();
    if (!format) {
        return;
    }
    const std::int32_t type = format.ListType();
    if (type == word::wdListNoNumbering || type == word::wdListBullet ||
        type == word::wdListPictureBullet) {
        return;
    }
    if (format.ListString().starts_with(kSymbolBullet)) {
        return;
    }
    format.ConvertNumbersToText();
}

void CTranslationRun::ReplaceLineBreaks() const {
    const word::CFind find = m_application.Selection().Find();
    // Every option is set explicitly, so Find settings left by the user or an earlier search do
    // not change what matches; ^l and ^p are Word's find codes for a manual line break and a
    // paragraph mark.
    find.ClearFormatting();
    find.SetText(u"^l");
    const word::CReplacement replacement = find.Replacement();
    replacement.SetText(u"^p");
    replacement.ClearFormatting();
    find.SetForward(true);
    find.SetWrap(word::wdFindContinue);
    find.SetFormat(false);
    find.SetMatchCase(false);
    find.SetMatchWholeWord(false);
    find.SetMatchByte(true);
    find.SetMatchWildcards(false);
    find.SetMatchSoundsLike(false);
    find.SetMatchAllWordForms(false);
    find.Execute(LineBreaksToParagraphMarks());
}

}  // namespace quillora::addin
