#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "wordmodel/core/SortedStack.h"

namespace quillora::wordmodel {

// Which side of text inserted exactly at a marker the marker ends up on.
enum class Gravity { Before, After };

// Positions in a story that follow its edits: bookmark ends, ranges, the selection.
//
// Markers before the edit point are kept as positions, markers after it as distances from the
// end, each side in a stack sorted towards the edit point. An edit then touches only the markers
// between it and the previous edit, and reading a position costs nothing. A marker made or
// dropped away from the edit point (a counter bookmark near the start moved while text grows at
// the end) is put into or taken out of its stack in place, without moving the edit point.
class CMarkerBuffer {
public:
    struct Marker {
        std::int32_t m_value;  // position in front, distance from the end in back
        bool m_back;
        Gravity m_gravity;
        void* m_owner;
        Marker* m_partner;  // the other end of an owner's span
        bool m_isStart;
        std::int32_t m_openIndex;  // a start marker's place in m_open, or -1
    };
    // A marker and where it stood before a deletion swallowed it.
    struct Moved {
        Marker* m_marker;
        std::int32_t m_oldPosition;
    };

    explicit CMarkerBuffer(std::int32_t length);
    ~CMarkerBuffer();
    CMarkerBuffer(const CMarkerBuffer&) = delete;
    CMarkerBuffer& operator=(const CMarkerBuffer&) = delete;

    // A new marker at position.
    Marker* Create(std::int32_t position, Gravity gravity);
    // The two ends of a span that owner (a bookmark) holds; Owner hands owner back, and
    // OwnersNear finds it.
    std::pair<Marker*, Marker*> CreateSpan(std::int32_t start, std::int32_t end, Gravity gravity,
                                           void* owner);
    // Forgets marker; the handle is invalid afterwards.
    void Release(Marker* marker);
    std::int32_t Position(const Marker* marker) const;
    static void* Owner(const Marker* marker);
    // Owners of spans that may touch [start, end]: those reaching across start and those with
    // an end inside. A superset; the caller checks each.
    std::vector<void*> OwnersNear(std::int32_t start, std::int32_t end);

    // Text of length characters was inserted at position.
    void Insert(std::int32_t position, std::int32_t length);
    // Text [position, position + length) was deleted; returns the markers it moved.
    std::vector<Moved> Delete(std::int32_t position, std::int32_t length);

private:
    struct ValueOf {
        std::int32_t operator()(const Marker* marker) const { return marker->m_value; }
    };
    using Stack = CSortedStack<Marker*, ValueOf>;

    void MoveGap(std::int32_t position);
    // Puts a new marker at position: on the gap's side its gravity asks for when it stands at
    // the gap, else in its place on the side it stands.
    void Place(Marker* marker, std::int32_t position);
    // Puts marker on the given side of the gap, keeping the set of open spans.
    void SetSide(Marker* marker, bool back, std::int32_t value);
    // Takes a span's start marker out of the open set.
    void Close(Marker* start);
    Marker* Allocate();

    std::int32_t m_length;
    std::int32_t m_gap = 0;
    Stack m_front;  // ascending positions, top nearest the gap
    Stack m_back;   // descending positions (ascending distances), top nearest the gap
    // Owners whose span reaches across the gap: start before it, end after it.
    std::vector<Marker*> m_open;  // their start markers
    // Markers come and go with every range object: they are recycled instead of reallocated.
    std::vector<std::unique_ptr<Marker[]>> m_blocks;
    std::vector<Marker*> m_free;
};

}  // namespace quillora::wordmodel
