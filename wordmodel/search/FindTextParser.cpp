#include "wordmodel/search/FindTextParser.h"

#include "wordmodel/search/CaretCodes.h"
#include "wordmodel/search/CodePoints.h"
#include "wordmodel/search/FindPattern.h"

namespace quillora::wordmodel {

namespace {

constexpr unsigned kMaxRepeat = 65535;

PatternNode Atom(AtomKind kind) {
    PatternNode node;
    node.m_kind = kind;
    return node;
}

PatternNode CharacterAtom(char32_t c) {
    PatternNode node = Atom(AtomKind::Character);
    node.m_character = c;
    return node;
}

// A caret code of a find box as a pattern element, or false when it is not one.
bool CaretAtom(const CaretCode& code, PatternNode& node) {
    switch (code.m_kind) {
        case CaretKind::Character:
            node = CharacterAtom(code.m_character);
            return true;
        case CaretKind::AnyCharacter:
            node = Atom(AtomKind::AnyCharacter);
            return true;
        case CaretKind::AnyDigit:
            node = Atom(AtomKind::AnyDigit);
            return true;
        case CaretKind::AnyLetter:
            node = Atom(AtomKind::AnyLetter);
            return true;
        case CaretKind::WhiteSpace:
            node = Atom(AtomKind::WhiteSpace);
            node.m_max = kUnbounded;
            return true;
        case CaretKind::FoundText:
        case CaretKind::Invalid:
            return false;
    }
    return false;
}

class CWildcardParser {
public:
    explicit CWildcardParser(std::u16string_view text) : m_text(text) {}

    FindError Parse(PatternSyntax& syntax) {
        FindError error = ParseSequence(syntax.m_nodes, Nesting::TopLevel);
        if (error == FindError::None && m_index < m_text.size()) {
            error = FindError::UnbalancedParentheses;  // a ")" that closes nothing
        }
        syntax.m_groupCount = m_groups;
        return error;
    }

private:
    enum class Nesting { TopLevel, InGroup };

    FindError ParseSequence(std::vector<PatternNode>& nodes, Nesting nesting) {
        bool lastRepeatable = false;
        while (m_index < m_text.size()) {
            const char16_t c = m_text[m_index];
            if (c == u')') {
                return nesting == Nesting::InGroup ? FindError::None
                                                   : FindError::UnbalancedParentheses;
            }
            if (c == u'{' || c == u'@') {
                if (!lastRepeatable) {
                    return FindError::InvalidRepeat;
                }
                const FindError error = ParseRepeat(nodes.back());
                if (error != FindError::None) {
                    return error;
                }
                lastRepeatable = false;
                continue;
            }
            PatternNode node;
            const FindError error = ParseAtom(node);
            if (error != FindError::None) {
                return error;
            }
            lastRepeatable = node.m_kind == AtomKind::Character ||
                             node.m_kind == AtomKind::AnyCharacter ||
                             node.m_kind == AtomKind::Set || node.m_kind == AtomKind::Group;
            nodes.push_back(std::move(node));
        }
        return nesting == Nesting::InGroup ? FindError::UnbalancedParentheses : FindError::None;
    }

    FindError ParseAtom(PatternNode& node) {
        const char16_t c = m_text[m_index];
        switch (c) {
            case u'(':
                return ParseGroup(node);
            case u'[':
                return ParseSet(node);
            case u']':
                return FindError::UnbalancedBrackets;
            case u'}':
                return FindError::UnbalancedBraces;
            case u'?':
                node = Atom(AtomKind::AnyCharacter);
                break;
            case u'*':
                node = Atom(AtomKind::AnyString);
                break;
            case u'<':
                node = Atom(AtomKind::WordStart);
                break;
            case u'>':
                node = Atom(AtomKind::WordEnd);
                break;
            default: {
                char32_t literal = 0;
                const FindError error = ReadLiteral(literal);
                if (error == FindError::None) {
                    node = CharacterAtom(literal);
                }
                return error;
            }
        }
        ++m_index;
        return FindError::None;
    }

    FindError ParseGroup(PatternNode& node) {
        ++m_index;  // "("
        if (m_groups == FindMatch::kMaxGroups) {
            return FindError::TooManyGroups;
        }
        node = Atom(AtomKind::Group);
        node.m_group = ++m_groups;
        const FindError error = ParseSequence(node.m_children, Nesting::InGroup);
        if (error == FindError::None) {
            ++m_index;  // ")"
        }
        return error;
    }

