/*
 * Keeps positions in a story correct across edits by splitting markers at a movable edit point.
 * Markers before the point store positions and markers after it store distances from the end, so
 * an edit at the point changes only m_length. MoveGap carries markers across as the point moves,
 * and SetSide keeps m_open, the owned spans straddling the point, current on every crossing.
 * Insert and Delete must be told of each edit with the same position and length the text used.
 * Markers come from blocks that live as long as the buffer and are recycled through m_free.
 */
#include "wordmodel/core/MarkerBuffer.h"

#include <algorithm>

namespace quillora::wordmodel {

CMarkerBuffer::CMarkerBuffer(std::int32_t length) : m_length(length) {}

CMarkerBuffer::~CMarkerBuffer() = default;

CMarkerBuffer::Marker* CMarkerBuffer::Allocate() {
    if (m_free.empty()) {
        constexpr std::size_t kBlock = 1024;
        // Every marker is written in full when it is handed out.
        m_blocks.push_back(std::make_unique_for_overwrite<Marker[]>(kBlock));
        // Pushed in reverse so a block is handed out from its first marker up. m_free is last-in
        // first-out, so released markers are reused before fresh ones.
        for (std::size_t i = kBlock; i > 0; --i) {
            m_free.push_back(&m_blocks.back()[i - 1]);
        }
    }
    Marker* marker = m_free.back();
    m_free.pop_back();
    return marker;
}

CMarkerBuffer::Marker* CMarkerBuffer::Create(std::int32_t position, Gravity gravity) {
    position = std::clamp(position, 0, m_length);
    Marker* marker = Allocate();
    *marker = Marker{0, false, gravity, nullptr, nullptr, false, -1};
    // Every field was set before Place, because SetSide reads m_owner and m_partner; with no
    // owner, the marker never enters m_open.
    Place(marker, position);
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
    // Both ends were placed while ownerless, so the open state is judged only now that the pair is
    // linked. The call leaves the start on the side where it stands.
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
    // Open means the start lies before the edit point and the end after it.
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
    // Swap-remove: the last open start takes the freed slot. When start is itself the last one, it
    // is assigned to its own slot and then popped.
    m_open[static_cast<std::size_t>(start->m_openIndex)] = last;
    last->m_openIndex = start->m_openIndex;
    m_open.pop_back();
    start->m_openIndex = -1;
}

std::vector<void*> CMarkerBuffer::OwnersNear(std::int32_t start, std::int32_t end) {
    // With the point at start, m_open lists the spans crossing start. The front's top markers
    // stand exactly at start, and the back's top markers come in ascending position up to end.
    MoveGap(std::clamp(start, 0, m_length));
    std::vector<void*> owners;
    for (const Marker* start : m_open) {
        owners.push_back(start->m_owner);
    }
    auto take = [&](const Marker* marker) {
        if (marker->m_owner != nullptr) {
            owners.push_back(marker->m_owner);
        }
    };
    m_front.VisitFromTop([&](const Marker* marker) {
        if (marker->m_value != m_gap) {
            return false;
        }
        take(marker);
        return true;
    });
    m_back.VisitFromTop([&](const Marker* marker) {
        if (Position(marker) > end) {
            return false;
        }
        take(marker);
        return true;
    });
    return owners;
}

void CMarkerBuffer::Release(Marker* marker) {
    if (marker->m_owner != nullptr && marker->m_partner != nullptr) {
        Close(marker->m_isStart ? marker : marker->m_partner);
        // Unlinking makes the partner's own Release skip the span bookkeeping.
        marker->m_partner->m_partner = nullptr;
    }
    (marker->m_back ? m_back : m_front).Erase(marker);
    m_free.push_back(marker);
}

std::int32_t CMarkerBuffer::Position(const Marker* marker) const {
    return marker->m_back ? m_length - marker->m_value : marker->m_value;
}

void* CMarkerBuffer::Owner(const Marker* marker) {
    return marker->m_owner;
}

void CMarkerBuffer::Place(Marker* marker, std::int32_t position) {
    if (position == m_gap) {
        // A marker that must move with text inserted here goes behind the gap.
        if (marker->m_gravity == Gravity::Before) {
            SetSide(marker, false, position);
            // Push keeps the order here: a position equal to the gap is the largest in front, and
            // its distance is the smallest in back.
            m_front.Push(marker);
        } else {
            SetSide(marker, true, m_length - position);
            m_back.Push(marker);
        }
    } else if (position < m_gap) {
        SetSide(marker, false, position);
        m_front.Insert(marker);
    } else {
        SetSide(marker, true, m_length - position);
        m_back.Insert(marker);
    }
}

void CMarkerBuffer::MoveGap(std::int32_t position) {
    // Markers crossed when the point moves right become positions, and those crossed when it moves
    // left become distances. Markers exactly at position stay on their side. The cost grows with
    // the number of markers crossed, not with the amount of text.
    while (!m_back.Empty() && Position(m_back.Top()) < position) {
        Marker* marker = m_back.Pop();
        SetSide(marker, false, m_length - marker->m_value);
        m_front.Push(marker);
    }
    while (!m_front.Empty() && m_front.Top()->m_value > position) {
        Marker* marker = m_front.Pop();
        SetSide(marker, true, m_length - marker->m_value);
        m_back.Push(marker);
    }
    m_gap = position;
}

void CMarkerBuffer::Insert(std::int32_t position, std::int32_t length) {
    MoveGap(position);
    // Markers standing exactly at the insertion point take the side their gravity asks for.
    std::vector<Marker*> atPoint;
    while (!m_front.Empty() && m_front.Top()->m_value == position) {
        atPoint.push_back(m_front.Pop());
    }
    while (!m_back.Empty() && Position(m_back.Top()) == position) {
        atPoint.push_back(m_back.Pop());
    }
    for (Marker* marker : atPoint) {
        Place(marker, position);
    }
    // m_length grows only after Place, so distances are taken against the old length. With length
    // 10, an After marker at 4 stores 6; after 3 characters are inserted it reads 13 - 6 = 7.
    m_length += length;
}

std::vector<CMarkerBuffer::Moved> CMarkerBuffer::Delete(std::int32_t position,
                                                        std::int32_t length) {
    MoveGap(position);
    std::vector<Moved> moved;
    // After MoveGap, every marker inside the deleted range or at its end is in back. Each is
    // recorded with its old position and collapses onto position in front. Markers further on keep
    // their distances and so shift left by length.
    while (!m_back.Empty() && Position(m_back.Top()) <= position + length) {
        Marker* marker = m_back.Pop();
        moved.push_back({marker, Position(marker)});
    }
    m_length -= length;
    for (const Moved& entry : moved) {
        SetSide(entry.m_marker, false, position);
        m_front.Push(entry.m_marker);
    }
    return moved;
}

}  // namespace quillora::wordmodel
