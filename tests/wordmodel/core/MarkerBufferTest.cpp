#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillora::wordmodel
