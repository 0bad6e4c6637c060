#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "wordmodel/search/FindPattern.h"
#include "wordmodel/search/PatternProgram.h"
#include "wordmodel/search/VisitedStates.h"

namespace quillora::wordmodel {

// Runs a pattern at one start position after another over the same text and limit. States
// found to fail are remembered once a search turns out costly, so that no pattern backtracks
// exponentially.
class CPatternRunner {
public:
    struct Frame {
        std::uint32_t m_pc;
        std::uint32_t m_slot;  // kBranch, kShrink, or the slot to restore to m_position
        std::size_t m_position;
        std::size_t m_low;  // kShrink: the fewest characters a Star may give back to
    };
    // Working memory of a runner; reused from search to search so that finding one short hit
    // in a long story does not allocate.
    struct Scratch {
        std::vector<Frame> m_stack;
        std::vector<std::size_t> m_slots;
        CVisitedStates m_visited;
    };

    // scratch must not be shared with another runner alive at the same time.
    CPatternRunner(const CompiledPattern& pattern, std::u16string_view text, std::size_t limit,
                   Scratch& scratch);

    // A non-empty hit that starts at start and ends at or before the limit.
    bool MatchAt(std::size_t start, FindMatch& match);

private:
    // Resume at m_pc, m_position.
    static constexpr std::uint32_t kBranch = 0xFFFFFFFF;
    // A Star gives back its last character: resume at m_pc one character before m_position.
    static constexpr std::uint32_t kShrink = 0xFFFFFFFE;

    bool Step(std::uint32_t& pc, std::size_t& position);
    void RunStar(std::uint32_t& pc, std::size_t& position);
    // Takes the next thread off the stack; false when none is left.
    bool Resume(std::uint32_t& pc, std::size_t& position);
    bool Seen(std::uint32_t pc, std::size_t position);
    // Word boundaries look past the search limit: the whole story is context.
    bool WordBefore(std::size_t position) const;
    bool WordAfter(std::size_t position) const;

    const CompiledPattern& m_pattern;
    std::u16string_view m_text;
    std::size_t m_limit;
    std::vector<Frame>& m_stack;
    std::vector<std::size_t>& m_slots;
    CVisitedStates& m_visited;
    std::size_t m_steps = 0;
    std::size_t m_firstStart = TextSpan::npos;  // where the first MatchAt began
};

}  // namespace quillora::wordmodel
