#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace quillora::wordmodel {

// A stack of items kept in ascending order of Key(item) from bottom to top. Pushing and popping
// at the top cost what a vector's do; taking an item in or out anywhere else costs a search and
// a move within one small chunk, so a single far item is never paid for with the whole stack.
//
// Key is a function object giving an item's sort key; items with equal keys may sit in any
// order among themselves.
template <typename T, typename Key>
class CSortedStack {
public:
    bool Empty() const { return m_size == 0; }
    std::size_t Size() const { return m_size; }
    T Top() const { return m_chunks[TopChunk()].back(); }

    // Puts item on top; its key is at least the top's.
    void Push(T item) {
        if (m_chunks.empty() || m_chunks.back().size() >= kChunk) {
            AddChunk(m_chunks.size());
        }
        m_chunks.back().push_back(item);
        ++m_size;
    }
    T Pop() {
        const std::size_t chunk = TopChunk();
        const T item = m_chunks[chunk].back();
        m_chunks[chunk].pop_back();
        --m_size;
        // One empty chunk stays on top, so that a push and a pop across a chunk's edge do not
        // allocate each time.
        if (chunk + 1 < m_chunks.size()) {
            RemoveChunk(chunk + 1);
        }
        return item;
    }

    // Puts item in its place by key, above the items of an equal key.
    void Insert(T item) {
        const auto key = Key{}(item);
        auto chunk = std::upper_bound(m_chunks.begin(), FilledEnd(), key,
                                      [](const auto& value, const std::vector<T>& items) {
                                          return value < Key{}(items.back());
                                      });
        if (chunk == FilledEnd()) {
            Push(item);
            return;
        }
        auto place = std::upper_bound(
            chunk->begin(), chunk->end(), key,
            [](const auto& value, const T& other) { return value < Key{}(other); });
        chunk->insert(place, item);
        ++m_size;
        if (chunk->size() > 2 * kChunk) {
            Split(static_cast<std::size_t>(chunk - m_chunks.begin()));
        }
    }

    // Takes item out; false when it is not in the stack.
    bool Erase(T item) {
        const auto key = Key{}(item);
        auto chunk = std::lower_bound(m_chunks.begin(), FilledEnd(), key,
                                      [](const std::vector<T>& items, const auto& value) {
                                          return Key{}(items.back()) < value;
                                      });
        for (; chunk != FilledEnd(); ++chunk) {
            auto first = std::lower_bound(
                chunk->begin(), chunk->end(), key,
                [](const T& other, const auto& value) { return Key{}(other) < value; });
            for (auto it = first; it != chunk->end() && !(key < Key{}(*it)); ++it) {
                if (*it == item) {
                    chunk->erase(it);
                    --m_size;
                    if (chunk->empty() && std::next(chunk) != m_chunks.end()) {
                        RemoveChunk(static_cast<std::size_t>(chunk - m_chunks.begin()));
                    }
                    return true;
                }
            }
            if (key < Key{}(chunk->back())) {
                return false;
            }
        }
        return false;
    }

    // Calls visit with the items from the top down while it returns true.
    template <typename Visit>
    void VisitFromTop(Visit visit) const {
        for (auto chunk = m_chunks.rbegin(); chunk != m_chunks.rend(); ++chunk) {
            for (auto it = chunk->rbegin(); it != chunk->rend(); ++it) {
                if (!visit(*it)) {
                    return;
                }
            }
        }
    }

private:
    static constexpr std::size_t kChunk = 128;

    // The end of the chunks that hold items (the empty spare left out).
    typename std::vector<std::vector<T>>::iterator FilledEnd() {
        return !m_chunks.empty() && m_chunks.back().empty() ? std::prev(m_chunks.end())
                                                            : m_chunks.end();
    }
    // The chunk holding the top item (the last one may be the empty spare).
    std::size_t TopChunk() const {
        return m_chunks.back().empty() ? m_chunks.size() - 2 : m_chunks.size() - 1;
    }
    void AddChunk(std::size_t index) {
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(index), std::vector<T>{});
        m_chunks[index].reserve(kChunk);
    }
    void RemoveChunk(std::size_t index) {
        m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Split(std::size_t index) {
        AddChunk(index + 1);
        std::vector<T>& full = m_chunks[index];
        const auto middle = full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2);
        m_chunks[index + 1].assign(middle, full.end());
        full.erase(middle, full.end());
    }

    // Ascending by key; every chunk but the top one is non-empty.
    std::vector<std::vector<T>> m_chunks;
    std::size_t m_size = 0;
};

}  // namespace quillora::wordmodel
