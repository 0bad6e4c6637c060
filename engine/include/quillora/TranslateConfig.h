#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Locale.h"
#include "quillora/Export.h"

// One catalogue entry: a language or a subject domain.
class QUILLORA_API CSimpleDict {
public:
    // How the text given to the constructor is taken.
    enum class TextForm {
        Name,          // the text is the display name
        IndexAndName,  // "id,name", split by SetTokenName
    };

    CSimpleDict() = default;
    // An entry from a catalogue file member.
    CSimpleDict(std::u16string code, std::u16string_view text, TextForm form);
    // An entry with every field given.
    CSimpleDict(int index, std::u16string code, std::u16string name);

    // The catalogue code, compared exactly.
    const std::u16string& GetCode() const { return m_code; }
    // Replaces the code.
    void SetCode(std::u16string code) { m_code = std::move(code); }
    // The display name.
    const std::u16string& GetName() const { return m_name; }
    // Replaces the display name.
    void SetName(std::u16string name) { m_name = std::move(name); }
    // The numeric id (domains; 0 for languages).
    int GetIndex() const { return m_index; }
    // Replaces the numeric id.
    void SetIndex(int index) { m_index = index; }
    // Takes the index from the first comma-separated token (kept when it holds no number) and
    // the name from the second (empty when there is none).
    void SetTokenName(std::u16string_view text);

    // Entries are equal when their codes are.
    bool operator==(const CSimpleDict& other) const { return m_code == other.m_code; }

private:
    int m_index = 0;
    std::u16string m_code;
    std::u16string m_name;
};

// A language of the catalogue.
class QUILLORA_API CSupportLanguage : public CSimpleDict {
public:
    CSupportLanguage() = default;
    // A language with its code and display name.
    CSupportLanguage(std::u16string code, std::u16string_view name);
    CSupportLanguage(const CSupportLanguage&) = default;
    CSupportLanguage& operator=(const CSupportLanguage&) = default;
    virtual ~CSupportLanguage();
};

// A subject domain of the catalogue.
class QUILLORA_API CProfession : public CSimpleDict {
public:
    using CSimpleDict::CSimpleDict;
};

// One translation direction: source language, target language and domain, with links to the
// catalogue entries that Init resolves.
class QUILLORA_API CTranslateDict {
public:
    CTranslateDict() = default;
    // A direction for every domain of the pair.
    CTranslateDict(std::u16string fromCode, std::u16string toCode);
    // A direction in one domain.
    CTranslateDict(std::u16string fromCode, std::u16string toCode, std::u16string professionCode);

    // An id of the direction; no catalogue file carries one.
    const std::u16string& GetId() const { return m_id; }
    void SetId(std::u16string id) { m_id = std::move(id); }
    // Source language code.
    const std::u16string& GetFromCode() const { return m_fromCode; }
    void SetFromCode(std::u16string code) { m_fromCode = std::move(code); }
    // Target language code.
    const std::u16string& GetToCode() const { return m_toCode; }
    void SetToCode(std::u16string code) { m_toCode = std::move(code); }
    // Domain code.
    const std::u16string& GetProfessionCode() const { return m_professionCode; }
    void SetProfessionCode(std::u16string code) { m_professionCode = std::move(code); }
    // Linked source language, or null.
    CSupportLanguage* GetFrom() const { return m_from; }
    void SetFrom(CSupportLanguage* language) { m_from = language; }
    // Linked target language, or null.
    CSupportLanguage* GetTo() const { return m_to; }
    void SetTo(CSupportLanguage* language) { m_to = language; }
    // Linked domain, or null.
    CProfession* GetProfession() const { return m_profession; }
    void SetProfession(CProfession* profession) { m_profession = profession; }

private:
    std::u16string m_id;
    std::u16string m_fromCode;
    std::u16string m_toCode;
    std::u16string m_professionCode;
    CSupportLanguage* m_from = nullptr;
    CSupportLanguage* m_to = nullptr;
    CProfession* m_profession = nullptr;
};

