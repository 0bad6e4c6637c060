#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace quillora::wordmodel {

// The (instruction, position) states a search has explored. A bit table over the positions the
// search can reach keeps memory small for ordinary programs; a program so large that the table
// would be huge falls back to a set of the states actually seen.
class CVisitedStates {
public:
    // Forgets every state; positions from first to last (inclusive) can be marked.
    void Reset(std::size_t programSize, std::size_t first, std::size_t last);
    // Marks a state; true when it was marked before.
    bool Mark(std::uint32_t pc, std::size_t position);

private:
    std::vector<std::uint64_t> m_bits;
    std::unordered_set<std::uint64_t> m_states;
    std::size_t m_programSize = 0;
    std::size_t m_first = 0;
    bool m_useBits = false;
};

}  // namespace quillora::wordmodel
