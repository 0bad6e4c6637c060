#include "wordmodel/ModelFormatting.h"

#include <optional>

namespace quillora::wordmodel {
namespace {

// The value every character of span has (the character at a collapsed span's position), or
// none when they differ.
template <typename T, typename Read>
std::optional<T> UniformChars(const CStory& story, Span span, Read read) {
    const std::int32_t end = std::max(span.m_end, span.m_start + 1);
    std::optional<T> value;
    for (std::int32_t i = span.m_start; i < std::min(end, story.Length()); ++i) {
        T current = read(story.CharFormatAt(i));
        if (value && *value != current) {
            return std::nullopt;
        }
        value = std::move(current);
    }
    return value;
}

template <typename T, typename Read>
std::optional<T> UniformParagraphs(const CStory& story, Span span, Read read) {
    std::optional<T> value;
    for (const std::int32_t mark : story.ParagraphMarks(span.m_start, span.m_end)) {
        T current = read(story.ParagraphFormatAt(mark));
        if (value && *value != current) {
            return std::nullopt;
        }
        value = current;
    }
    return value;
}

}  // namespace

std::int32_t ReadingOrderOf(const CStory& story, Span span) {
    return UniformParagraphs<std::int32_t>(
               story, span, [](const ParagraphFormat& format) { return format.m_readingOrder; })
        .value_or(word::wdUndefined);
}

com::HRESULT SetReadingOrder(CStory& story, Span span, std::int32_t order) {
    if (order != word::wdReadingOrderRtl && order != word::wdReadingOrderLtr) {
        return com::E_INVALIDARG;
    }
    story.ApplyParagraphFormat(span.m_start, span.m_end,
                               [&](ParagraphFormat& format) { format.m_readingOrder = order; });
    return com::S_OK;
}

com::HRESULT CModelShading::get_BackgroundPatternColor(word::WdColor* color) {
    return Output(
        color,
        UniformChars<word::WdColor>(m_font->Story(), m_font->GetSpan(), [](const CharFormat& f) {
            return f.m_shading;
        }).value_or(word::wdUndefined));
}

com::HRESULT CModelShading::put_BackgroundPatternColor(word::WdColor color) {
    const Span span = m_font->GetSpan();
    m_font->Story().ApplyCharFormat(span.m_start, span.m_end,
                                    [&](CharFormat& format) { format.m_shading = color; });
    return com::S_OK;
}

com::HRESULT CModelFont::get_Name(std::u16string* name) {
    return Output(name, UniformChars<std::u16string>(Story(), GetSpan(), [](const CharFormat& f) {
                            return f.m_fontName;
                        }).value_or(u""));
}

com::HRESULT CModelFont::put_Name(const std::u16string& name) {
    const Span span = GetSpan();
    Story().ApplyCharFormat(span.m_start, span.m_end,
                            [&](CharFormat& format) { format.m_fontName = name; });
    return com::S_OK;
}

com::HRESULT CModelFont::get_Hidden(std::int32_t* hidden) {
    const auto value =
        UniformChars<bool>(Story(), GetSpan(), [](const CharFormat& f) { return f.m_hidden; });
    return Output(hidden, !value ? word::wdUndefined : (*value ? word::wdTrue : word::wdFalse));
}

com::HRESULT CModelFont::put_Hidden(std::int32_t hidden) {
    const Span span = GetSpan();
    Story().ApplyCharFormat(span.m_start, span.m_end,
                            [&](CharFormat& format) { format.m_hidden = hidden != 0; });
    return com::S_OK;
}

com::HRESULT CModelFont::get_Shading(word::Shading** shading) {
    return HandOut(MakeObject<CModelShading>(com::ComPtr<CModelFont>(this)), shading);
}

com::HRESULT CModelParagraphFormat::get_Alignment(std::int32_t* alignment) {
    return Output(alignment,
                  UniformParagraphs<std::int32_t>(Story(), GetSpan(), [](const ParagraphFormat& f) {
                      return f.m_alignment;
                  }).value_or(word::wdUndefined));
}

com::HRESULT CModelParagraphFormat::put_Alignment(std::int32_t alignment) {
    if (alignment < word::wdAlignParagraphLeft || alignment > 9) {
        return com::E_INVALIDARG;
    }
    const Span span = GetSpan();
    Story().ApplyParagraphFormat(span.m_start, span.m_end,
                                 [&](ParagraphFormat& format) { format.m_alignment = alignment; });
    return com::S_OK;
}

com::HRESULT CModelParagraphFormat::get_LineSpacingRule(std::int32_t* rule) {
    return Output(rule,
                  UniformParagraphs<std::int32_t>(Story(), GetSpan(), [](const ParagraphFormat& f) {
                      return f.m_lineSpacingRule;
                  }).value_or(word::wdUndefined));
}

com::HRESULT CModelParagraphFormat::put_LineSpacingRule(std::int32_t rule) {
    if (rule < word::wdLineSpaceSingle || rule > word::wdLineSpaceMultiple) {
        return com::E_INVALIDARG;
    }
    // The fixed rules imply their spacing: single is one line of 12 points.
    const Span span = GetSpan();
    Story().ApplyParagraphFormat(span.m_start, span.m_end, [&](ParagraphFormat& format) {
        format.m_lineSpacingRule = rule;
        if (rule == word::wdLineSpaceSingle) {
            format.m_lineSpacing = 12.0f;
        } else if (rule == word::wdLineSpace1pt5) {
            format.m_lineSpacing = 18.0f;
        } else if (rule == word::wdLineSpaceDouble) {
            format.m_lineSpacing = 24.0f;
        }
    });
    return com::S_OK;
}

com::HRESULT CModelParagraphFormat::get_LineSpacing(float* points) {
    return Output(points,
                  UniformParagraphs<float>(Story(), GetSpan(), [](const ParagraphFormat& f) {
                      return f.m_lineSpacing;
                  }).value_or(static_cast<float>(word::wdUndefined)));
}

com::HRESULT CModelParagraphFormat::put_LineSpacing(float points) {
    if (!(points > 0.0f)) {
        return com::E_INVALIDARG;
    }
    const Span span = GetSpan();
    Story().ApplyParagraphFormat(span.m_start, span.m_end,
                                 [&](ParagraphFormat& format) { format.m_lineSpacing = points; });
    return com::S_OK;
}

com::HRESULT CModelParagraphFormat::get_ReadingOrder(std::int32_t* order) {
    return Output(order, ReadingOrderOf(Story(), GetSpan()));
}

com::HRESULT CModelParagraphFormat::put_ReadingOrder(std::int32_t order) {
    return SetReadingOrder(Story(), GetSpan(), order);
}

com::HRESULT CModelListFormat::get_ListType(std::int32_t* type) {
    const ParagraphFormat& format = Story().ParagraphFormatAt(GetSpan().m_start);
    return Output(type, Story().Lists().ListType(format.m_listId, format.m_listLevel));
}

com::HRESULT CModelListFormat::get_ListString(std::u16string* text) {
    return Output(text, Story().ListString(GetSpan().m_start));
}

com::HRESULT CModelListFormat::ConvertNumbersToText() {
    const Span span = GetSpan();
    Story().ConvertNumbersToText(span.m_start, span.m_end);
    return com::S_OK;
}

}  // namespace quillora::wordmodel
