#include "wordmodel/ModelBookmarks.h"

#include <algorithm>
#include <tuple>

#include "wordmodel/ModelErrors.h"
#include "wordmodel/ModelRange.h"

namespace quillora::wordmodel {

bool BookmarkInRange(Span bookmark, Span range) {
    if (range.m_start == range.m_end) {
        // A collapsed range holds the bookmarks around its position and those starting there.
        return bookmark.m_start == range.m_start ||
               (bookmark.m_start < range.m_start && range.m_start < bookmark.m_end);
    }
    if (bookmark.m_start == bookmark.m_end) {
        return range.m_start <= bookmark.m_start && bookmark.m_start < range.m_end;
    }
    return bookmark.m_start < range.m_end && range.m_start < bookmark.m_end;
}

com::HRESULT CModelBookmark::get_Name(std::u16string* name) {
    if (m_entry->m_deleted) {
        return kErrorObjectDeleted;
    }
    return Output(name, m_entry->m_name);
}

com::HRESULT CModelBookmark::get_Range(word::Range** range) {
    if (m_entry->m_deleted) {
        return kErrorObjectDeleted;
    }
    return HandOut(m_document->MakeRange(m_document->Story().BookmarkSpan(*m_entry)), range);
}

com::HRESULT CModelBookmark::get_Start(std::int32_t* start) {
    if (m_entry->m_deleted) {
        return kErrorObjectDeleted;
    }
    return Output(start, m_document->Story().BookmarkSpan(*m_entry).m_start);
}

com::HRESULT CModelBookmark::put_Start(std::int32_t start) {
    if (m_entry->m_deleted) {
        return kErrorObjectDeleted;
    }
    CStory& story = m_document->Story();
    start = std::clamp(start, 0, story.Length());
    story.SetBookmarkSpan(*m_entry, start, std::max(start, story.BookmarkSpan(*m_entry).m_end));
    return com::S_OK;
}

com::HRESULT CModelBookmark::get_End(std::int32_t* end) {
    if (m_entry->m_deleted) {
        return kErrorObjectDeleted;
    }
    return Output(end, m_document->Story().BookmarkSpan(*m_entry).m_end);
}

com::HRESULT CModelBookmark::put_End(std::int32_t end) {
    if (m_entry->m_deleted) {
        return kErrorObjectDeleted;
    }
    CStory& story = m_document->Story();
    end = std::clamp(end, 0, story.Length());
    story.SetBookmarkSpan(*m_entry, std::min(end, story.BookmarkSpan(*m_entry).m_start), end);
    return com::S_OK;
}

com::HRESULT CModelBookmark::Delete() {
    if (m_entry->m_deleted) {
        return kErrorObjectDeleted;
    }
    m_document->Story().DeleteBookmark(m_entry);
    return com::S_OK;
}

CModelBookmarks::CModelBookmarks(com::ComPtr<CModelDocument> document, std::optional<Span> span)
    : m_document(std::move(document)) {
    if (span) {
        m_span = std::make_unique<CLiveSpan>(m_document->Story().Markers(), *span);
    }
}

const std::vector<std::shared_ptr<BookmarkEntry>>& CModelBookmarks::Items() {
    CStory& story = m_document->Story();
    if (m_itemsVersion == story.Version() && m_itemsSorting == m_sorting) {
        return m_items;
    }
    if (m_span) {
        const Span range = m_span->Get();
        m_items = story.BookmarksNear(range.m_start, range.m_end);
        std::erase_if(m_items, [&](const std::shared_ptr<BookmarkEntry>& bookmark) {
            return !BookmarkInRange(story.BookmarkSpan(*bookmark), range);
        });
    } else {
        m_items = story.Bookmarks();
    }
    // Names are unique, so both orders are total.
    if (m_sorting == word::wdSortByLocation) {
        std::sort(m_items.begin(), m_items.end(), [&](const auto& a, const auto& b) {
            const Span left = story.BookmarkSpan(*a);
            const Span right = story.BookmarkSpan(*b);
            return std::tie(left.m_start, left.m_end, a->m_key) <
                   std::tie(right.m_start, right.m_end, b->m_key);
        });
    } else {
        std::sort(m_items.begin(), m_items.end(),
                  [](const auto& a, const auto& b) { return a->m_key < b->m_key; });
    }
    m_itemsVersion = story.Version();
    m_itemsSorting = m_sorting;
    return m_items;
}

std::shared_ptr<BookmarkEntry> CModelBookmarks::FindByName(const std::u16string& name) {
    auto bookmark = m_document->Story().FindBookmark(name);
    if (!bookmark || !m_span) {
        return bookmark;
    }
    const auto& items = Items();
    return std::find(items.begin(), items.end(), bookmark) != items.end() ? bookmark : nullptr;
}

com::HRESULT CModelBookmarks::get_Count(std::int32_t* count) {
    return Output(count, static_cast<std::int32_t>(Items().size()));
}

com::HRESULT CModelBookmarks::Item(std::int32_t index, word::Bookmark** bookmark) {
    const auto& items = Items();
    if (index < 1 || index > static_cast<std::int32_t>(items.size())) {
        return kErrorNoSuchMember;
    }
    return HandOut(
        MakeObject<CModelBookmark>(m_document, items[static_cast<std::size_t>(index - 1)]),
        bookmark);
}

com::HRESULT CModelBookmarks::ItemByName(const std::u16string& name, word::Bookmark** bookmark) {
    auto entry = FindByName(name);
    if (!entry) {
        return kErrorNoSuchMember;
    }
    return HandOut(MakeObject<CModelBookmark>(m_document, std::move(entry)), bookmark);
}

com::HRESULT CModelBookmarks::Exists(const std::u16string& name, bool* exists) {
    return Output(exists, FindByName(name) != nullptr);
}

com::HRESULT CModelBookmarks::Add(const std::u16string& name, word::Range* range,
                                  word::Bookmark** bookmark) {
    if (!CStory::IsValidBookmarkName(name)) {
        return kErrorBadBookmarkName;
    }
    // Without a range Word marks the selection.
    Span span = m_document->SelectionSpan();
    if (range != nullptr) {
        if (com::Failed(range->get_Start(&span.m_start)) ||
            com::Failed(range->get_End(&span.m_end))) {
            return com::E_INVALIDARG;
        }
    }
    auto entry = m_document->Story().AddBookmark(name, span.m_start, span.m_end);
    if (bookmark == nullptr) {
        return com::S_OK;
    }
    return HandOut(MakeObject<CModelBookmark>(m_document, std::move(entry)), bookmark);
}

com::HRESULT CModelBookmarks::get_DefaultSorting(std::int32_t* sorting) {
    return Output(sorting, m_sorting);
}

com::HRESULT CModelBookmarks::put_DefaultSorting(std::int32_t sorting) {
    if (sorting != word::wdSortByName && sorting != word::wdSortByLocation) {
        return com::E_INVALIDARG;
    }
    m_sorting = sorting;
    return com::S_OK;
}

com::HRESULT CModelBookmarks::get__NewEnum(word::BookmarkEnumerator** enumerator) {
    return HandOut(MakeObject<CModelBookmarkEnumerator>(m_document, Items()), enumerator);
}

com::HRESULT CModelBookmarkEnumerator::Next(word::Bookmark** bookmark) {
    if (bookmark == nullptr) {
        return com::E_POINTER;
    }
    *bookmark = nullptr;
    while (m_next < m_items.size()) {
        auto& entry = m_items[m_next++];
        if (!entry->m_deleted) {
            return HandOut(MakeObject<CModelBookmark>(m_document, entry), bookmark);
        }
    }
    return com::S_FALSE;
}

}  // namespace quillora::wordmodel
