#pragma once

#include <string>

#include "platform/com/Unknown.h"
#include "platform/word/Find.h"
#include "platform/word/Formatting.h"
#include "platform/word/Range.h"

namespace quillora::word {

// The selection of a document's window.
class Selection : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("52A4ED48-0AD2-44D8-ADE5-A613F82868A6");

    // A WdSelectionType value.
    virtual HRESULT get_Type(std::int32_t* type) = 0;
    virtual HRESULT get_Start(std::int32_t* start) = 0;
    virtual HRESULT put_Start(std::int32_t start) = 0;
    virtual HRESULT get_End(std::int32_t* end) = 0;
    virtual HRESULT put_End(std::int32_t end) = 0;
    virtual HRESULT SetRange(std::int32_t start, std::int32_t end) = 0;
    // A range over what is selected.
    virtual HRESULT get_Range(Range** range) = 0;
    virtual HRESULT get_Text(std::u16string* text) = 0;
    virtual HRESULT get_Find(Find** find) = 0;
    virtual HRESULT get_Font(_Font** font) = 0;
    virtual HRESULT get_Paragraphs(Paragraphs** paragraphs) = 0;
    virtual HRESULT get_ParagraphFormat(_ParagraphFormat** format) = 0;
    // Remembers the character format of the first selected character.
    virtual HRESULT CopyFormat() = 0;
    // Gives the selected text the character format CopyFormat remembered.
    virtual HRESULT PasteFormat() = 0;

protected:
    ~Selection() = default;
};

}  // namespace quillora::word
