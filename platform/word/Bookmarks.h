#pragma once

#include <string>

#include "platform/com/Unknown.h"
#include "platform/word/WordResult.h"
#include "platform/word/WordTypes.h"

namespace quillora::word {

class Range;

// A named span of a document that moves with edits and disappears with its text.
class Bookmark : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("51D1D142-8CB4-4278-B849-E19196C6B184");

    virtual HRESULT get_Name(std::u16string* name) = 0;
    virtual HRESULT get_Range(Range** range) = 0;
    virtual HRESULT get_Start(std::int32_t* start) = 0;
    virtual HRESULT put_Start(std::int32_t start) = 0;
    virtual HRESULT get_End(std::int32_t* end) = 0;
    virtual HRESULT put_End(std::int32_t end) = 0;
    // Removes the bookmark; its text stays.
    virtual HRESULT Delete() = 0;

protected:
    ~Bookmark() = default;
};

// Walks the bookmarks a collection held when the walk began, passing over deleted ones.
class BookmarkEnumerator : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("C2775403-4DDB-448D-ADCF-9212EE4B6FF8");

    // The next bookmark, or S_FALSE and null when the walk is over.
    virtual HRESULT Next(Bookmark** bookmark) = 0;

protected:
    ~BookmarkEnumerator() = default;
};

// The bookmarks of a document or of a range, sorted by name or by location.
class Bookmarks : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("C32D24DE-6AA2-4901-8D3A-82CA60FA7E7A");

    virtual HRESULT get_Count(std::int32_t* count) = 0;
    // Bookmark number index (from 1) in the collection's sort order.
    virtual HRESULT Item(std::int32_t index, Bookmark** bookmark) = 0;
    // The bookmark called name; E_INVALIDARG when there is none.
    virtual HRESULT ItemByName(const std::u16string& name, Bookmark** bookmark) = 0;
    virtual HRESULT Exists(const std::u16string& name, bool* exists) = 0;
    // Adds a document bookmark over range (an existing one of that name moves there).
    virtual HRESULT Add(const std::u16string& name, Range* range, Bookmark** bookmark) = 0;
    // A WdBookmarkSortBy value: the order of Item and of the enumeration.
    virtual HRESULT get_DefaultSorting(std::int32_t* sorting) = 0;
    virtual HRESULT put_DefaultSorting(std::int32_t sorting) = 0;
    virtual HRESULT get__NewEnum(BookmarkEnumerator** enumerator) = 0;

protected:
    ~Bookmarks() = default;
};

}  // namespace quillora::word