    FindError ParseSet(PatternNode& node) {
        ++m_index;  // "["
        node = Atom(AtomKind::Set);
        CharSet& set = node.m_set;
        if (m_index < m_text.size() && m_text[m_index] == u'!') {
            set.m_negated = true;
            ++m_index;
        }
        while (m_index < m_text.size() && m_text[m_index] != u']') {
            char32_t first = 0;
            FindError error = ReadLiteral(first);
            if (error != FindError::None) {
                return error;
            }
            char32_t last = first;
            // A "-" between two members makes a range; at either end of the class it is itself.
            if (m_index + 1 < m_text.size() && m_text[m_index] == u'-' &&
                m_text[m_index + 1] != u']') {
                ++m_index;
                error = ReadLiteral(last);
                if (error != FindError::None) {
                    return error;
                }
                if (last < first) {
                    return FindError::InvalidRange;
                }
            }
            set.m_ranges.emplace_back(first, last);
        }
        if (m_index >= m_text.size() || set.m_ranges.empty()) {
            return FindError::UnbalancedBrackets;
        }
        ++m_index;  // "]"
        return FindError::None;
    }

    // "{n}", "{n,}", "{n,m}" or "@" after a repeatable element.
    FindError ParseRepeat(PatternNode& node) {
        if (m_text[m_index] == u'@') {
            ++m_index;
            node.m_min = 1;
            node.m_max = kUnbounded;
            return FindError::None;
        }
        ++m_index;  // "{"
        unsigned low = 0;
        if (!ReadCount(low)) {
            return FindError::InvalidRepeat;
        }
        unsigned high = low;
        if (m_index < m_text.size() && m_text[m_index] == u',') {
            ++m_index;
            high = kUnbounded;
            if (m_index < m_text.size() && m_text[m_index] != u'}' && !ReadCount(high)) {
                return FindError::InvalidRepeat;
            }
        }
        if (m_index >= m_text.size()) {
            return FindError::UnbalancedBraces;
        }
        if (m_text[m_index] != u'}' || high < low) {
            return FindError::InvalidRepeat;
        }
        ++m_index;  // "}"
        node.m_min = low;
        node.m_max = high;
        return FindError::None;
    }

    bool ReadCount(unsigned& count) {
        const std::size_t begin = m_index;
        count = 0;
        while (m_index < m_text.size() && m_text[m_index] >= u'0' && m_text[m_index] <= u'9') {
            count = count * 10 + static_cast<unsigned>(m_text[m_index] - u'0');
            if (count > kMaxRepeat) {
                return false;
            }
            ++m_index;
        }
        return m_index > begin;
    }

    // One character: itself, "\" and the character it escapes, or a "^" code for a character.
    FindError ReadLiteral(char32_t& literal) {
        const char16_t c = m_text[m_index];
        if (c == u'^') {
            const CaretCode code = ReadCaretCode(m_text, m_index, CaretBox::FindWildcards);
            if (code.m_kind != CaretKind::Character) {
                return FindError::InvalidSpecialCharacter;
            }
            literal = code.m_character;
            return FindError::None;
        }
        if (c == u'\\') {
            if (++m_index >= m_text.size()) {
                return FindError::TrailingEscape;
            }
        }
        std::size_t length = 0;
        literal = DecodeAt(m_text, m_index, m_text.size(), length);
        m_index += length;
        return FindError::None;
    }

    std::u16string_view m_text;
    std::size_t m_index = 0;
    std::size_t m_groups = 0;
};

}  // namespace

FindError ParsePlainText(std::u16string_view text, PatternSyntax& syntax) {
    std::size_t index = 0;
    while (index < text.size()) {
        PatternNode node;
        if (text[index] == u'^') {
            if (!CaretAtom(ReadCaretCode(text, index, CaretBox::FindPlain), node)) {
                return FindError::InvalidSpecialCharacter;
            }
        } else {
            std::size_t length = 0;
            node = CharacterAtom(DecodeAt(text, index, text.size(), length));
            index += length;
        }
        syntax.m_nodes.push_back(std::move(node));
    }
    return FindError::None;
}

FindError ParseWildcards(std::u16string_view text, PatternSyntax& syntax) {
    return CWildcardParser(text).Parse(syntax);
}

}  // namespace quillora::wordmodel
