#include "wordmodel/MarkerBuffer.h"

#include <algorithm>

namespace quillora::wordmodel {

struct CMarkerBuffer::Marker {
    std::int32_t m_value;  // position in front, distance from the end in back
    bool m_back;
    bool m_released;
    Gravity m_gravity;
    void* m_owner;
};

CMarkerBuffer::CMarkerBuffer(std::int32_t length) : m_length(length) {}

CMarkerBuffer::~CMarkerBuffer() = default;

CMarkerBuffer::Marker* CMarkerBuffer::Allocate() {
    if (m_free.empty()) {
        constexpr std::size_t kBlock = 1024;
        m_blocks.push_back(std::make_unique<Marker[]>(kBlock));
        for (std::size_t i = kBlock; i > 0; --i) {
            m_free.push_back(&m_blocks.back()[i - 1]);
        }
    }
    Marker* marker = m_free.back();
    m_free.pop_back();
    return marker;
}

void CMarkerBuffer::Free(Marker* marker) {
    m_free.push_back(marker);
    --m_released;
}

CMarkerBuffer::Marker* CMarkerBuffer::Create(std::int32_t position, Gravity gravity, void* owner) {
    position = std::clamp(position, 0, m_length);
    MoveGap(position);
    Marker* marker = Allocate();
    *marker = Marker{0, false, false, gravity, owner};
    Push(marker, position);
    return marker;
}

void CMarkerBuffer::Release(Marker* marker) {
    // Released markers stay in their stack until a gap move or a compaction meets them.
    marker->m_released = true;
    marker->m_owner = nullptr;
    ++m_released;
    // Short-lived markers (a range made and dropped at the edit point) are usually on top.
    for (auto* stack : {&m_front, &m_back}) {
        while (!stack->empty() && stack->back()->m_released) {
            Free(stack->back());
            stack->pop_back();
        }
    }
    if (m_released > 1024 && m_released * 2 > m_front.size() + m_back.size()) {
        Compact();
    }
}

std::int32_t CMarkerBuffer::Position(const Marker* marker) const {
    return marker->m_back ? m_length - marker->m_value : marker->m_value;
}

void* CMarkerBuffer::Owner(const Marker* marker) {
    return marker->m_owner;
}

void CMarkerBuffer::Push(Marker* marker, std::int32_t position) {
    // The gap is at position: a marker that must move with text inserted here goes behind it.
    if (marker->m_gravity == Gravity::Before) {
        marker->m_back = false;
        marker->m_value = position;
        m_front.push_back(marker);
    } else {
        marker->m_back = true;
        marker->m_value = m_length - position;
        m_back.push_back(marker);
    }
}

void CMarkerBuffer::MoveGap(std::int32_t position) {
    while (!m_back.empty() && Position(m_back.back()) < position) {
        Marker* marker = m_back.back();
        m_back.pop_back();
        if (marker->m_released) {
            Free(marker);
            continue;
        }
        marker->m_value = m_length - marker->m_value;
        marker->m_back = false;
        m_front.push_back(marker);
    }
    while (!m_front.empty() && m_front.back()->m_value > position) {
        Marker* marker = m_front.back();
        m_front.pop_back();
        if (marker->m_released) {
            Free(marker);
            continue;
        }
        marker->m_value = m_length - marker->m_value;
        marker->m_back = true;
        m_back.push_back(marker);
    }
    m_gap = position;
}

void CMarkerBuffer::Insert(std::int32_t position, std::int32_t length) {
    MoveGap(position);
    // Markers standing exactly at the insertion point take the side their gravity asks for.
    std::vector<Marker*> atPoint;
    while (!m_front.empty() && m_front.back()->m_value == position) {
        atPoint.push_back(m_front.back());
        m_front.pop_back();
    }
    while (!m_back.empty() && Position(m_back.back()) == position) {
        atPoint.push_back(m_back.back());
        m_back.pop_back();
    }
    for (Marker* marker : atPoint) {
        Push(marker, position);
    }
    m_length += length;
}

std::vector<CMarkerBuffer::Moved> CMarkerBuffer::Delete(std::int32_t position,
                                                        std::int32_t length) {
    MoveGap(position);
    std::vector<Moved> moved;
    while (!m_back.empty() && Position(m_back.back()) <= position + length) {
        Marker* marker = m_back.back();
        m_back.pop_back();
        if (marker->m_released) {
            Free(marker);
            continue;
        }
        moved.push_back({marker, Position(marker)});
    }
    m_length -= length;
    for (const Moved& entry : moved) {
        entry.m_marker->m_back = false;
        entry.m_marker->m_value = position;
        m_front.push_back(entry.m_marker);
    }
    return moved;
}

void CMarkerBuffer::Compact() {
    auto sweep = [this](std::vector<Marker*>& stack) {
        std::erase_if(stack, [this](Marker* marker) {
            if (marker->m_released) {
                Free(marker);
                return true;
            }
            return false;
        });
    };
    sweep(m_front);
    sweep(m_back);
}

}  // namespace quillora::wordmodel
