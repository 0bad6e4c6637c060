#include "wordmodel/core/MarkerBuffer.h"

#include <algorithm>

namespace quillora::wordmodel {

struct CMarkerBuffer::Marker {
    std::int32_t m_value;  // position in front, distance from the end in back
    bool m_back;
    bool m_released;
    Gravity m_gravity;
    void* m_owner;
    Marker* m_partner;  // the other end of an owner's span
    bool m_isStart;
    std::int32_t m_openIndex;  // a start marker's place in m_open, or -1
};

CMarkerBuffer::CMarkerBuffer(std::int32_t length) : m_length(length) {}

CMarkerBuffer::~CMarkerBuffer() = default;

CMarkerBuffer::Marker* CMarkerBuffer::Allocate() {
    if (m_free.empty()) {
        constexpr std::size_t kBlock = 1024;
        // Every marker is written in full when it is handed out.
        m_blocks.push_back(std::make_unique_for_overwrite<Marker[]>(kBlock));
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

CMarkerBuffer::Marker* CMarkerBuffer::Create(std::int32_t position, Gravity gravity) {
    position = std::clamp(position, 0, m_length);
    MoveGap(position);
    Marker* marker = Allocate();
    *marker = Marker{0, false, false, gravity, nullptr, nullptr, false, -1};
    Push(marker, position);
    return marker;
}

std::pair<CMarkerBuffer::Marker*, CMarkerBuffer::Marker*> CMarkerBuffer::CreateSpan(
    std::int32_t start, std::int32_t end, Gravity gravity, void* owner) {
    Marker* first = Create(start, gravity);
    Marker* last = Create(end, gravity);
    first->m_owner = last->m_owner = owner;
    first->m_partner = last;
    last->m_partner = first;
    first->m_isStart = true;
    SetSide(first, first->m_back, first->m_value);
    return {first, last};
}

void CMarkerBuffer::SetSide(Marker* marker, bool back, std::int32_t value) {
    marker->m_back = back;
    marker->m_value = value;
    if (marker->m_owner == nullptr || marker->m_partner == nullptr) {
        return;
    }
    Marker* start = marker->m_isStart ? marker : marker->m_partner;
    const bool open = !start->m_back && start->m_partner->m_back;
    if (open && start->m_openIndex < 0) {
        start->m_openIndex = static_cast<std::int32_t>(m_open.size());
        m_open.push_back(start);
    } else if (!open) {
        Close(start);
    }
}

void CMarkerBuffer::Close(Marker* start) {
    if (start->m_openIndex < 0) {
        return;
    }
    Marker* last = m_open.back();
    m_open[static_cast<std::size_t>(start->m_openIndex)] = last;
    last->m_openIndex = start->m_openIndex;
    m_open.pop_back();
    start->m_openIndex = -1;
}

std::vector<void*> CMarkerBuffer::OwnersNear(std::int32_t start, std::int32_t end) {
    MoveGap(std::clamp(start, 0, m_length));
    std::vector<void*> owners;
    for (const Marker* start : m_open) {
        owners.push_back(start->m_owner);
    }
    auto take = [&](const Marker* marker) {
        if (!marker->m_released && marker->m_owner != nullptr) {
            owners.push_back(marker->m_owner);
        }
    };
    for (auto it = m_front.rbegin(); it != m_front.rend() && (*it)->m_value == m_gap; ++it) {
        take(*it);
    }
    for (auto it = m_back.rbegin(); it != m_back.rend() && Position(*it) <= end; ++it) {
        take(*it);
    }
    return owners;
}

void CMarkerBuffer::Release(Marker* marker) {
    // Released markers stay in their stack until a gap move or a compaction meets them.
    if (marker->m_owner != nullptr) {
        if (marker->m_partner != nullptr) {
            Close(marker->m_isStart ? marker : marker->m_partner);
            marker->m_partner->m_partner = nullptr;
        }
    }
    marker->m_released = true;
    marker->m_owner = nullptr;
    marker->m_partner = nullptr;
    ++m_released;
    // Short-lived markers (a range made and dropped at the edit point) are on top of their
    // stack or just under the few made after them: take them out now, so that they do not
    // pile up into a sweep over every bookmark of the document.
    std::vector<Marker*>& own = marker->m_back ? m_back : m_front;
    constexpr std::size_t kNearTop = 16;
    const auto near = own.end() - static_cast<std::ptrdiff_t>(std::min(own.size(), kNearTop));
    if (const auto found = std::find(near, own.end(), marker); found != own.end()) {
        own.erase(found);
        Free(marker);
    }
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
        SetSide(marker, false, position);
        m_front.push_back(marker);
    } else {
        SetSide(marker, true, m_length - position);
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
        SetSide(marker, false, m_length - marker->m_value);
        m_front.push_back(marker);
    }
    while (!m_front.empty() && m_front.back()->m_value > position) {
        Marker* marker = m_front.back();
        m_front.pop_back();
        if (marker->m_released) {
            Free(marker);
            continue;
        }
        SetSide(marker, true, m_length - marker->m_value);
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
        SetSide(entry.m_marker, false, position);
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
