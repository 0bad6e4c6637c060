#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wordmodel/core/MarkerBuffer.h"

namespace quillora::wordmodel {

// A named span whose ends are markers; m_deleted once the bookmark is gone.
// Made by make_shared only; a span's owner pointer leads back to its shared entry.
struct BookmarkEntry : std::enable_shared_from_this<BookmarkEntry> {
    std::u16string m_name;
    std::u16string m_key;  // the name case-folded: names ignore case
    CMarkerBuffer::Marker* m_start = nullptr;
    CMarkerBuffer::Marker* m_end = nullptr;
    bool m_deleted = false;
};

// The bookmarks of a story by folded name.
//
// One flat array probed linearly, each slot holding the key's hash: adding a bookmark to a large
// document touches one or two slots instead of a chain of separately allocated nodes, so the
// cost of an add does not grow with the number of bookmarks.
class CBookmarkTable {
public:
    // The entry whose key is key, or null.
    std::shared_ptr<BookmarkEntry> Find(std::u16string_view key) const;
    // Adds entry, whose key no entry has yet.
    void Insert(std::shared_ptr<BookmarkEntry> entry);
    // Removes the entry whose key is key, if any.
    void Erase(std::u16string_view key);
    std::size_t Size() const { return m_size; }
    // Every entry, in no particular order.
    std::vector<std::shared_ptr<BookmarkEntry>> Entries() const;

private:
    struct Slot {
        std::size_t m_hash = 0;
        std::shared_ptr<BookmarkEntry> m_entry;  // null: the slot is free
    };

    static std::size_t Hash(std::u16string_view key);
    std::size_t Home(std::size_t hash) const { return hash & (m_slots.size() - 1); }
    std::size_t Next(std::size_t index) const { return (index + 1) & (m_slots.size() - 1); }
    // The slot holding key, or a free slot where it would go.
    std::size_t Probe(std::u16string_view key, std::size_t hash) const;
    void Grow();

    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    std::size_t m_size = 0;
};

}  // namespace quillora::wordmodel
