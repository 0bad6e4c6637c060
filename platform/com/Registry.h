#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Export.h"
#include "platform/HResult.h"

namespace quillora::com {

// The two hives COM servers and Office use: HKEY_CLASSES_ROOT and HKEY_CURRENT_USER.
enum class RegistryRoot { ClassesRoot, CurrentUser };

using DWORD = std::uint32_t;

// Keys nest at most this deep below their hive, as on Windows; a deeper tree is never written.
inline constexpr std::size_t kMaxKeyDepth = 512;

// A registry value: a string (REG_SZ) or a 32-bit number (REG_DWORD).
using RegistryValue = std::variant<std::u16string, DWORD>;

// The registry in memory: keys with case-insensitive names that keep the case they were created
// with, and named values ("" is a key's default value). Paths separate keys with backslashes.
class QPLATFORM_API CRegistryTree {
public:
    CRegistryTree();
    ~CRegistryTree();
    CRegistryTree(const CRegistryTree& other);
    CRegistryTree& operator=(const CRegistryTree& other);

    bool KeyExists(RegistryRoot root, std::u16string_view path) const;
    // Creates the key and every missing parent.
    void CreateKey(RegistryRoot root, std::u16string_view path);
    // Deletes a key that has no subkeys, with its values; false when it is missing or has
    // subkeys (as Windows refuses).
    bool DeleteKey(RegistryRoot root, std::u16string_view path);
    // Deletes a key with everything below it; false when it is missing.
    bool DeleteTree(RegistryRoot root, std::u16string_view path);

    // Sets a value, creating the key when needed.
    void SetValue(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                  RegistryValue value);
    // The value, or nullopt when the key or the value is missing.
    std::optional<RegistryValue> GetValue(RegistryRoot root, std::u16string_view path,
                                          std::u16string_view name) const;
    // The value when it is a string.
    std::optional<std::u16string> GetString(RegistryRoot root, std::u16string_view path,
                                            std::u16string_view name = {}) const;
    // The value when it is a DWORD.
    std::optional<DWORD> GetDword(RegistryRoot root, std::u16string_view path,
                                  std::u16string_view name) const;
    // Deletes a value; false when it is missing.
    bool DeleteValue(RegistryRoot root, std::u16string_view path, std::u16string_view name);

    // Names of the subkeys, in creation order.
    std::vector<std::u16string> SubKeyNames(RegistryRoot root, std::u16string_view path) const;
    // Names of the values, in creation order.
    std::vector<std::u16string> ValueNames(RegistryRoot root, std::u16string_view path) const;

    // The tree as a JSON document (UTF-8); nullopt when it cannot be one (keys nested deeper
    // than kMaxKeyDepth, a name or value that is not valid UTF-16).
    std::optional<std::string> ToJson() const;
    // Replaces the tree with a JSON document written by ToJson; false (tree unchanged) when the
    // text is not one.
    bool FromJson(std::string_view json);

    struct Key;

private:
    std::unique_ptr<Key> m_roots[2];
};

// The registry file every process of this user shares. Each change reads the file, applies the
// change and replaces the file whole, so that a half-written registry is never seen; changes
// hold a lock on the file's folder from the read to the write, so that processes registering at
// once never lose each other's keys. Reading takes no lock: the file is always whole.
class QPLATFORM_API CRegistryStore {
public:
    explicit CRegistryStore(std::filesystem::path file);

    // The store of this user: $QUILLORA_REGISTRY_FILE when set, else registry.json in the
    // quillora folder of the local application-data folder.
    static CRegistryStore Default();

    const std::filesystem::path& File() const { return m_file; }

    // Reads the whole tree; a missing file is an empty registry. REGDB_E_READREGDB when the
    // file cannot be read or is not a registry.
    HRESULT Read(CRegistryTree* tree) const;
    // Replaces the file with `tree`. REGDB_E_WRITEREGDB, with the file left as it was, when the
    // tree cannot be written whole or the folder cannot be locked.
    HRESULT Write(const CRegistryTree& tree) const;

    // Reads the tree, lets `change` edit it and writes it back when `change` succeeds, all under
    // the lock; `change` should be quick, since every other writer waits for it.
    HRESULT Edit(const std::function<HRESULT(CRegistryTree&)>& change) const;

private:
    HRESULT WriteLocked(const CRegistryTree& tree) const;

    std::filesystem::path m_file;
};

}  // namespace quillora::com
