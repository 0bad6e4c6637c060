/*
 * Runs find, replace-one and replace-all over a story's text with a compiled search pattern.
 * Execute gets the pattern from Pattern, which recompiles only when the find text or options
 * differ from the pair compiled last, then picks the action from the replace mode. SearchWindows
 * turns the starting selection and the wrap setting into an ordered list of spans. FindFirst takes
 * the first hit across those spans, while ReplaceAll gathers every hit in each of them with
 * AllMatches and expands each replacement against the unchanged text before any edit is made.
 */
#include "wordmodel/core/StoryFind.h"

#include <algorithm>

#include "wordmodel/search/Replacement.h"

namespace quillora::wordmodel {
namespace {

Span ToSpan(const TextSpan& span) {
    return {static_cast<std::int32_t>(span.m_start), static_cast<std::int32_t>(span.m_end)};
}

// The stretches of the story to search, in order, from where the search starts.
std::vector<Span> SearchWindows(std::int32_t length, const FindSettings& settings,
                                FindStart start) {
    const Span selection = start.m_selection;
    const bool wrap = settings.m_wrap == word::wdFindContinue;
    std::vector<Span> windows;
    if (selection.m_start == selection.m_end || start.m_onLastHit) {
        // From the caret (or past the hit just found) to the end, then round from the start.
        // An empty hit would be found again where it stands: go on one character later.
        const std::int32_t after = start.m_onLastHit && selection.m_start == selection.m_end
                                       ? std::min(selection.m_end + 1, length)
                                       : selection.m_end;
        // With an empty last hit at 4 in a 10-character story, the forward windows are {5, 10} and
        // then, when wrapping, {0, 4}.
        if (settings.m_forward) {
            windows.push_back({after, length});
            if (wrap) {
                windows.push_back({0, selection.m_start});
            }
        } else {
            // Backward searches run before the start; the wrap window starts at the selection's
            // end rather than at after.
            windows.push_back({0, selection.m_start});
            if (wrap) {
                windows.push_back({selection.m_end, length});
            }
        }
        return windows;
    }
    // A selection the user made is searched first; the rest only when the search wraps.
    windows.push_back(selection);
    // Forward wrapping goes on past the selection and then round from the story's start; backward
    // wrapping covers the text before the selection first.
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

// Every hit inside window, in order; an empty hit moves the search on by one character.
std::vector<FindMatch> AllMatches(const CFindPattern& pattern, std::u16string_view text,
                                  Span window) {
    std::vector<FindMatch> matches;
    auto from = static_cast<std::size_t>(window.m_start);
    const auto limit = static_cast<std::size_t>(window.m_end);
    // Using <= lets an empty match at the window's end be found; the loop stops once from passes
    // limit or no match is left.
    while (from <= limit) {
        const auto match = pattern.FindNext(text, from, limit);
        if (!match) {
            break;
        }
        matches.push_back(*match);
        // From moves to at least one past each hit's start: after an empty hit at 3 it becomes 4,
        // and after a hit {3, 7} it becomes 7.
        from = std::max(match->m_span.m_end, match->m_span.m_start + 1);
    }
    return matches;
}

std::optional<CReplacement> CompileReplacement(const FindSettings& settings,
                                               const CFindPattern& pattern) {
    CReplacement replacement;
    // Compiled against the pattern's group count so the replacement may refer to groups; any error
    // makes the callers report BadFindText.
    if (replacement.Compile(settings.m_replacementText, settings.m_options, pattern.GroupCount()) !=
        FindError::None) {
        return std::nullopt;
    }
    return replacement;
}

}  // namespace

FindResult CStoryFind::Execute(CStory& story, const FindSettings& settings, FindStart start,
                               word::WdReplace replace) {
    // A pattern that does not compile is reported as BadFindText before any search or replacement
    // happens.
    const CFindPattern* pattern = Pattern(settings);
    if (pattern == nullptr) {
        return {FindOutcome::BadFindText, {}};
    }
    if (replace == word::wdReplaceAll) {
        return ReplaceAll(story, settings, start, *pattern);
    }
    if (replace == word::wdReplaceOne) {
        return ReplaceOne(story, settings, start, *pattern);
    }
    // A plain find with no hit returns a default FindResult.
    const auto hit = FindFirst(story, settings, start, *pattern);
    if (!hit) {
        return {};
    }
    return {FindOutcome::Found, ToSpan(hit->m_span)};
}

const CFindPattern* CStoryFind::Pattern(const FindSettings& settings) {
    if (!m_patternKey || m_patternKey->first != settings.m_text ||
        m_patternKey->second != settings.m_options) {
        // The key is cleared before compiling so that a failed compile leaves no key, and the next
        // call compiles again instead of reusing m_pattern.
        m_patternKey.reset();
        if (m_pattern.Compile(settings.m_text, settings.m_options) != FindError::None) {
            return nullptr;
        }
        m_patternKey.emplace(settings.m_text, settings.m_options);
    }
    return &m_pattern;
}

std::optional<FindMatch> CStoryFind::FindFirst(CStory& story, const FindSettings& settings,
                                               FindStart start, const CFindPattern& pattern) {
    const std::u16string_view text = story.View();
    for (const Span& window : SearchWindows(story.Length(), settings, start)) {
        const auto from = static_cast<std::size_t>(window.m_start);
        const auto limit = static_cast<std::size_t>(window.m_end);
        // The first window with any hit wins, so later windows are only searched when the earlier
        // ones hold nothing.
        auto match = settings.m_forward ? pattern.FindNext(text, from, limit)
                                        : pattern.FindPrevious(text, from, limit);
        if (match) {
            return match;
        }
    }
    return std::nullopt;
}

FindResult CStoryFind::ReplaceOne(CStory& story, const FindSettings& settings, FindStart start,
                                  const CFindPattern& pattern) {
    const auto hit = FindFirst(story, settings, start, pattern);
    if (!hit) {
        return {};
    }
    // A miss returns before this point, so a bad replacement text is only reported when there is a
    // hit to replace.
    const auto replacement = CompileReplacement(settings, pattern);
    if (!replacement) {
        return {FindOutcome::BadFindText, {}};
    }
    // The replacement is expanded against the text as it stands before the change; the result's
    // span is that of the new text.
    const std::u16string expanded = replacement->Expand(story.View(), *hit);
    const Span span = ToSpan(hit->m_span);
    return {FindOutcome::Found, story.Replace(span.m_start, span.m_end, expanded)};
}

FindResult CStoryFind::ReplaceAll(CStory& story, const FindSettings& settings, FindStart start,
                                  const CFindPattern& pattern) {
    const auto replacement = CompileReplacement(settings, pattern);
    if (!replacement) {
        return {FindOutcome::BadFindText, {}};
    }
    // Every hit and its replacement text are taken from the text before any change, then the
    // changes are made from the last to the first so that earlier positions stay valid.
    const std::u16string_view text = story.View();
    std::vector<std::pair<Span, std::u16string>> edits;
    for (const Span& window : SearchWindows(story.Length(), settings, start)) {
        for (const FindMatch& match : AllMatches(pattern, text, window)) {
            edits.emplace_back(ToSpan(match.m_span), replacement->Expand(text, match));
        }
    }
    // Sorting by start, last first: with hits at 2 and 8, replacing at 8 first leaves position 2
    // unchanged.
    std::sort(edits.begin(), edits.end(),
              [](const auto& a, const auto& b) { return a.first.m_start > b.first.m_start; });
    for (const auto& [span, newText] : edits) {
        story.Replace(span.m_start, span.m_end, newText);
    }
    // Replace-all reports only whether anything was replaced, with no span.
    return {edits.empty() ? FindOutcome::NotFound : FindOutcome::Found, {}};
}

}  // namespace quillora::wordmodel
