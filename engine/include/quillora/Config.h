#pragma once

#include <string>

#include "platform/win/Locale.h"
#include "quillora/CorporaLib.h"
#include "quillora/CustomStyle.h"
#include "quillora/Export.h"
#include "quillora/JsonValue.h"
#include "quillora/Login.h"
#include "quillora/Product.h"
#include "quillora/TranslateConfig.h"

// The general settings: the interface language.
class QUILLORA_API CGeneralConfig {
public:
    // The UI language id: 2052 Simplified Chinese, 1033 English.
    quillora::win::LANGID GetLanguage() const { return m_language; }
    // Replaces the UI language id.
    void SetLanguage(quillora::win::LANGID language) { m_language = language; }

private:
    quillora::win::LANGID m_language = 0;
};

// The engine's configuration: interface language, account, product record, catalogue, style and
// corpus choices, and the files in the per-user data folder that hold them.
class QUILLORA_API CConfig {
public:
    // Starts from the user's default UI language and the defaults, then reads config.json.
    CConfig();
    // A copy of every member.
    CConfig(const CConfig& other);
    CConfig& operator=(const CConfig& other);
    ~CConfig();

    // The process-wide configuration, created (and config.json read) on first use, once even
    // when several threads ask at the same time.
    static CConfig* GetConfig();
    // The process-wide configuration; null until GetConfig first runs. Never destroyed.
    static CConfig* m_pInstance;

    // The UI language id.
    quillora::win::LANGID GetLanguage() const { return m_general.GetLanguage(); }
    // The member objects; each pointer stays valid as long as this object.
    CGeneralConfig* GetGeneralConfig() { return &m_general; }
    CLogin* GetLogin() { return &m_login; }
    CProduct* GetProduct() { return &m_product; }
    CTranslateConfig* GetTranslateConfig() { return &m_translateConfig; }
    CCustomStyle* GetCustomStyle() { return &m_customStyle; }
    CCorporaLib* GetCorporaLib() { return &m_corporaLib; }

    // Paths of config.json, product.json and config.db3 in the data folder, which is created
    // when missing.
    std::u16string GetConfigFilePath() const;
    std::u16string GetProductFilePath() const;
    std::u16string GetDbFilePath() const;
    // dict_zh_CN.json for 2052, dict_en_US.json for every other language.
    std::u16string GetDictFilePath(quillora::win::LANGID language) const;

    // Reads config.json again.
    void Read() { ReadConfigFile(); }
    // Reads config.json into this object; a missing or unreadable file changes nothing.
    void ReadConfigFile();
    // Applies a parsed config.json to this object, taking the account and general settings into
    // the objects given.
    void ParseConfigFile(const quillora::engine::JsonValue& document, CLogin& login,
                         CGeneralConfig& general);
    // Writes config.json from this object, replacing the file only once it is complete.
    void WriteConfigFile();

    // Reads product.json into the product record, creating the file from the default when it
    // cannot be opened.
    void ReadProductFile();
    // Takes the built-in product default and writes it to product.json.
    void InitProductFile();
    // Fills a product record from a parsed product.json.
    void ParseProductFile(const quillora::engine::JsonValue& document, CProduct& product);
    // Writes the product record to product.json.
    void WriteProductFile();

    // Reads the catalogue file of the UI language, creating it from the default when it cannot
    // be opened.
    void ReadDictFile();
    // Takes the built-in catalogue of the UI language, links it and writes the catalogue file.
    void InitDictFile();
    // Fills a catalogue from a parsed catalogue file.
    void ParseDictFile(const quillora::engine::JsonValue& document, CTranslateConfig& catalogue);
    // Replaces the catalogue's languages with the members of a "languages" object.
    void ParseLanguages(const quillora::engine::JsonValue& languages, CTranslateConfig& catalogue);
    // Replaces the catalogue's domains with the members of a "professions" object.
    void ParseProfessions(const quillora::engine::JsonValue& professions,
                          CTranslateConfig& catalogue);
    // Replaces the catalogue's language map with the members of a "lang_map" object.
    void ParseLangMap(const quillora::engine::JsonValue& langMap, CTranslateConfig& catalogue);
    // Replaces the catalogue's directions with the elements of a "translates" array.
    void ParseTranslates(const quillora::engine::JsonValue& translates,
                         CTranslateConfig& catalogue);
    // Writes the catalogue to the catalogue file of the UI language.
    void WriteDictFile();

    // Fills the process-wide server message table from the built-in default in the thread's UI
    // language; texts already in the table stay.
    static void InitMessage();

private:
    // The local application-data folder followed by `tail`, created when it is not a directory.
    static std::u16string GetFolder(std::u16string_view tail);
    // A file of the data folder.
    static std::u16string GetDataFilePath(std::u16string_view fileName);
    // 1 when the path is an existing directory.
    static int IsPathExit(std::u16string_view path);
    // Creates the folder and its missing parents; 1 when it exists afterwards.
    static int CreateDeepDirectory(std::u16string_view path);

    CGeneralConfig m_general;
    CLogin m_login;
    CProduct m_product;
    CTranslateConfig m_translateConfig;
    CCustomStyle m_customStyle;
    CCorporaLib m_corporaLib;
};
