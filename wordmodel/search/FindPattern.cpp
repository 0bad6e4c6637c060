#include "wordmodel/search/FindPattern.h"

#include <unicode/utf16.h>

#include "wordmodel/search/FindTextParser.h"
#include "wordmodel/search/PatternRunner.h"
#include "wordmodel/search/ProgramBuilder.h"

namespace quillora::wordmodel {

namespace {

PatternNode Assertion(AtomKind kind) {
    PatternNode node;
    node.m_kind = kind;
    return node;
}

FindError Parse(std::u16string_view findText, const FindOptions& options, PatternSyntax& syntax) {
    if (options.m_matchWildcards) {
        return ParseWildcards(findText, syntax);
    }
    const FindError error = ParsePlainText(findText, syntax);
    if (error == FindError::None && options.m_matchWholeWord) {
        syntax.m_nodes.insert(syntax.m_nodes.begin(), Assertion(AtomKind::NoWordBefore));
        syntax.m_nodes.push_back(Assertion(AtomKind::NoWordAfter));
    }
    return error;
}

}  // namespace

TextSpan FindMatch::Group(std::size_t number) const {
    return number >= 1 && number <= kMaxGroups ? m_groups[number - 1] : TextSpan{};
}

CFindPattern::CFindPattern() = default;
CFindPattern::~CFindPattern() = default;
CFindPattern::CFindPattern(CFindPattern&&) noexcept = default;
CFindPattern& CFindPattern::operator=(CFindPattern&&) noexcept = default;

FindError CFindPattern::Compile(std::u16string_view findText, const FindOptions& options) {
    m_pattern.reset();
    if (findText.empty()) {
        return FindError::EmptyText;
    }
    PatternSyntax syntax;
    FindError error = Parse(findText, options, syntax);
    if (error != FindError::None) {
        return error;
    }
    auto pattern = std::make_unique<CompiledPattern>();
    // A wildcard search always matches case and width exactly, whatever the other options say.
    if (!options.m_matchWildcards) {
        pattern->m_folder = text::CTextFolder((options.m_matchCase ? 0U : text::kFoldCase) |
                                              (options.m_matchByte ? 0U : text::kFoldWidth));
    }
    error = BuildProgram(syntax, *pattern);
    if (error == FindError::None) {
        m_pattern = std::move(pattern);
    }
    return error;
}

bool CFindPattern::IsValid() const {
    return m_pattern != nullptr;
}

std::size_t CFindPattern::GroupCount() const {
    return m_pattern ? m_pattern->m_groupCount : 0;
}

std::optional<FindMatch> CFindPattern::FindNext(std::u16string_view text, std::size_t from,
                                                std::size_t limit) const {
    if (!m_pattern) {
        return std::nullopt;
    }
    limit = std::min(limit, text.size());
    thread_local CPatternRunner::Scratch scratch;
    CPatternRunner runner(*m_pattern, text, limit, scratch);
    FindMatch match;
    for (std::size_t start = from; start < limit; ++start) {
        // A hit never starts inside a surrogate pair.
        if (start > 0 && U16_IS_TRAIL(text[start]) && U16_IS_LEAD(text[start - 1])) {
            continue;
        }
        if (!m_pattern->MayStartWith(text, start, limit)) {
            continue;
        }
        if (runner.MatchAt(start, match)) {
            return match;
        }
    }
    return std::nullopt;
}

std::optional<FindMatch> CFindPattern::FindPrevious(std::u16string_view text, std::size_t from,
                                                    std::size_t limit) const {
    std::optional<FindMatch> last;
    for (auto hit = FindNext(text, from, limit); hit;
         hit = FindNext(text, hit->m_span.m_end, limit)) {
        last = hit;
    }
    return last;
}

}  // namespace quillora::wordmodel
