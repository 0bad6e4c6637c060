#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace quillora::wordmodel {

// A sequence with a movable hole: edits near the previous edit cost only the distance between
// them, so walking a document and inserting as one goes stays linear.
template <typename T>
class CGapBuffer {
public:
    std::size_t Size() const { return m_items.size() - GapLength(); }
    const T& At(std::size_t index) const { return m_items[Physical(index)]; }
    T& At(std::size_t index) { return m_items[Physical(index)]; }

    // Inserts items at index.
    void Insert(std::size_t index, std::span<const T> items) {
        Reserve(items.size());
        MoveGap(index);
        std::copy(items.begin(), items.end(), m_items.begin() + static_cast<std::ptrdiff_t>(m_gap));
        m_gap += items.size();
    }
    // Inserts count copies of value at index.
    void Insert(std::size_t index, std::size_t count, const T& value) {
        Reserve(count);
        MoveGap(index);
        std::fill_n(m_items.begin() + static_cast<std::ptrdiff_t>(m_gap), count, value);
        m_gap += count;
    }
    // Removes count items from index.
    void Erase(std::size_t index, std::size_t count) {
        MoveGap(index);
        m_gapEnd += count;
    }
    // The whole content as one block (the hole moves to the end).
    std::span<const T> Contiguous() {
        MoveGap(Size());
        return {m_items.data(), m_gap};
    }

private:
    std::size_t GapLength() const { return m_gapEnd - m_gap; }
    std::size_t Physical(std::size_t index) const {
        return index < m_gap ? index : index + GapLength();
    }

    void MoveGap(std::size_t index) {
        if (index < m_gap) {
            const std::size_t count = m_gap - index;
            std::move_backward(m_items.begin() + static_cast<std::ptrdiff_t>(index),
                               m_items.begin() + static_cast<std::ptrdiff_t>(m_gap),
                               m_items.begin() + static_cast<std::ptrdiff_t>(m_gapEnd));
            m_gap -= count;
            m_gapEnd -= count;
        } else if (index > m_gap) {
            const std::size_t count = index - m_gap;
            std::move(m_items.begin() + static_cast<std::ptrdiff_t>(m_gapEnd),
                      m_items.begin() + static_cast<std::ptrdiff_t>(m_gapEnd + count),
                      m_items.begin() + static_cast<std::ptrdiff_t>(m_gap));
            m_gap += count;
            m_gapEnd += count;
        }
    }

    void Reserve(std::size_t count) {
        if (GapLength() >= count) {
            return;
        }
        const std::size_t tail = m_items.size() - m_gapEnd;
        const std::size_t grown = std::max(m_items.size() * 2, Size() + count + 64);
        std::vector<T> items(grown);
        std::move(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_gap),
                  items.begin());
        std::move(m_items.end() - static_cast<std::ptrdiff_t>(tail), m_items.end(),
                  items.end() - static_cast<std::ptrdiff_t>(tail));
        m_gapEnd = grown - tail;
        m_items = std::move(items);
    }

    std::vector<T> m_items;
    std::size_t m_gap = 0;
    std::size_t m_gapEnd = 0;
};

}  // namespace quillora::wordmodel
