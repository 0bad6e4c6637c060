#include "wordmodel/core/FieldList.h"

#include <algorithm>
#include <map>

namespace quillora::wordmodel {
namespace {

// The field's keyword (upper-cased) and its first argument.
std::pair<std::u16string, std::u16string> SplitCode(std::u16string_view code) {
    std::vector<std::u16string> words(1);
    for (const char16_t c : code) {
        if (c == u' ' || c == u'\t') {
            if (!words.back().empty()) {
                words.emplace_back();
            }
        } else {
            words.back() += c;
        }
    }
    std::u16string keyword = words.front();
    for (char16_t& c : keyword) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return {keyword, words.size() > 1 ? words[1] : std::u16string()};
}

std::u16string Decimal(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

}  // namespace

CFieldList::~CFieldList() {
    for (const Field& field : m_fields) {
        m_story.Markers().Release(field.m_start);
        m_story.Markers().Release(field.m_end);
    }
}

void CFieldList::Add(std::u16string code, Span result) {
    CMarkerBuffer& markers = m_story.Markers();
    m_fields.push_back({std::move(code), markers.Create(result.m_start, Gravity::After),
                        markers.Create(result.m_end, Gravity::Before)});
}

Span CFieldList::Result(std::int32_t index) const {
    const Field& field = m_fields[static_cast<std::size_t>(index)];
    const std::int32_t start = m_story.Markers().Position(field.m_start);
    return {start, std::max(start, m_story.Markers().Position(field.m_end))};
}

std::int32_t CFieldList::Update() {
    std::vector<std::size_t> order(m_fields.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Result(static_cast<std::int32_t>(a)).m_start <
               Result(static_cast<std::int32_t>(b)).m_start;
    });
    std::int32_t firstError = 0;
    std::map<std::u16string, std::int32_t> sequences;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        Field& field = m_fields[order[rank]];
        const auto [keyword, argument] = SplitCode(field.m_code);
        std::u16string result;
        if (keyword == u"SEQ") {
            result = Decimal(++sequences[argument]);
        } else if (keyword == u"REF") {
            const auto bookmark = m_story.FindBookmark(argument);
            if (bookmark) {
                const Span span = m_story.BookmarkSpan(*bookmark);
                result = m_story.Text(span.m_start, span.m_end);
                while (!result.empty() && CStory::IsParagraphEnd(result.back())) {
                    result.pop_back();
                }
            } else {
                result = u"Error! Bookmark not defined.";
                if (firstError == 0) {
                    firstError = static_cast<std::int32_t>(rank) + 1;
                }
            }
        } else {
            continue;
        }
        const Span old = Result(static_cast<std::int32_t>(order[rank]));
        const Span written = m_story.Replace(old.m_start, old.m_end, result);
        CMarkerBuffer& markers = m_story.Markers();
        markers.Release(field.m_start);
        markers.Release(field.m_end);
        field.m_start = markers.Create(written.m_start, Gravity::After);
        field.m_end = markers.Create(written.m_end, Gravity::Before);
    }
    return firstError;
}

}  // namespace quillora::wordmodel