// Windows language ids (primary language) to catalogue codes.
class QUILLORA_API CLangMap {
public:
    // Adds the pair unless the id is present; the id is hexadecimal text, with or without "0x".
    // Text that holds no hexadecimal number adds nothing.
    void Add(std::u16string_view hexId, std::u16string code);
    // Finds the code of the id's primary language (its low 10 bits): 1 and the code, or 0 and
    // "none".
    int GetLang(quillora::win::LANGID language, std::u16string& code) const;
    // Empties the map.
    void clear() { m_codes.clear(); }
    // Every pair, in ascending id order.
    const std::map<quillora::win::LANGID, std::u16string>& GetEntries() const { return m_codes; }

private:
    std::map<quillora::win::LANGID, std::u16string> m_codes;
};

// The language catalogue: languages, domains, translation directions and the language map.
class QUILLORA_API CTranslateConfig {
public:
    using Languages = std::vector<std::unique_ptr<CSupportLanguage>>;
    using Professions = std::vector<std::unique_ptr<CProfession>>;
    using Translates = std::vector<std::unique_ptr<CTranslateDict>>;

    CTranslateConfig();
    // Copies every entry and links the copies among themselves.
    CTranslateConfig(const CTranslateConfig& other);
    CTranslateConfig& operator=(const CTranslateConfig& other);
    CTranslateConfig(CTranslateConfig&&) noexcept;
    CTranslateConfig& operator=(CTranslateConfig&&) noexcept;
    ~CTranslateConfig();

    // Languages in file order.
    Languages& GetAllLanguages() { return m_languages; }
    const Languages& GetAllLanguages() const { return m_languages; }
    // Domains in file order.
    Professions& GetAllProfessions() { return m_professions; }
    const Professions& GetAllProfessions() const { return m_professions; }
    // Translation directions in file order.
    Translates& GetTranslate() { return m_translates; }
    const Translates& GetTranslate() const { return m_translates; }
    // The language map.
    CLangMap& GetLangMap() { return m_langMap; }
    const CLangMap& GetLangMap() const { return m_langMap; }

    // The first language with the code, or null.
    CSupportLanguage* GetLanguage(std::u16string_view code) const;
    // 1 when a language has the code.
    int IsLanguageExits(std::u16string_view code) const;
    // Position of the first entry with the code; 0 when none has it.
    template <typename Entries>
    static int GetLanguageIndex(std::u16string_view code, const Entries& languages) {
        return IndexOfCode(code, languages);
    }
    // The first domain with the id, or null.
    CProfession* GetProfession(int id) const;
    // The first domain with the code, or null.
    CProfession* GetProfession(std::u16string_view code) const;
    // 1 when a domain has the code.
    int IsProfessionExits(std::u16string_view code) const;
    // Position of the first entry with the code; 0 when none has it.
    template <typename Entries>
    static int GetProfessionIndex(std::u16string_view code, const Entries& professions) {
        return IndexOfCode(code, professions);
    }

    // Linked targets of the source language, once each; the vector is reused by the next call.
    std::vector<CSupportLanguage*>& GetToLanguages(std::u16string_view fromCode);
    // Appends the linked domains of the pair that the vector lacks; returns how many.
    int GetProfessions(std::u16string_view fromCode, std::u16string_view toCode,
                       std::vector<CProfession*>& professions) const;

    // Each deletes its entries; links to deleted entries become null.
    void ClearLanguages();
    void ClearProfessions();
    void ClearTranslates();
    void ClearLangMap() { m_langMap.clear(); }

    // Links every direction to the first language and domain with its codes.
    void Init();

private:
    template <typename Entries>
    static int IndexOfCode(std::u16string_view code, const Entries& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] != nullptr && entries[i]->GetCode() == code) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }

    Languages m_languages;
    std::vector<CSupportLanguage*> m_toLanguages;
    Professions m_professions;
    Translates m_translates;
    CLangMap m_langMap;
};
