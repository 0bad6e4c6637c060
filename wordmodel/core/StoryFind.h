#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/word/WordTypes.h"
#include "wordmodel/core/Story.h"
#include "wordmodel/search/FindPattern.h"

namespace quillora::wordmodel {

// What Word's Find keeps between searches: its texts, how they are compared, and where the
// search goes.
struct FindSettings {
    std::u16string m_text;
    std::u16string m_replacementText;
    FindOptions m_options;
    bool m_matchSoundsLike = false;
    bool m_matchAllWordForms = false;
    bool m_forward = true;
    std::int32_t m_wrap = word::wdFindStop;
    bool m_format = false;
};

// Where a search starts: the selection, and whether the last search selected it (a search
// then goes on after that hit instead of finding it again).
struct FindStart {
    Span m_selection;
    bool m_onLastHit = false;
};

// How a search ended: the find or replacement text was refused, nothing was found, or the
// span of the hit (after a replacement, of the text that replaced it).
enum class FindOutcome { BadFindText, NotFound, Found };
struct FindResult {
    FindOutcome m_outcome = FindOutcome::NotFound;
    Span m_span;
};

// Word's Find over a story. The compiled find text is kept while text and options stay the same.
class CStoryFind {
public:
    // Searches story from start; replaces the first hit or every hit when replace asks.
    FindResult Execute(CStory& story, const FindSettings& settings, FindStart start,
                       word::WdReplace replace);

private:
    const CFindPattern* Pattern(const FindSettings& settings);
    static std::optional<FindMatch> FindFirst(CStory& story, const FindSettings& settings,
                                              FindStart start, const CFindPattern& pattern);
    static FindResult ReplaceOne(CStory& story, const FindSettings& settings, FindStart start,
                                 const CFindPattern& pattern);
    static FindResult ReplaceAll(CStory& story, const FindSettings& settings, FindStart start,
                                 const CFindPattern& pattern);

    CFindPattern m_pattern;
    std::optional<std::pair<std::u16string, FindOptions>> m_patternKey;
};

}  // namespace quillora::wordmodel
