#pragma once

#include "platform/word/Formatting.h"
#include "wordmodel/ModelRange.h"

namespace quillora::wordmodel {

// Character shading of a span.
class CModelShading : public CComObject<word::Shading>, private CSpanHolder {
public:
    using CSpanHolder::CSpanHolder;
    com::HRESULT get_BackgroundPatternColor(word::WdColor* color) override;
    com::HRESULT put_BackgroundPatternColor(word::WdColor color) override;
};

// Character formatting of a span.
class CModelFont : public CComObject<word::_Font>, private CSpanHolder {
public:
    using CSpanHolder::CSpanHolder;
    com::HRESULT get_Name(std::u16string* name) override;
    com::HRESULT put_Name(const std::u16string& name) override;
    com::HRESULT get_Hidden(std::int32_t* hidden) override;
    com::HRESULT put_Hidden(std::int32_t hidden) override;
    com::HRESULT get_Shading(word::Shading** shading) override;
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
