#pragma once

#include "platform/word/Formatting.h"
#include "wordmodel/ModelRange.h"

namespace quillora::wordmodel {

// Character formatting of a span.
class CModelFont : public CComObject<word::_Font>, private CSpanHolder {
public:
    using CSpanHolder::CSpanHolder;
    // The span the font (and its shading) formats now, and the story it lies in.
    using CSpanHolder::GetSpan;
    using CSpanHolder::Story;

    com::HRESULT get_Name(std::u16string* name) override;
    com::HRESULT put_Name(const std::u16string& name) override;
    com::HRESULT get_Hidden(std::int32_t* hidden) override;
    com::HRESULT put_Hidden(std::int32_t hidden) override;
    com::HRESULT get_Shading(word::Shading** shading) override;
};

// Character shading of a font's span.
class CModelShading : public CComObject<word::Shading> {
public:
    explicit CModelShading(com::ComPtr<CModelFont> font) : m_font(std::move(font)) {}

    com::HRESULT get_BackgroundPatternColor(word::WdColor* color) override;
    com::HRESULT put_BackgroundPatternColor(word::WdColor color) override;

private:
    // A font's span cannot be changed, only moved by edits: the shading uses the font's own
    // live span instead of following the same edits with markers of its own.
    com::ComPtr<CModelFont> m_font;
};

// Paragraph formatting of the paragraphs a span touches.
class CModelParagraphFormat : public CComObject<word::_ParagraphFormat>, private CSpanHolder {
public:
    using CSpanHolder::CSpanHolder;
    com::HRESULT get_Alignment(std::int32_t* alignment) override;
    com::HRESULT put_Alignment(std::int32_t alignment) override;
    com::HRESULT get_LineSpacingRule(std::int32_t* rule) override;
    com::HRESULT put_LineSpacingRule(std::int32_t rule) override;
    com::HRESULT get_LineSpacing(float* points) override;
    com::HRESULT put_LineSpacing(float points) override;
    com::HRESULT get_ReadingOrder(std::int32_t* order) override;
    com::HRESULT put_ReadingOrder(std::int32_t order) override;
};

// List formatting of the paragraphs a span touches.
class CModelListFormat : public CComObject<word::ListFormat>, private CSpanHolder {
public:
    using CSpanHolder::CSpanHolder;
    com::HRESULT get_ListType(std::int32_t* type) override;
    com::HRESULT get_ListString(std::u16string* text) override;
    com::HRESULT ConvertNumbersToText() override;
};

// Reading order of the paragraphs a span touches (shared by Paragraphs and ParagraphFormat).
std::int32_t ReadingOrderOf(const CStory& story, Span span);
com::HRESULT SetReadingOrder(CStory& story, Span span, std::int32_t order);

}  // namespace quillora::wordmodel
