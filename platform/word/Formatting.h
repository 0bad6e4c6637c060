#pragma once

#include <string>

#include "platform/com/Unknown.h"
#include "platform/word/WordResult.h"
#include "platform/word/WordTypes.h"

namespace quillora::word {

// Character shading of a range.
class Shading : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("B5B15289-8403-4003-B264-EC2F8D26566A");

    // Background colour of the shading; wdUndefined when the range mixes colours.
    virtual HRESULT get_BackgroundPatternColor(WdColor* color) = 0;
    virtual HRESULT put_BackgroundPatternColor(WdColor color) = 0;

protected:
    ~Shading() = default;
};

// Character formatting of a range.
class _Font : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("40AD148E-BA0F-4A08-86B8-7675BBA7FE70");

    // Font name; empty when the range mixes fonts.
    virtual HRESULT get_Name(std::u16string* name) = 0;
    virtual HRESULT put_Name(const std::u16string& name) = 0;
    // wdTrue, wdFalse or wdUndefined; any non-zero value hides the text.
    virtual HRESULT get_Hidden(std::int32_t* hidden) = 0;
    virtual HRESULT put_Hidden(std::int32_t hidden) = 0;
    // The character shading of the range.
    virtual HRESULT get_Shading(Shading** shading) = 0;

protected:
    ~_Font() = default;
};

// Paragraph formatting of the paragraphs a range touches; getters give wdUndefined when mixed.
class _ParagraphFormat : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("772D4BF5-5837-4363-9E26-B1D0910E2FC8");

    virtual HRESULT get_Alignment(std::int32_t* alignment) = 0;
    virtual HRESULT put_Alignment(std::int32_t alignment) = 0;
    virtual HRESULT get_LineSpacingRule(std::int32_t* rule) = 0;
    virtual HRESULT put_LineSpacingRule(std::int32_t rule) = 0;
    // Line spacing in points.
    virtual HRESULT get_LineSpacing(float* points) = 0;
    virtual HRESULT put_LineSpacing(float points) = 0;
    virtual HRESULT get_ReadingOrder(std::int32_t* order) = 0;
    virtual HRESULT put_ReadingOrder(std::int32_t order) = 0;

protected:
    ~_ParagraphFormat() = default;
};

// List formatting of the first paragraph of a range.
class ListFormat : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("A4723F3E-350C-4F04-89D5-FA54D2889284");

    // A WdListType value.
    virtual HRESULT get_ListType(std::int32_t* type) = 0;
    // The number or bullet as the list shows it, e.g. "2.", "1.3" or U+F06C.
    virtual HRESULT get_ListString(std::u16string* text) = 0;
    // Turns the list numbers of the range's paragraphs into ordinary text.
    virtual HRESULT ConvertNumbersToText() = 0;

protected:
    ~ListFormat() = default;
};

}  // namespace quillora::word
