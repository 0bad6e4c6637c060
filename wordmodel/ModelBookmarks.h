#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/word/Bookmarks.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::wordmodel {

// One bookmark; calls fail with Word's "object has been deleted" once it is gone.
class CModelBookmark : public CComObject<word::Bookmark> {
public:
    CModelBookmark(com::ComPtr<CModelDocument> document, std::shared_ptr<BookmarkEntry> entry)
        : m_document(std::move(document)), m_entry(std::move(entry)) {}

    com::HRESULT get_Name(std::u16string* name) override;
    com::HRESULT get_Range(word::Range** range) override;
    com::HRESULT get_Start(std::int32_t* start) override;
    com::HRESULT put_Start(std::int32_t start) override;
    com::HRESULT get_End(std::int32_t* end) override;
    com::HRESULT put_End(std::int32_t end) override;
    com::HRESULT Delete() override;

private:
    com::ComPtr<CModelDocument> m_document;
    std::shared_ptr<BookmarkEntry> m_entry;
};

// The bookmarks of the document, or those touching a span (see Bookmarks in a range).
class CModelBookmarks : public CComObject<word::Bookmarks> {
public:
    CModelBookmarks(com::ComPtr<CModelDocument> document, std::optional<Span> span);

    com::HRESULT get_Count(std::int32_t* count) override;
    com::HRESULT Item(std::int32_t index, word::Bookmark** bookmark) override;
    com::HRESULT ItemByName(const std::u16string& name, word::Bookmark** bookmark) override;
    com::HRESULT Exists(const std::u16string& name, bool* exists) override;
    com::HRESULT Add(const std::u16string& name, word::Range* range,
                     word::Bookmark** bookmark) override;
    com::HRESULT get_DefaultSorting(std::int32_t* sorting) override;
    com::HRESULT put_DefaultSorting(std::int32_t sorting) override;
    com::HRESULT get__NewEnum(word::BookmarkEnumerator** enumerator) override;

private:
    // The collection's bookmarks in its sort order, recomputed after edits.
    const std::vector<std::shared_ptr<BookmarkEntry>>& Items();
    std::shared_ptr<BookmarkEntry> FindByName(const std::u16string& name);

    com::ComPtr<CModelDocument> m_document;
    std::unique_ptr<CLiveSpan> m_span;  // null for the document's collection
    std::int32_t m_sorting = word::wdSortByName;
    std::vector<std::shared_ptr<BookmarkEntry>> m_items;
    std::optional<std::uint64_t> m_itemsVersion;
    std::int32_t m_itemsSorting = word::wdSortByName;
};

// Walks a snapshot of bookmarks, passing over those deleted since.
class CModelBookmarkEnumerator : public CComObject<word::BookmarkEnumerator> {
public:
    CModelBookmarkEnumerator(com::ComPtr<CModelDocument> document,
                             std::vector<std::shared_ptr<BookmarkEntry>> items)
        : m_document(std::move(document)), m_items(std::move(items)) {}

    com::HRESULT Next(word::Bookmark** bookmark) override;

private:
    com::ComPtr<CModelDocument> m_document;
    std::vector<std::shared_ptr<BookmarkEntry>> m_items;
    std::size_t m_next = 0;
};

// Whether a bookmark over bookmark belongs to the collection of a range over range.
bool BookmarkInRange(Span bookmark, Span range);

}  // namespace quillora::wordmodel
