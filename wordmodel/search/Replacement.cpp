#include "wordmodel/search/Replacement.h"

#include "wordmodel/search/CaretCodes.h"
#include "wordmodel/search/CodePoints.h"

namespace quillora::wordmodel {

namespace {

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        out.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
}

}  // namespace

FindError CReplacement::Compile(std::u16string_view replaceText, const FindOptions& options,
                                std::size_t groupCount) {
    m_pieces.clear();
    std::u16string literal;
    const auto flushLiteral = [&] {
        if (!literal.empty()) {
            m_pieces.emplace_back(std::move(literal));
            literal.clear();
        }
    };
    std::size_t index = 0;
    while (index < replaceText.size()) {
        const char16_t c = replaceText[index];
        if (c == u'^') {
            const CaretCode code = ReadCaretCode(replaceText, index, CaretBox::Replace);
            if (code.m_kind == CaretKind::Character) {
                AppendCodePoint(literal, code.m_character);
            } else if (code.m_kind == CaretKind::FoundText) {
                flushLiteral();
                m_pieces.emplace_back(FoundText{});
            } else {
                m_pieces.clear();
                return FindError::InvalidSpecialCharacter;
            }
            continue;
        }
        if (c == u'\\' && options.m_matchWildcards) {
            if (++index >= replaceText.size()) {
                m_pieces.clear();
                return FindError::TrailingEscape;
            }
            const char16_t escaped = replaceText[index];
            if (escaped >= u'0' && escaped <= u'9') {
                const auto group = static_cast<std::size_t>(escaped - u'0');
                if (group == 0 || group > groupCount) {
                    m_pieces.clear();
                    return FindError::InvalidGroupReference;
                }
                flushLiteral();
                m_pieces.emplace_back(group);
                ++index;
                continue;
            }
        }
        std::size_t length = 0;
        AppendCodePoint(literal, DecodeAt(replaceText, index, replaceText.size(), length));
        index += length;
    }
    flushLiteral();
    return FindError::None;
}

std::u16string CReplacement::Expand(std::u16string_view text, const FindMatch& match) const {
    std::u16string out;
    const auto appendSpan = [&](const TextSpan& span) {
        if (span.IsSet() && span.m_end <= text.size()) {
            out.append(text.substr(span.m_start, span.Length()));
        }
    };
    for (const Piece& piece : m_pieces) {
        if (const auto* literal = std::get_if<std::u16string>(&piece)) {
            out += *literal;
        } else if (std::holds_alternative<FoundText>(piece)) {
            appendSpan(match.m_span);
        } else {
            appendSpan(match.Group(std::get<std::size_t>(piece)));
        }
    }
    return out;
}

}  // namespace quillora::wordmodel
