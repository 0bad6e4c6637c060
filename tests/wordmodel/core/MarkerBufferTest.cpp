#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "wordmodel/core/MarkerBuffer.h"

namespace quillora::wordmodel {
namespace {

// Markers dropped from the top, from just under it and from deep down their stack: every marker
// still held keeps following the edits made afterwards, before and after the gap.
TEST(MarkerBufferTest, MarkersLeftAfterReleasesFollowLaterEdits) {
    constexpr int kMarkers = 60;
    CMarkerBuffer buffer(1000);
    std::vector<CMarkerBuffer::Marker*> markers;
    for (int i = 0; i < kMarkers; ++i) {
        markers.push_back(buffer.Create(10 * i + 5, Gravity::Before));
    }
    std::vector<bool> held(kMarkers, true);
    for (const int released : {kMarkers - 1, kMarkers - 3, kMarkers - 10, 2, 30}) {
        buffer.Release(markers[released]);
        held[released] = false;
    }
    buffer.Insert(300, 7);   // markers from 300 on move behind the new text
    buffer.Delete(100, 20);  // markers in [100, 120] close up to 100, those after move back
    buffer.Insert(0, 1);
    for (int i = 0; i < kMarkers; ++i) {
        if (!held[i]) {
            continue;
        }
        std::int32_t expected = 10 * i + 5;
        expected += expected >= 300 ? 7 : 0;
        expected = expected > 120 ? expected - 20 : (expected > 100 ? 100 : expected);
        EXPECT_EQ(buffer.Position(markers[i]), expected + 1) << i;
    }
}

// Edits, new markers and spans, and releases at random places, many of them far from the last
// edit and in runs of equal positions (so that markers are taken in and out deep inside their
// stack and across its chunks), checked against a plain list of positions after every step.
TEST(MarkerBufferTest, RandomEditsAndMarkersAnywhereMatchAPlainList) {
    struct Expected {
        CMarkerBuffer::Marker* m_marker;
        std::int32_t m_position;
        Gravity m_gravity;
        int m_span;  // index of the span it belongs to, or -1
    };
    std::mt19937 random(20261213);
    auto pick = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    std::int32_t length = 2000;
    CMarkerBuffer buffer(length);
    std::vector<Expected> markers;
    std::vector<int> spanOwners(1);  // owner tokens; their addresses identify the spans
    spanOwners.reserve(4000);
    for (int step = 0; step < 6000; ++step) {
        const int action = pick(0, 9);
        // Positions bunch on a few values, so that equal positions fill whole chunks.
        const std::int32_t position = pick(0, 3) == 0 ? pick(0, length) : pick(0, 20) * length / 20;
        if (action <= 2) {
            const Gravity gravity = pick(0, 1) == 0 ? Gravity::Before : Gravity::After;
            markers.push_back({buffer.Create(position, gravity), position, gravity, -1});
        } else if (action == 3) {
            const std::int32_t end = std::min(length, position + pick(0, 50));
            spanOwners.push_back(static_cast<int>(spanOwners.size()));
            const int span = spanOwners.back();
            const auto [first, last] =
                buffer.CreateSpan(position, end, Gravity::Before, &spanOwners.back());
            markers.push_back({first, position, Gravity::Before, span});
            markers.push_back({last, end, Gravity::Before, span});
        } else if (action <= 5 && !markers.empty()) {
            const auto victim = markers.begin() + pick(0, static_cast<int>(markers.size()) - 1);
            buffer.Release(victim->m_marker);
            markers.erase(victim);
        } else if (action <= 7) {
            const std::int32_t added = pick(1, 30);
            buffer.Insert(position, added);
            for (Expected& marker : markers) {
                if (marker.m_position > position ||
                    (marker.m_position == position && marker.m_gravity == Gravity::After)) {
                    marker.m_position += added;
                }
            }
            length += added;
        } else {
            const std::int32_t removed = std::min(length - position, pick(0, 40));
            buffer.Delete(position, removed);
            for (Expected& marker : markers) {
                if (marker.m_position > position + removed) {
                    marker.m_position -= removed;
                } else if (marker.m_position > position) {
                    marker.m_position = position;
                }
            }
            length -= removed;
        }
        for (const Expected& marker : markers) {
            ASSERT_EQ(buffer.Position(marker.m_marker), marker.m_position) << "step " << step;
        }
        if (step % 50 == 0) {
            // Every span that touches the window is among the owners found near it.
            const std::int32_t start = pick(0, length);
            const std::int32_t end = std::min(length, start + pick(0, 100));
            const std::vector<void*> near = buffer.OwnersNear(start, end);
            for (std::size_t i = 0; i + 1 < markers.size(); ++i) {
                const Expected& first = markers[i];
                const Expected& last = markers[i + 1];
                if (first.m_span < 0 || last.m_span != first.m_span || first.m_position > end ||
                    last.m_position < start) {
                    continue;
                }
                EXPECT_NE(std::find(near.begin(), near.end(),
                                    &spanOwners[static_cast<std::size_t>(first.m_span)]),
                          near.end())
                    << "step " << step << " span " << first.m_span;
            }
        }
    }
}

}  // namespace
}  // namespace quillora::wordmodel
