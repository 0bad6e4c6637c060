#include "wordmodel/search/VisitedStates.h"

namespace quillora::wordmodel {

namespace {

// 32 MiB of bits at most; beyond that only the states actually reached are stored.
constexpr std::size_t kMaxTableBits = std::size_t{1} << 28;

}  // namespace

void CVisitedStates::Reset(std::size_t programSize, std::size_t first, std::size_t last) {
    m_programSize = programSize;
    m_first = first;
    const std::size_t positions = last - first + 1;
    m_useBits = positions <= kMaxTableBits / programSize;
    if (m_useBits) {
        m_bits.assign((positions * programSize + 63) / 64, 0);
    } else {
        m_bits.clear();
        m_states.clear();
    }
}

bool CVisitedStates::Mark(std::uint32_t pc, std::size_t position) {
    const std::uint64_t index = static_cast<std::uint64_t>(position - m_first) * m_programSize + pc;
    if (!m_useBits) {
        return !m_states.insert(index).second;
    }
    std::uint64_t& word = m_bits[index / 64];
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    const bool marked = (word & bit) != 0;
    word |= bit;
    return marked;
}

}  // namespace quillora::wordmodel
