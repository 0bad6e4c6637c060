#include "wordmodel/search/PatternProgram.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace quillora::wordmodel {

namespace {

// Larger programs come from huge repeat counts; they would only make every search crawl.
constexpr std::size_t kMaxProgram = 1 << 16;
// Plain backtracking is fastest for ordinary patterns; past this many steps in one search the
// matcher starts remembering explored states, which bounds the work by program x text.
constexpr std::size_t kStepsBeforeMemo = 1 << 15;

bool IsNullable(const PatternNode& node) {
    if (node.m_min == 0) {
        return true;
    }
    switch (node.m_kind) {
        case AtomKind::AnyString:
        case AtomKind::WordStart:
        case AtomKind::WordEnd:
        case AtomKind::NoWordBefore:
        case AtomKind::NoWordAfter:
            return true;
        case AtomKind::Group:
            for (const PatternNode& child : node.m_children) {
                if (!IsNullable(child)) {
                    return false;
                }
            }
            return true;
        default:
            return false;
    }
}

// Elements that are one consuming step of the program.
bool IsSingleStep(const PatternNode& node) {
    switch (node.m_kind) {
        case AtomKind::Character:
        case AtomKind::AnyCharacter:
        case AtomKind::Set:
        case AtomKind::AnyDigit:
        case AtomKind::AnyLetter:
        case AtomKind::WhiteSpace:
            return true;
        default:
            return false;
    }
}

bool IsConsuming(Op op) {
    switch (op) {
        case Op::Character:
        case Op::AnyCharacter:
        case Op::Set:
        case Op::AnyDigit:
        case Op::AnyLetter:
        case Op::WhiteSpace:
            return true;
        default:
            return false;
    }
}

bool IsZeroWidth(Op op) {
    switch (op) {
        case Op::WordStart:
        case Op::WordEnd:
        case Op::NoWordBefore:
        case Op::NoWordAfter:
        case Op::Save:
            return true;
        default:
            return false;
    }
}

class CProgramBuilder {
public:
    explicit CProgramBuilder(CompiledPattern& pattern) : m_pattern(pattern) {}

    FindError Build(const PatternSyntax& syntax) {
        m_pattern.m_groupCount = syntax.m_groupCount;
        m_nextSlot = 2 * syntax.m_groupCount;
        for (const PatternNode& node : syntax.m_nodes) {
            EmitNode(node);
        }
        Emit({Op::Match});
        m_pattern.m_slotCount = m_nextSlot;
        if (m_tooLarge) {
            return FindError::PatternTooComplex;
        }
        FindFirstTest();
        return FindError::None;
    }

private:
    std::uint32_t Here() const { return static_cast<std::uint32_t>(m_pattern.m_program.size()); }

    std::uint32_t Emit(Instruction instruction) {
        if (m_pattern.m_program.size() >= kMaxProgram) {
            m_tooLarge = true;
            return Here();
        }
        m_pattern.m_program.push_back(instruction);
        return Here() - 1;
    }

    void Patch(std::uint32_t at, std::uint32_t target) {
        if (at < m_pattern.m_program.size()) {
            m_pattern.m_program[at].m_y = target;
        }
    }

    void EmitNode(const PatternNode& node) {
        if (node.m_kind == AtomKind::AnyString) {
            // Shortest first: leave the loop before taking another character.
            const std::uint32_t loop = Emit({Op::Split});
            if (m_tooLarge) {
                return;
            }
            Emit({Op::AnyCharacter});
            Emit({Op::Jump, loop});
            m_pattern.m_program[loop].m_x = Here();
            m_pattern.m_program[loop].m_y = loop + 1;
            return;
        }
        for (unsigned i = 0; i < node.m_min && !m_tooLarge; ++i) {
            EmitAtom(node);
        }
        if (node.m_max == kUnbounded) {
            EmitGreedyLoop(node);
            return;
        }
        // Each optional copy may be skipped, which jumps past all remaining copies.
        std::vector<std::uint32_t> exits;
        for (unsigned i = node.m_min; i < node.m_max && !m_tooLarge; ++i) {
            const std::uint32_t split = Emit({Op::Split});
            if (m_tooLarge) {
                return;
            }
            m_pattern.m_program[split].m_x = split + 1;
            exits.push_back(split);
            EmitAtom(node);
        }
        for (const std::uint32_t split : exits) {
            Patch(split, Here());
        }
    }

