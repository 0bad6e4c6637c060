#include "platform/com/Registry.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/com/NameCompare.h"
#include "platform/json/Json.h"
#include "platform/text/Convert.h"
#include "platform/win/FileReplace.h"
#include "platform/win/Folders.h"

namespace quillora::com {

struct CRegistryTree::Key {
    std::u16string name;
    std::vector<std::pair<std::u16string, RegistryValue>> values;
    std::vector<std::unique_ptr<Key>> subkeys;

    Key* Find(std::u16string_view child) const {
        for (const auto& subkey : subkeys) {
            if (NamesEqual(subkey->name, child)) {
                return subkey.get();
            }
        }
        return nullptr;
    }
    std::unique_ptr<Key> Clone() const {
        auto copy = std::make_unique<Key>();
        copy->name = name;
        copy->values = values;
        for (const auto& subkey : subkeys) {
            copy->subkeys.push_back(subkey->Clone());
        }
        return copy;
    }
};

namespace {

using Key = CRegistryTree::Key;
using Encoding = rapidjson::UTF16<char16_t>;
using Document = rapidjson::GenericDocument<Encoding>;
using Value = rapidjson::GenericValue<Encoding>;

constexpr const char16_t* kRootNames[2] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER"};

std::vector<std::u16string_view> SplitPath(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    while (!path.empty()) {
        const std::size_t separator = path.find(u'\\');
        const std::u16string_view part = path.substr(0, separator);
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (separator == std::u16string_view::npos) {
            break;
        }
        path.remove_prefix(separator + 1);
    }
    return parts;
}

auto FindValue(Key& key, std::u16string_view name) {
    return std::find_if(key.values.begin(), key.values.end(),
                        [&](const auto& value) { return NamesEqual(value.first, name); });
}

// A key at depth n below its hive holds its values at JSON depth 2n + 3 and their entries one
// deeper; the root object and the hive's own object come first.
constexpr unsigned kMaxJsonDepth = 2 * kMaxKeyDepth + 4;

std::optional<Value> KeyToJson(const Key& key, std::size_t depth,
                               Document::AllocatorType& allocator) {
    if (depth > kMaxKeyDepth) {
        return std::nullopt;
    }
    Value values(rapidjson::kArrayType);
    for (const auto& [name, data] : key.values) {
        Value entry(rapidjson::kObjectType);
        entry.AddMember(
            u"name", Value(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator),
            allocator);
        if (const auto* text = std::get_if<std::u16string>(&data)) {
            entry.AddMember(u"type", u"REG_SZ", allocator);
            entry.AddMember(
                u"data",
                Value(text->data(), static_cast<rapidjson::SizeType>(text->size()), allocator),
                allocator);
        } else {
            entry.AddMember(u"type", u"REG_DWORD", allocator);
            entry.AddMember(u"data", Value(std::get<DWORD>(data)), allocator);
        }
        values.PushBack(entry, allocator);
    }
    Value subkeys(rapidjson::kObjectType);
    for (const auto& subkey : key.subkeys) {
        auto child = KeyToJson(*subkey, depth + 1, allocator);
        if (!child) {
            return std::nullopt;
        }
        subkeys.AddMember(Value(subkey->name.data(),
                                static_cast<rapidjson::SizeType>(subkey->name.size()), allocator),
                          *child, allocator);
    }
    Value result(rapidjson::kObjectType);
    result.AddMember(u"values", values, allocator);
    result.AddMember(u"keys", subkeys, allocator);
    return result;
}

std::u16string StringOf(const Value& value) {
    return std::u16string(value.GetString(), value.GetStringLength());
}

bool KeyFromJson(const Value& source, Key* key) {
    if (!source.IsObject()) {
        return false;
    }
    if (const auto values = source.FindMember(u"values"); values != source.MemberEnd()) {
        if (!values->value.IsArray()) {
            return false;
        }
        for (const Value& entry : values->value.GetArray()) {
            if (!entry.IsObject() || !entry.HasMember(u"name") || !entry[u"name"].IsString() ||
                !entry.HasMember(u"type") || !entry.HasMember(u"data")) {
                return false;
            }
            const Value& type = entry[u"type"];
            const Value& data = entry[u"data"];
            if (type == u"REG_SZ" && data.IsString()) {
                key->values.emplace_back(StringOf(entry[u"name"]), StringOf(data));
            } else if (type == u"REG_DWORD" && data.IsUint()) {
                key->values.emplace_back(StringOf(entry[u"name"]), DWORD{data.GetUint()});
            } else {
                return false;
            }
        }
    }
    if (const auto subkeys = source.FindMember(u"keys"); subkeys != source.MemberEnd()) {
        if (!subkeys->value.IsObject()) {
            return false;
        }
        for (const auto& member : subkeys->value.GetObject()) {
            auto subkey = std::make_unique<Key>();
            subkey->name = StringOf(member.name);
            if (!KeyFromJson(member.value, subkey.get())) {
                return false;
            }
            key->subkeys.push_back(std::move(subkey));
        }
    }
    return true;
}

}  // namespace

CRegistryTree::CRegistryTree() {
    for (auto& root : m_roots) {
        root = std::make_unique<Key>();
    }
}

CRegistryTree::~CRegistryTree() = default;

CRegistryTree::CRegistryTree(const CRegistryTree& other) {
    for (int i = 0; i < 2; ++i) {
        m_roots[i] = other.m_roots[i]->Clone();
    }
}

CRegistryTree& CRegistryTree::operator=(const CRegistryTree& other) {
    if (this != &other) {
        for (int i = 0; i < 2; ++i) {
            m_roots[i] = other.m_roots[i]->Clone();
        }
    }
    return *this;
}

namespace {

Key* Walk(Key* key, std::u16string_view path) {
    for (const std::u16string_view part : SplitPath(path)) {
        key = key->Find(part);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

}  // namespace

bool CRegistryTree::KeyExists(RegistryRoot root, std::u16string_view path) const {
    return Walk(m_roots[static_cast<int>(root)].get(), path) != nullptr;
}

void CRegistryTree::CreateKey(RegistryRoot root, std::u16string_view path) {
    Key* key = m_roots[static_cast<int>(root)].get();
    for (const std::u16string_view part : SplitPath(path)) {
        Key* child = key->Find(part);
        if (child == nullptr) {
            auto created = std::make_unique<Key>();
            created->name = std::u16string(part);
            child = created.get();
            key->subkeys.push_back(std::move(created));
        }
        key = child;
    }
}

bool CRegistryTree::DeleteKey(RegistryRoot root, std::u16string_view path) {
    const Key* key = Walk(m_roots[static_cast<int>(root)].get(), path);
    if (key == nullptr || !key->subkeys.empty()) {
        return false;
    }
    return DeleteTree(root, path);
}

bool CRegistryTree::DeleteTree(RegistryRoot root, std::u16string_view path) {
    auto parts = SplitPath(path);
    if (parts.empty()) {
        return false;  // the hive itself stays
    }
    const std::u16string_view last = parts.back();
    parts.pop_back();
    Key* parent = m_roots[static_cast<int>(root)].get();
    for (const std::u16string_view part : parts) {
        parent = parent->Find(part);
        if (parent == nullptr) {
            return false;
        }
    }
    const auto it =
        std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                     [&](const auto& subkey) { return NamesEqual(subkey->name, last); });
    if (it == parent->subkeys.end()) {
        return false;
    }
    parent->subkeys.erase(it);
    return true;
}

void CRegistryTree::SetValue(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                             RegistryValue value) {
    CreateKey(root, path);
    Key* key = Walk(m_roots[static_cast<int>(root)].get(), path);
    const auto it = FindValue(*key, name);
    if (it != key->values.end()) {
        it->second = std::move(value);
    } else {
        key->values.emplace_back(std::u16string(name), std::move(value));
    }
}

std::optional<RegistryValue> CRegistryTree::GetValue(RegistryRoot root, std::u16string_view path,
                                                     std::u16string_view name) const {
    Key* key = Walk(m_roots[static_cast<int>(root)].get(), path);
    if (key == nullptr) {
        return std::nullopt;
    }
    const auto it = FindValue(*key, name);
    if (it == key->values.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::u16string> CRegistryTree::GetString(RegistryRoot root, std::u16string_view path,
                                                       std::u16string_view name) const {
    const auto value = GetValue(root, path, name);
    if (!value || !std::holds_alternative<std::u16string>(*value)) {
        return std::nullopt;
    }
    return std::get<std::u16string>(*value);
}

std::optional<DWORD> CRegistryTree::GetDword(RegistryRoot root, std::u16string_view path,
                                             std::u16string_view name) const {
    const auto value = GetValue(root, path, name);
    if (!value || !std::holds_alternative<DWORD>(*value)) {
        return std::nullopt;
    }
    return std::get<DWORD>(*value);
}

bool CRegistryTree::DeleteValue(RegistryRoot root, std::u16string_view path,
                                std::u16string_view name) {
    Key* key = Walk(m_roots[static_cast<int>(root)].get(), path);
    if (key == nullptr) {
        return false;
    }
    const auto it = FindValue(*key, name);
    if (it == key->values.end()) {
        return false;
    }
    key->values.erase(it);
    return true;
}

std::vector<std::u16string> CRegistryTree::SubKeyNames(RegistryRoot root,
                                                       std::u16string_view path) const {
    std::vector<std::u16string> names;
    if (const Key* key = Walk(m_roots[static_cast<int>(root)].get(), path)) {
        for (const auto& subkey : key->subkeys) {
            names.push_back(subkey->name);
        }
    }
    return names;
}

std::vector<std::u16string> CRegistryTree::ValueNames(RegistryRoot root,
                                                      std::u16string_view path) const {
    std::vector<std::u16string> names;
    if (const Key* key = Walk(m_roots[static_cast<int>(root)].get(), path)) {
        for (const auto& value : key->values) {
            names.push_back(value.first);
        }
    }
    return names;
}

std::optional<std::string> CRegistryTree::ToJson() const {
    Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    for (int i = 0; i < 2; ++i) {
        auto hive = KeyToJson(*m_roots[i], 0, allocator);
        if (!hive) {
            return std::nullopt;
        }
        document.AddMember(Value(rapidjson::StringRef(kRootNames[i])), *hive, allocator);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer, Encoding, rapidjson::UTF8<>> writer(buffer);
    writer.SetIndent(' ', 4);
    // The writer stops at text it cannot encode; what it wrote so far is not a registry.
    if (!document.Accept(writer)) {
        return std::nullopt;
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool CRegistryTree::FromJson(std::string_view text) {
    Document document;
    if (json::Parse(text, document, kMaxJsonDepth).IsError() || !document.IsObject()) {
        return false;
    }
    std::unique_ptr<Key> roots[2];
    for (int i = 0; i < 2; ++i) {
        roots[i] = std::make_unique<Key>();
        const auto member = document.FindMember(kRootNames[i]);
        if (member != document.MemberEnd() && !KeyFromJson(member->value, roots[i].get())) {
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        m_roots[i] = std::move(roots[i]);
    }
    return true;
}

CRegistryStore::CRegistryStore(std::filesystem::path file) : m_file(std::move(file)) {}

CRegistryStore CRegistryStore::Default() {
    if (const char* file = std::getenv("QUILLORA_REGISTRY_FILE"); file != nullptr && *file != 0) {
        return CRegistryStore(file);
    }
    const std::string folder = text::Utf16ToUtf8(win::GetLocalAppDataFolder());
    return CRegistryStore(std::filesystem::path(folder) / "quillora" / "registry.json");
}

HRESULT CRegistryStore::Read(CRegistryTree* tree) const {
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) {
        *tree = CRegistryTree();
        return error ? REGDB_E_READREGDB : S_OK;
    }
    std::ifstream in(m_file, std::ios::binary);
    if (!in) {
        return REGDB_E_READREGDB;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return REGDB_E_READREGDB;
    }
    return tree->FromJson(content.str()) ? S_OK : REGDB_E_READREGDB;
}

namespace {

// An exclusive lock on a folder (flock on the folder itself, so that no lock file lies beside the
// registry), held while the object lives; waits for other holders. Held() is false when the
// folder cannot be made or locked.
class CFolderLock {
public:
    explicit CFolderLock(const std::filesystem::path& folder) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return;
        }
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) {
            return;
        }
        int locked = 0;
        while ((locked = ::flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~CFolderLock() {
        if (m_fd >= 0) {
            ::close(m_fd);  // releases the lock
        }
    }
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

HRESULT CRegistryStore::Write(const CRegistryTree& tree) const {
    const CFolderLock lock(FolderOf(m_file));
    return lock.Held() ? WriteLocked(tree) : REGDB_E_WRITEREGDB;
}

HRESULT CRegistryStore::Edit(const std::function<HRESULT(CRegistryTree&)>& change) const {
    const CFolderLock lock(FolderOf(m_file));
    if (!lock.Held()) {
        return REGDB_E_WRITEREGDB;
    }
    CRegistryTree tree;
    HRESULT hr = Read(&tree);
    if (Failed(hr)) {
        return hr;
    }
    hr = change(tree);
    if (Failed(hr)) {
        return hr;
    }
    const HRESULT written = WriteLocked(tree);
    return Failed(written) ? written : hr;
}

HRESULT CRegistryStore::WriteLocked(const CRegistryTree& tree) const {
    const auto json = tree.ToJson();
    if (!json || !win::ReplaceFileContent(m_file, *json, win::FileAccess::Everyone)) {
        return REGDB_E_WRITEREGDB;
    }
    return S_OK;
}

}  // namespace quillora::com
