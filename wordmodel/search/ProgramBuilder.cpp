#include "wordmodel/search/ProgramBuilder.h"

namespace quillora::wordmodel {

namespace {

// Larger programs come from huge repeat counts; they would only make every search crawl.
constexpr std::size_t kMaxProgram = 1 << 16;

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
        const std::uint32_t progress = guard ? Emit({Op::Progress, slot}) : Here();
        Emit({Op::Jump, loop});
        Patch(loop, Here());
        if (guard) {
            Patch(progress, Here());
        }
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

FindError BuildProgram(const PatternSyntax& syntax, CompiledPattern& pattern) {
    return CProgramBuilder(pattern).Build(syntax);
}

}  // namespace quillora::wordmodel
