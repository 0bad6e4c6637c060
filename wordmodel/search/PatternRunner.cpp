#include "wordmodel/search/PatternRunner.h"

#include <unicode/utf16.h>

#include <algorithm>

namespace quillora::wordmodel {

namespace {

// Plain backtracking is fastest for ordinary patterns; past this many steps in one search the
// matcher starts remembering explored states, which bounds the work by program x text. A hit is
// still found at the first place where one starts; only where a repeated group can match
// nothing may it end elsewhere than plain backtracking would have ended it.
constexpr std::size_t kStepsBeforeMemo = 1 << 15;

}  // namespace

CPatternRunner::CPatternRunner(const CompiledPattern& pattern, std::u16string_view text,
                               std::size_t limit, Scratch& scratch)
    : m_pattern(pattern),
      m_text(text),
      m_limit(limit),
      m_stack(scratch.m_stack),
      m_slots(scratch.m_slots),
      m_visited(scratch.m_visited) {
    m_stack.clear();
    m_slots.assign(pattern.m_slotCount, TextSpan::npos);
}

bool CPatternRunner::Seen(std::uint32_t pc, std::size_t position) {
    if (++m_steps < kStepsBeforeMemo) {
        return false;
    }
    if (m_steps == kStepsBeforeMemo) {
        // Threads never go back before the start they began at, and starts only grow.
        m_visited.Reset(m_pattern.m_program.size(), m_firstStart, m_limit);
    }
    return m_visited.Mark(pc, position);
}

bool CPatternRunner::WordBefore(std::size_t position) const {
    return IsWordCharacter(DecodeBefore(m_text, position));
}

bool CPatternRunner::WordAfter(std::size_t position) const {
    if (position >= m_text.size()) {
        return false;
    }
    std::size_t length = 0;
    return IsWordCharacter(DecodeAt(m_text, position, m_text.size(), length));
}

// Advances one thread by one instruction; false when the thread dies.
bool CPatternRunner::Step(std::uint32_t& pc, std::size_t& position) {
    const Instruction& instruction = m_pattern.m_program[pc];
    switch (instruction.m_op) {
        case Op::Split:
            m_stack.push_back({instruction.m_y, kBranch, position, 0});
            pc = instruction.m_x;
            return true;
        case Op::Jump:
            pc = instruction.m_x;
            return true;
        case Op::Star:
            RunStar(pc, position);
            return true;
        case Op::Save:
            m_stack.push_back({0, instruction.m_x, m_slots[instruction.m_x], 0});
            m_slots[instruction.m_x] = position;
            ++pc;
            return true;
        case Op::Progress:
            pc = m_slots[instruction.m_x] == position ? instruction.m_y : pc + 1;
            return true;
        case Op::WordStart:
            ++pc;
            return !WordBefore(position) && WordAfter(position);
        case Op::WordEnd:
            ++pc;
            return WordBefore(position) && !WordAfter(position);
        case Op::NoWordBefore:
            ++pc;
            return !WordBefore(position);
        case Op::NoWordAfter:
            ++pc;
            return !WordAfter(position);
        case Op::Match:
            return false;  // handled by the caller
        default: {
            if (position >= m_limit) {
                return false;
            }
            std::size_t length = 0;
            const char32_t c = DecodeAt(m_text, position, m_limit, length);
            if (!Accepts(m_pattern, instruction, m_pattern.m_folder.Fold(c))) {
                return false;
            }
            position += length;
            ++pc;
            return true;
        }
    }
}

// A greedy repeat of one step runs as a tight loop; instead of one backtracking frame per
// character it leaves a single frame that gives the characters back one by one.
void CPatternRunner::RunStar(std::uint32_t& pc, std::size_t& position) {
    const Instruction& step = m_pattern.m_program[pc + 1];
    std::size_t end = position;
    while (end < m_limit) {
        std::size_t length = 0;
        const char32_t c = DecodeAt(m_text, end, m_limit, length);
        if (!Accepts(m_pattern, step, m_pattern.m_folder.Fold(c))) {
            break;
        }
        end += length;
    }
    if (end > position) {
        m_stack.push_back({pc + 2, kShrink, end, position});
    }
    pc += 2;
    position = end;
}

bool CPatternRunner::Resume(std::uint32_t& pc, std::size_t& position) {
    while (!m_stack.empty()) {
        const Frame frame = m_stack.back();
        m_stack.pop_back();
        if (frame.m_slot == kBranch) {
            pc = frame.m_pc;
            position = frame.m_position;
            return true;
        }
        if (frame.m_slot == kShrink) {
            std::size_t back = frame.m_position - 1;
            if (back > frame.m_low && U16_IS_TRAIL(m_text[back]) && U16_IS_LEAD(m_text[back - 1])) {
                --back;
            }
            if (back > frame.m_low) {
                m_stack.push_back({frame.m_pc, kShrink, back, frame.m_low});
            }
            pc = frame.m_pc;
            position = back;
            return true;
        }
        m_slots[frame.m_slot] = frame.m_position;
    }
    return false;
}

bool CPatternRunner::MatchAt(std::size_t start, FindMatch& match) {
    m_firstStart = std::min(m_firstStart, start);
    m_stack.clear();
    std::fill(m_slots.begin(), m_slots.end(), TextSpan::npos);
    m_stack.push_back({0, kBranch, start, 0});
    std::uint32_t pc = 0;
    std::size_t position = 0;
    while (Resume(pc, position)) {
        while (!Seen(pc, position)) {
            if (m_pattern.m_program[pc].m_op == Op::Match) {
                if (position == start) {
                    break;  // Word never reports an empty hit
                }
                match.m_span = {start, position};
                for (std::size_t g = 0; g < m_pattern.m_groupCount; ++g) {
                    const std::size_t first = m_slots[2 * g];
                    const std::size_t last = m_slots[2 * g + 1];
                    match.m_groups[g] = first != TextSpan::npos && last != TextSpan::npos
                                            ? TextSpan{first, last}
                                            : TextSpan{};
                }
                return true;
            }
            if (!Step(pc, position)) {
                break;
            }
        }
    }
    return false;
}

}  // namespace quillora::wordmodel
