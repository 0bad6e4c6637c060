#include "wordmodel/core/BookmarkTable.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace quillora::wordmodel {

std::size_t CBookmarkTable::Hash(std::u16string_view key) {
    return std::hash<std::u16string_view>{}(key);
}

std::size_t CBookmarkTable::Probe(std::u16string_view key, std::size_t hash) const {
    std::size_t index = Home(hash);
    while (m_slots[index].m_entry &&
           (m_slots[index].m_hash != hash || m_slots[index].m_entry->m_key != key)) {
        index = Next(index);
    }
    return index;
}

std::shared_ptr<BookmarkEntry> CBookmarkTable::Find(std::u16string_view key) const {
    if (m_size == 0) {
        return nullptr;
    }
    return m_slots[Probe(key, Hash(key))].m_entry;
}

void CBookmarkTable::Insert(std::shared_ptr<BookmarkEntry> entry) {
    if ((m_size + 1) * 2 > m_slots.size()) {
        Grow();
    }
    const std::size_t hash = Hash(entry->m_key);
    Slot& slot = m_slots[Probe(entry->m_key, hash)];
    slot.m_hash = hash;
    slot.m_entry = std::move(entry);
    ++m_size;
}

void CBookmarkTable::Erase(std::u16string_view key) {
    if (m_size == 0) {
        return;
    }
    std::size_t hole = Probe(key, Hash(key));
    if (!m_slots[hole].m_entry) {
        return;
    }
    m_slots[hole].m_entry.reset();
    --m_size;
    // Shift back the entries after the hole that would no longer be found past it.
    for (std::size_t index = Next(hole); m_slots[index].m_entry; index = Next(index)) {
        const std::size_t home = Home(m_slots[index].m_hash);
        // An entry may fill the hole unless its home lies cyclically in (hole, index].
        const bool movable =
            hole <= index ? (home <= hole || home > index) : (home <= hole && home > index);
        if (movable) {
            m_slots[hole] = std::move(m_slots[index]);
            hole = index;
        }
    }
}

std::vector<std::shared_ptr<BookmarkEntry>> CBookmarkTable::Entries() const {
    std::vector<std::shared_ptr<BookmarkEntry>> entries;
    entries.reserve(m_size);
    for (const Slot& slot : m_slots) {
        if (slot.m_entry) {
            entries.push_back(slot.m_entry);
        }
    }
    return entries;
}

void CBookmarkTable::Grow() {
    std::vector<Slot> old(std::max<std::size_t>(m_slots.size() * 2, 16));
    old.swap(m_slots);
    for (Slot& slot : old) {
        if (slot.m_entry) {
            std::size_t index = Home(slot.m_hash);
            while (m_slots[index].m_entry) {
                index = Next(index);
            }
            m_slots[index] = std::move(slot);
        }
    }
}

}  // namespace quillora::wordmodel
