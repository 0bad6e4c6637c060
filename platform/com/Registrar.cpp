#include "platform/com/Registrar.h"

#include <algorithm>
#include <optional>

#include "platform/com/NameCompare.h"
#include "platform/text/Convert.h"
#include "platform/win/Resources.h"

namespace quillora::com {

namespace {

// Registrar syntax errors are reported as ATL's registrar reports them.
constexpr HRESULT kSyntaxError = DISP_E_EXCEPTION;

enum class KeyFlag { None, NoRemove, ForceRemove, Delete };

struct Entry {
    bool isValue = false;  // a `val` line
    KeyFlag flag = KeyFlag::None;
    std::u16string name;
    std::optional<RegistryValue> value;
    std::vector<Entry> children;
};

struct RootBlock {
    RegistryRoot root;
    std::vector<Entry> entries;
};

struct Token {
    std::u16string text;
    bool quoted = false;
};

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v';
}

// Tokens are runs of non-space characters or '...' strings (where '' stands for one quote);
// a brace or '=' is a token of its own only when spaces surround it, since key names such as
// {69FEA891-...} contain braces.
std::optional<std::vector<Token>> Tokenize(std::u16string_view script) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < script.size()) {
        if (IsSpace(script[i])) {
            ++i;
            continue;
        }
        Token token;
        if (script[i] == u'\'') {
            token.quoted = true;
            ++i;
            for (;;) {
                if (i >= script.size()) {
                    return std::nullopt;
                }
                if (script[i] == u'\'') {
                    if (i + 1 < script.size() && script[i + 1] == u'\'') {
                        token.text.push_back(u'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text.push_back(script[i++]);
            }
        } else {
            while (i < script.size() && !IsSpace(script[i])) {
                token.text.push_back(script[i++]);
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

class CParser {
public:
    explicit CParser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    std::optional<std::vector<RootBlock>> Parse() {
        std::vector<RootBlock> blocks;
        while (m_position < m_tokens.size()) {
            const Token& name = m_tokens[m_position++];
            RootBlock block;
            if (name.quoted) {
                return std::nullopt;
            }
            if (NamesEqual(name.text, u"HKCR") || NamesEqual(name.text, u"HKEY_CLASSES_ROOT")) {
                block.root = RegistryRoot::ClassesRoot;
            } else if (NamesEqual(name.text, u"HKCU") ||
                       NamesEqual(name.text, u"HKEY_CURRENT_USER")) {
                block.root = RegistryRoot::CurrentUser;
            } else {
                return std::nullopt;
            }
            if (!Expect(u"{")) {
                return std::nullopt;
            }
            auto entries = ParseEntries(1);
            if (!entries) {
                return std::nullopt;
            }
            block.entries = std::move(*entries);
            blocks.push_back(std::move(block));
        }
        return blocks;
    }

private:
    bool AtSymbol(std::u16string_view symbol) const {
        return m_position < m_tokens.size() && !m_tokens[m_position].quoted &&
               m_tokens[m_position].text == symbol;
    }
    bool AtKeyword(std::u16string_view keyword) const {
        return m_position < m_tokens.size() && !m_tokens[m_position].quoted &&
               NamesEqual(m_tokens[m_position].text, keyword);
    }
    bool Expect(std::u16string_view symbol) {
        if (!AtSymbol(symbol)) {
            return false;
        }
        ++m_position;
        return true;
    }
    const Token* Next() { return m_position < m_tokens.size() ? &m_tokens[m_position++] : nullptr; }

    // Entries up to and including the closing brace of their block, whose keys are `depth`
    // levels below the hive.
    std::optional<std::vector<Entry>> ParseEntries(std::size_t depth) {
        std::vector<Entry> entries;
        for (;;) {
            if (m_position >= m_tokens.size()) {
                return std::nullopt;
            }
            if (Expect(u"}")) {
                return entries;
            }
            auto entry = ParseEntry(depth);
            if (!entry) {
                return std::nullopt;
            }
            entries.push_back(std::move(*entry));
        }
    }

    std::optional<Entry> ParseEntry(std::size_t depth) {
        Entry entry;
        if (AtKeyword(u"val")) {
            entry.isValue = true;
            ++m_position;
        } else if (AtKeyword(u"NoRemove")) {
            entry.flag = KeyFlag::NoRemove;
            ++m_position;
        } else if (AtKeyword(u"ForceRemove")) {
            entry.flag = KeyFlag::ForceRemove;
            ++m_position;
        } else if (AtKeyword(u"Delete")) {
            entry.flag = KeyFlag::Delete;
            ++m_position;
        }
        const Token* name = Next();
        if (name == nullptr ||
            (!name->quoted && (name->text == u"{" || name->text == u"}" || name->text == u"="))) {
            return std::nullopt;
        }
        entry.name = name->text;
        if (Expect(u"=")) {
            entry.value = ParseValue();
            if (!entry.value) {
                return std::nullopt;
            }
        } else if (entry.isValue) {
            return std::nullopt;
        }
        // A script nesting keys deeper than the registry holds them is refused.
        if (!entry.isValue && depth > kMaxKeyDepth) {
            return std::nullopt;
        }
        if (!entry.isValue && Expect(u"{")) {
            auto children = ParseEntries(depth + 1);
            if (!children) {
                return std::nullopt;
            }
            entry.children = std::move(*children);
        }
        return entry;
    }

    std::optional<RegistryValue> ParseValue() {
        const Token* type = Next();
        const Token* data = Next();
        if (type == nullptr || data == nullptr || type->quoted) {
            return std::nullopt;
        }
        if (NamesEqual(type->text, u"s")) {
            return RegistryValue(data->text);
        }
        if (NamesEqual(type->text, u"d")) {
            return ParseDword(data->text);
        }
        return std::nullopt;  // b, m and e values are not used by our servers
    }

    static std::optional<RegistryValue> ParseDword(std::u16string_view text) {
        unsigned base = 10;
        if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
            base = 16;
            text.remove_prefix(2);
        }
        if (text.empty()) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (const char16_t c : text) {
            int digit = -1;
            if (c >= u'0' && c <= u'9') {
                digit = c - u'0';
            } else if (base == 16 && c >= u'a' && c <= u'f') {
                digit = c - u'a' + 10;
            } else if (base == 16 && c >= u'A' && c <= u'F') {
                digit = c - u'A' + 10;
            }
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * base + static_cast<unsigned>(digit);
            if (value > 0xFFFFFFFFu) {
                return std::nullopt;
            }
        }
        return RegistryValue(static_cast<DWORD>(value));
    }

    std::vector<Token> m_tokens;
    std::size_t m_position = 0;
};

// The path of the key an entry names, grown in place while the entries are walked so that a
// deep script costs one path, not a copy of it per level.
class CKeyPath {
public:
    // Appends a key name for as long as it lives.
    class CEntered {
    public:
        CEntered(std::u16string& path, std::u16string_view name)
            : m_path(path), m_parentSize(path.size()) {
            if (!m_path.empty()) {
                m_path.push_back(u'\\');
            }
            m_path += name;
        }
        ~CEntered() { m_path.resize(m_parentSize); }
        CEntered(const CEntered&) = delete;
        CEntered& operator=(const CEntered&) = delete;

    private:
        std::u16string& m_path;
        std::size_t m_parentSize;
    };

    CEntered Enter(std::u16string_view name) { return CEntered(m_path, name); }
    // Valid until the path next changes.
    std::u16string_view Get() const { return m_path; }

private:
    std::u16string m_path;
};

void Register(const std::vector<Entry>& entries, RegistryRoot root, CKeyPath& parent,
              CRegistryTree& tree) {
    for (const Entry& entry : entries) {
        if (entry.isValue) {
            tree.SetValue(root, parent.Get(), entry.name, *entry.value);
            continue;
        }
        const auto entered = parent.Enter(entry.name);
        if (entry.flag == KeyFlag::Delete) {
            tree.DeleteTree(root, parent.Get());
            continue;
        }
        if (entry.flag == KeyFlag::ForceRemove) {
            tree.DeleteTree(root, parent.Get());
        }
        tree.CreateKey(root, parent.Get());
        if (entry.value) {
            tree.SetValue(root, parent.Get(), u"", *entry.value);
        }
        Register(entry.children, root, parent, tree);
    }
}

void Unregister(const std::vector<Entry>& entries, RegistryRoot root, CKeyPath& parent,
                CRegistryTree& tree) {
    for (const Entry& entry : entries) {
        if (entry.isValue) {
            tree.DeleteValue(root, parent.Get(), entry.name);
            continue;
        }
        const auto entered = parent.Enter(entry.name);
        switch (entry.flag) {
            case KeyFlag::Delete:
                break;
            case KeyFlag::ForceRemove:
                tree.DeleteTree(root, parent.Get());
                break;
            case KeyFlag::NoRemove:
                Unregister(entry.children, root, parent, tree);
                break;
            case KeyFlag::None:
                // A key that other software filled with keys of its own stays.
                Unregister(entry.children, root, parent, tree);
                tree.DeleteKey(root, parent.Get());
                break;
        }
    }
}

}  // namespace

void CRegistrar::AddReplacement(std::u16string_view key, std::u16string_view value) {
    for (auto& [existing, text] : m_replacements) {
        if (NamesEqual(existing, key)) {
            text = std::u16string(value);
            return;
        }
    }
    m_replacements.emplace_back(std::u16string(key), std::u16string(value));
}

std::optional<std::u16string> CRegistrar::Expand(std::u16string_view text) const {
    std::u16string expanded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            expanded.push_back(text[i]);
            continue;
        }
        const std::size_t end = text.find(u'%', i + 1);
        if (end == std::u16string_view::npos) {
            return std::nullopt;
        }
        const std::u16string_view key = text.substr(i + 1, end - i - 1);
        if (key.empty()) {
            expanded.push_back(u'%');
        } else {
            const auto it =
                std::find_if(m_replacements.begin(), m_replacements.end(),
                             [&](const auto& entry) { return NamesEqual(entry.first, key); });
            if (it == m_replacements.end()) {
                return std::nullopt;
            }
            expanded += it->second;
        }
        i = end;
    }
    return expanded;
}

HRESULT CRegistrar::Run(std::u16string_view script, RegistrarMode mode, CRegistryTree& tree) const {
    // Script files saved by editors may start with a byte-order mark.
    if (!script.empty() && script.front() == u'\uFEFF') {
        script.remove_prefix(1);
    }
    // Replacements are made inside each token, after the script is cut into tokens, so that a
    // replacement text (a module path holding a quote or a brace) is always taken literally and
    // can never change the script's structure.
    auto tokens = Tokenize(script);
    if (!tokens) {
        return kSyntaxError;
    }
    for (Token& token : *tokens) {
        auto expanded = Expand(token.text);
        if (!expanded) {
            return kSyntaxError;
        }
        token.text = std::move(*expanded);
    }
    const auto blocks = CParser(std::move(*tokens)).Parse();
    if (!blocks) {
        return kSyntaxError;
    }
    for (const RootBlock& block : *blocks) {
        CKeyPath path;
        if (mode == RegistrarMode::Register) {
            Register(block.entries, block.root, path, tree);
        } else {
            Unregister(block.entries, block.root, path, tree);
        }
    }
    return S_OK;
}

HRESULT CRegistrar::Run(std::u16string_view script, RegistrarMode mode,
                        const CRegistryStore& store) const {
    return store.Edit([&](CRegistryTree& tree) { return Run(script, mode, tree); });
}

HRESULT CRegistrar::RunResource(const win::CResourceModule& resources, int id, RegistrarMode mode,
                                const CRegistryStore& store) const {
    const auto bytes = resources.Find("REGISTRY", id);
    if (!bytes) {
        return TYPE_E_ELEMENTNOTFOUND;
    }
    return Run(text::MultiByteToWide(*bytes, text::kCpAcp), mode, store);
}

}  // namespace quillora::com
