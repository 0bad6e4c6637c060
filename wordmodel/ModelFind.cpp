#include "wordmodel/ModelFind.h"

#include <algorithm>

#include "wordmodel/ModelErrors.h"
#include "wordmodel/search/Replacement.h"

namespace quillora::wordmodel {
namespace {

FindOptions OptionsOf(const FindSettings& settings) {
    FindOptions options;
    options.m_matchCase = settings.m_matchCase;
    options.m_matchWholeWord = settings.m_matchWholeWord;
    options.m_matchWildcards = settings.m_matchWildcards;
    options.m_matchByte = settings.m_matchByte;
    return options;
}

bool SameOptions(const FindOptions& a, const FindOptions& b) {
    return a.m_matchCase == b.m_matchCase && a.m_matchWholeWord == b.m_matchWholeWord &&
           a.m_matchWildcards == b.m_matchWildcards && a.m_matchByte == b.m_matchByte;
}

Span ToSpan(const TextSpan& span) {
    return {static_cast<std::int32_t>(span.m_start), static_cast<std::int32_t>(span.m_end)};
}

// Every hit inside window, in order; an empty hit moves the search on by one character.
std::vector<FindMatch> AllMatches(const CFindPattern& pattern, std::u16string_view text,
                                  Span window) {
    std::vector<FindMatch> matches;
    auto from = static_cast<std::size_t>(window.m_start);
    const auto limit = static_cast<std::size_t>(window.m_end);
    while (from <= limit) {
        const auto match = pattern.FindNext(text, from, limit);
        if (!match) {
            break;
        }
        matches.push_back(*match);
        from = std::max(match->m_span.m_end, match->m_span.m_start + 1);
    }
    return matches;
}

}  // namespace

com::HRESULT CModelReplacement::get_Text(std::u16string* text) {
    return Output(text, m_document->FindState().m_replacementText);
}

com::HRESULT CModelReplacement::put_Text(const std::u16string& text) {
    m_document->FindState().m_replacementText = text;
    return com::S_OK;
}

com::HRESULT CModelFind::get_Text(std::u16string* text) {
    return Output(text, Settings().m_text);
}
com::HRESULT CModelFind::put_Text(const std::u16string& text) {
    Settings().m_text = text;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Replacement(word::Replacement** replacement) {
    return HandOut(MakeObject<CModelReplacement>(m_document), replacement);
}
com::HRESULT CModelFind::get_MatchCase(bool* value) {
    return Output(value, Settings().m_matchCase);
}
com::HRESULT CModelFind::put_MatchCase(bool value) {
    Settings().m_matchCase = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchWholeWord(bool* value) {
    return Output(value, Settings().m_matchWholeWord);
}
com::HRESULT CModelFind::put_MatchWholeWord(bool value) {
    Settings().m_matchWholeWord = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchWildcards(bool* value) {
    return Output(value, Settings().m_matchWildcards);
}
com::HRESULT CModelFind::put_MatchWildcards(bool value) {
    Settings().m_matchWildcards = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchByte(bool* value) {
    return Output(value, Settings().m_matchByte);
}
com::HRESULT CModelFind::put_MatchByte(bool value) {
    Settings().m_matchByte = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchSoundsLike(bool* value) {
    return Output(value, Settings().m_matchSoundsLike);
}
com::HRESULT CModelFind::put_MatchSoundsLike(bool value) {
    Settings().m_matchSoundsLike = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchAllWordForms(bool* value) {
    return Output(value, Settings().m_matchAllWordForms);
}
com::HRESULT CModelFind::put_MatchAllWordForms(bool value) {
    Settings().m_matchAllWordForms = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Forward(bool* value) {
    return Output(value, Settings().m_forward);
}
com::HRESULT CModelFind::put_Forward(bool value) {
    Settings().m_forward = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Wrap(std::int32_t* wrap) {
    return Output(wrap, Settings().m_wrap);
}
com::HRESULT CModelFind::put_Wrap(std::int32_t wrap) {
    if (wrap < word::wdFindStop || wrap > word::wdFindAsk) {
        return com::E_INVALIDARG;
    }
    Settings().m_wrap = wrap;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Format(bool* value) {
    return Output(value, Settings().m_format);
}
com::HRESULT CModelFind::put_Format(bool value) {
    Settings().m_format = value;
    return com::S_OK;
}

const CFindPattern* CModelFind::Pattern(com::HRESULT* error) {
    const FindSettings& settings = Settings();
    const FindOptions options = OptionsOf(settings);
    if (!m_patternKey || m_patternKey->first != settings.m_text ||
        !SameOptions(m_patternKey->second, options)) {
        m_patternKey.reset();
        if (m_pattern.Compile(settings.m_text, options) != FindError::None) {
            *error = kErrorBadFindText;
            return nullptr;
        }
        m_patternKey.emplace(settings.m_text, options);
    }
    return &m_pattern;
}

std::vector<Span> CModelFind::SearchWindows() {
    const FindSettings& settings = Settings();
    const Span selection = m_document->SelectionSpan();
    const std::int32_t length = m_document->Story().Length();
    const bool wrap = settings.m_wrap == word::wdFindContinue;
    const bool onLastHit = m_document->GetSelectionOrigin() == SelectionOrigin::FindHit;
    std::vector<Span> windows;
    if (selection.m_start == selection.m_end || onLastHit) {
        // From the caret (or past the hit just found) to the end, then round from the start.
        // An empty hit would be found again where it stands: go on one character later.
        const std::int32_t after = onLastHit && selection.m_start == selection.m_end
                                       ? std::min(selection.m_end + 1, length)
                                       : selection.m_end;
        if (settings.m_forward) {
            windows.push_back({after, length});
            if (wrap) {
                windows.push_back({0, selection.m_start});
            }
        } else {
            windows.push_back({0, selection.m_start});
            if (wrap) {
                windows.push_back({selection.m_end, length});
            }
        }
        return windows;
    }
    // A selection the user made is searched first; the rest only when the search wraps.
    windows.push_back(selection);
    if (wrap) {
        if (settings.m_forward) {
            windows.push_back({selection.m_end, length});
            windows.push_back({0, selection.m_start});
        } else {
            windows.push_back({0, selection.m_start});
            windows.push_back({selection.m_end, length});
        }
    }
    return windows;
}

std::optional<Span> CModelFind::FindFirst(const CFindPattern& pattern) {
    const std::u16string_view text = m_document->Story().View();
    for (const Span& window : SearchWindows()) {
        const auto from = static_cast<std::size_t>(window.m_start);
        const auto limit = static_cast<std::size_t>(window.m_end);
        const auto match = Settings().m_forward ? pattern.FindNext(text, from, limit)
                                                : pattern.FindPrevious(text, from, limit);
        if (match) {
            return ToSpan(match->m_span);
        }
    }
    return std::nullopt;
}

com::HRESULT CModelFind::Execute(const word::FindExecuteArgs& args, bool* found) {
    if (found == nullptr) {
        return com::E_POINTER;
    }
    *found = false;
    FindSettings& settings = Settings();
    if (args.m_findText) {
        settings.m_text = *args.m_findText;
    }
    auto take = [](const std::optional<bool>& given, bool& setting) {
        if (given) {
            setting = *given;
        }
    };
    take(args.m_matchCase, settings.m_matchCase);
    take(args.m_matchWholeWord, settings.m_matchWholeWord);
    take(args.m_matchWildcards, settings.m_matchWildcards);
    take(args.m_matchSoundsLike, settings.m_matchSoundsLike);
    take(args.m_matchAllWordForms, settings.m_matchAllWordForms);
    take(args.m_forward, settings.m_forward);
    take(args.m_format, settings.m_format);
    if (args.m_wrap) {
        settings.m_wrap = *args.m_wrap;
    }
    if (args.m_replaceWith) {
        settings.m_replacementText = *args.m_replaceWith;
    }
    // Sounds-like and word-form matching need dictionaries the model does not have.
    if (settings.m_matchSoundsLike || settings.m_matchAllWordForms) {
        return com::E_NOTIMPL;
    }
    com::HRESULT error = com::S_OK;
    const CFindPattern* pattern = Pattern(&error);
    if (pattern == nullptr) {
        return error;
    }
    const word::WdReplace replace = args.m_replace.value_or(word::wdReplaceNone);
    if (replace == word::wdReplaceAll) {
        return ReplaceAll(*pattern, found);
    }
    if (replace == word::wdReplaceOne) {
        return ReplaceOne(*pattern, found);
    }
    const auto hit = FindFirst(*pattern);
    if (hit) {
        m_document->SetSelection(*hit, SelectionOrigin::FindHit);
        *found = true;
    }
    return com::S_OK;
}

com::HRESULT CModelFind::ReplaceOne(const CFindPattern& pattern, bool* found) {
    const auto hit = FindFirst(pattern);
    if (!hit) {
        return com::S_OK;
    }
    CReplacement replacement;
    if (replacement.Compile(Settings().m_replacementText, OptionsOf(Settings()),
                            pattern.GroupCount()) != FindError::None) {
        return kErrorBadFindText;
    }
    CStory& story = m_document->Story();
    const std::u16string_view text = story.View();
    const auto match = pattern.FindNext(text, static_cast<std::size_t>(hit->m_start),
                                        static_cast<std::size_t>(hit->m_end));
    const std::u16string expanded = replacement.Expand(text, *match);
    const Span written = story.Replace(hit->m_start, hit->m_end, expanded);
    m_document->SetSelection(written, SelectionOrigin::FindHit);
    *found = true;
    return com::S_OK;
}

com::HRESULT CModelFind::ReplaceAll(const CFindPattern& pattern, bool* found) {
    CReplacement replacement;
    if (replacement.Compile(Settings().m_replacementText, OptionsOf(Settings()),
                            pattern.GroupCount()) != FindError::None) {
        return kErrorBadFindText;
    }
    // Every hit and its replacement text are taken from the text before any change, then the
    // changes are made from the last to the first so that earlier positions stay valid.
    CStory& story = m_document->Story();
    const std::u16string_view text = story.View();
    std::vector<std::pair<Span, std::u16string>> edits;
    for (const Span& window : SearchWindows()) {
        for (const FindMatch& match : AllMatches(pattern, text, window)) {
            edits.emplace_back(ToSpan(match.m_span), replacement.Expand(text, match));
        }
    }
    std::sort(edits.begin(), edits.end(),
              [](const auto& a, const auto& b) { return a.first.m_start > b.first.m_start; });
    for (const auto& [span, newText] : edits) {
        story.Replace(span.m_start, span.m_end, newText);
    }
    *found = !edits.empty();
    return com::S_OK;
}

}  // namespace quillora::wordmodel