    void EmitGreedyLoop(const PatternNode& node) {
        if (IsSingleStep(node)) {
            Emit({Op::Star});
            EmitAtom(node);
            return;
        }
        const bool guard = IsNullable(node);
        const std::uint32_t slot = guard ? static_cast<std::uint32_t>(m_nextSlot++) : 0;
        const std::uint32_t loop = Emit({Op::Split});
        if (m_tooLarge) {
            return;
        }
        m_pattern.m_program[loop].m_x = loop + 1;
        if (guard) {
            Emit({Op::Save, slot});
        }
        EmitAtom(node);
        if (guard) {
            Emit({Op::Progress, slot});
        }
        Emit({Op::Jump, loop});
        Patch(loop, Here());
    }

    void EmitAtom(const PatternNode& node) {
        switch (node.m_kind) {
            case AtomKind::Character:
                Emit({Op::Character, 0, 0, m_pattern.m_folder.Fold(node.m_character)});
                break;
            case AtomKind::AnyCharacter:
                Emit({Op::AnyCharacter});
                break;
            case AtomKind::Set:
                Emit({Op::Set, static_cast<std::uint32_t>(m_pattern.m_sets.size())});
                m_pattern.m_sets.push_back(node.m_set);
                m_pattern.m_sets.back().Seal();
                break;
            case AtomKind::AnyDigit:
                Emit({Op::AnyDigit});
                break;
            case AtomKind::AnyLetter:
                Emit({Op::AnyLetter});
                break;
            case AtomKind::WhiteSpace:
                Emit({Op::WhiteSpace});
                break;
            case AtomKind::WordStart:
                Emit({Op::WordStart});
                break;
            case AtomKind::WordEnd:
                Emit({Op::WordEnd});
                break;
            case AtomKind::NoWordBefore:
                Emit({Op::NoWordBefore});
                break;
            case AtomKind::NoWordAfter:
                Emit({Op::NoWordAfter});
                break;
            case AtomKind::AnyString:
                EmitNode(node);
                break;
            case AtomKind::Group: {
                const auto first = static_cast<std::uint32_t>(2 * (node.m_group - 1));
                Emit({Op::Save, first});
                for (const PatternNode& child : node.m_children) {
                    EmitNode(child);
                }
                Emit({Op::Save, first + 1});
                break;
            }
        }
    }

    // Lets a search skip start positions quickly: when every path begins with the same
    // consuming step, a hit's first character must pass it.
    void FindFirstTest() {
        std::size_t pc = 0;
        const auto& program = m_pattern.m_program;
        while (pc < program.size() && IsZeroWidth(program[pc].m_op)) {
            ++pc;
        }
        if (pc < program.size() && IsConsuming(program[pc].m_op)) {
            m_pattern.m_firstTest = pc;
            m_pattern.m_hasFirstTest = true;
            for (char32_t c = 0; c < 128; ++c) {
                if (Accepts(m_pattern, program[pc], m_pattern.m_folder.Fold(c))) {
                    m_pattern.m_firstAscii[c >> 6] |= std::uint64_t{1} << (c & 63);
                }
            }
        }
    }

    CompiledPattern& m_pattern;
    std::size_t m_nextSlot = 0;
    bool m_tooLarge = false;
};

}  // namespace

bool CompiledPattern::MayStartWith(std::u16string_view text, std::size_t index,
                                   std::size_t limit) const {
    if (!m_hasFirstTest) {
        return true;
    }
    const char16_t unit = text[index];
    if (unit < 128) {
        return (m_firstAscii[unit >> 6] >> (unit & 63)) & 1;
    }
    std::size_t length = 0;
    return Accepts(*this, m_program[m_firstTest],
                   m_folder.Fold(DecodeAt(text, index, limit, length)));
}

FindError BuildProgram(const PatternSyntax& syntax, CompiledPattern& pattern) {
    return CProgramBuilder(pattern).Build(syntax);
}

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
    m_visited.clear();
}

bool Accepts(const CompiledPattern& pattern, const Instruction& instruction, char32_t folded) {
    switch (instruction.m_op) {
        case Op::Character:
            return folded == instruction.m_character;
        case Op::AnyCharacter:
            return true;
        case Op::Set:
            return pattern.m_sets[instruction.m_x].Contains(folded);
        case Op::AnyDigit:
            return folded >= U'0' && folded <= U'9';
        case Op::AnyLetter:
            return u_isalpha(static_cast<UChar32>(folded)) != 0;
        case Op::WhiteSpace:
            return folded == U' ' || folded == U'\t' || folded == 0x00A0;
        default:
            return false;
    }
}

bool CPatternRunner::Seen(std::uint32_t pc, std::size_t position) {
    if (++m_steps < kStepsBeforeMemo) {
        return false;
    }
    const std::uint64_t key =
        static_cast<std::uint64_t>(position) * m_pattern.m_program.size() + pc;
    return !m_visited.insert(key).second;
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
            ++pc;
            return m_slots[instruction.m_x] != position;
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
