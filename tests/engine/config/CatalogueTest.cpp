#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "tests/support/DataFolderFixture.h"

namespace quillora::enginetest {
namespace {

template <typename Entries>
std::vector<std::u16string> Codes(const Entries& entries) {
    std::vector<std::u16string> codes;
    for (const auto& entry : entries) {
        codes.push_back(entry->GetCode());
    }
    return codes;
}

// Everything a catalogue holds, as one comparable list of texts.
std::vector<std::u16string> Contents(const CTranslateConfig& catalogue) {
    std::vector<std::u16string> contents;
    for (const auto& language : catalogue.GetAllLanguages()) {
        contents.push_back(language->GetCode() + u"=" + language->GetName());
    }
    for (const auto& profession : catalogue.GetAllProfessions()) {
        const std::string index = std::to_string(profession->GetIndex());
        contents.push_back(profession->GetCode() + u"=" +
                           std::u16string(index.begin(), index.end()) + u"," +
                           profession->GetName());
    }
    for (const auto& [id, code] : catalogue.GetLangMap().GetEntries()) {
        const std::string decimal = std::to_string(id);
        contents.push_back(std::u16string(decimal.begin(), decimal.end()) + u"->" + code);
    }
    for (const auto& translate : catalogue.GetTranslate()) {
        contents.push_back(translate->GetFromCode() + u">" + translate->GetToCode() + u":" +
                           translate->GetProfessionCode());
    }
    return contents;
}

// A configuration whose catalogue is the built-in default of a language.
class CatalogueTest : public DataFolderTest {
protected:
    CTranslateConfig& LoadDefault(win::LANGID language) {
        m_config.GetGeneralConfig()->SetLanguage(language);
        m_config.ReadDictFile();
        return *m_config.GetTranslateConfig();
    }

    CConfig m_config;
};

TEST_F(CatalogueTest, TargetsOfASourceLanguage) {
    CTranslateConfig& catalogue = LoadDefault(1033);
    ASSERT_EQ(catalogue.GetAllLanguages().size(), 20u);
    ASSERT_EQ(catalogue.GetAllProfessions().size(), 11u);
    ASSERT_EQ(catalogue.GetTranslate().size(), 71u);
    const std::pair<std::u16string, std::vector<std::u16string>> cases[] = {
        {u"zh", {u"en", u"ru", u"ar", u"es", u"fr", u"ug", u"ja", u"ko"}},
        {u"en",
         {u"zh", u"ja", u"pt", u"ru", u"fr", u"de", u"es", u"ar", u"da", u"it", u"tr", u"vi", u"cs",
          u"bg", u"pl", u"nl"}},
        {u"none", {u"zh"}},
        {u"xx", {}},
    };
    for (const auto& [source, targets] : cases) {
        EXPECT_EQ(Codes(catalogue.GetToLanguages(source)), targets) << text::Utf16ToUtf8(source);
    }
}

TEST_F(CatalogueTest, DomainsOfAPairAreAppendedOnce) {
    CTranslateConfig& catalogue = LoadDefault(1033);
    std::vector<CProfession*> domains;
    EXPECT_EQ(catalogue.GetProfessions(u"zh", u"en", domains), 9);
    EXPECT_EQ(Codes(domains),
              (std::vector<std::u16string>{u"common", u"news", u"it", u"patent", u"medicine",
                                           u"laws", u"spoken", u"finance", u"engine"}));
    EXPECT_EQ(catalogue.GetProfessions(u"zh", u"en", domains), 0);
    EXPECT_EQ(domains.size(), 9u);
    EXPECT_EQ(catalogue.GetProfessions(u"zh", u"ru", domains), 0);
    std::vector<CProfession*> none;
    EXPECT_EQ(catalogue.GetProfessions(u"en", u"xx", none), 0);
}

TEST_F(CatalogueTest, LookupsByIdAndCode) {
    CTranslateConfig& catalogue = LoadDefault(1033);
    ASSERT_NE(catalogue.GetProfession(9), nullptr);
    EXPECT_EQ(catalogue.GetProfession(9)->GetCode(), u"engine");
    EXPECT_EQ(catalogue.GetProfession(65535)->GetName(), u"Common domain");
    EXPECT_EQ(catalogue.GetProfession(u"medicine")->GetName(), u"Biomedical sciences ");
    EXPECT_EQ(catalogue.GetProfession(11), nullptr);
    EXPECT_EQ(catalogue.GetLanguage(u"bg")->GetName(), u"Bulgaria");
    EXPECT_EQ(catalogue.GetLanguage(u"ZH"), nullptr);
    EXPECT_EQ(catalogue.IsLanguageExits(u"vi"), 1);
    EXPECT_EQ(catalogue.IsLanguageExits(u"xx"), 0);
    EXPECT_EQ(catalogue.IsProfessionExits(u"oil"), 1);
    EXPECT_EQ(catalogue.IsProfessionExits(u"Oil"), 0);
    EXPECT_EQ(catalogue.GetLanguageIndex(u"ja", catalogue.GetAllLanguages()), 2);
    EXPECT_EQ(catalogue.GetLanguageIndex(u"xx", catalogue.GetAllLanguages()), 0);
    const std::vector<CSupportLanguage*> targets = catalogue.GetToLanguages(u"zh");
    EXPECT_EQ(catalogue.GetLanguageIndex(u"ru", targets), 1);
    EXPECT_EQ(catalogue.GetProfessionIndex(u"oil", catalogue.GetAllProfessions()), 10);
}

TEST_F(CatalogueTest, TheLanguageMapTakesPrimaryLanguages) {
    const CLangMap& map = LoadDefault(1033).GetLangMap();
    EXPECT_EQ(map.GetEntries().size(), 20u);
    const std::tuple<win::LANGID, int, std::u16string> cases[] = {
        {2052, 1, u"zh"}, {1033, 1, u"en"}, {2057, 1, u"en"}, {1031, 1, u"de"},
        {1036, 1, u"fr"}, {1152, 1, u"ug"}, {1025, 1, u"ar"}, {1026, 1, u"bg"},
        {1045, 1, u"pl"}, {1043, 1, u"nl"}, {2067, 1, u"nl"}, {1032, 0, u"none"},
    };
    for (const auto& [language, found, code] : cases) {
        std::u16string got = u"previous";
        EXPECT_EQ(map.GetLang(language, got), found) << language;
        EXPECT_EQ(got, code) << language;
    }
}

TEST(CatalogueEntryTest, TokenNamesSplitAtCommas) {
    struct Case {
        std::u16string text;
        int index;
        std::u16string name;
    };
    const Case cases[] = {
        {u"65535,Common domain", 65535, u"Common domain"},
        {u"5", 5, u""},
        {u"a,b", -3, u"b"},
        {u",,7,,name,rest", 7, u"name"},
        {u"4,Biomedical sciences ", 4, u"Biomedical sciences "},
        {u"", -3, u""},
    };
    for (const Case& c : cases) {
        CProfession profession(-3, u"code", u"old");
        profession.SetTokenName(c.text);
        EXPECT_EQ(profession.GetIndex(), c.index) << text::Utf16ToUtf8(c.text);
        EXPECT_EQ(profession.GetName(), c.name) << text::Utf16ToUtf8(c.text);
    }
    EXPECT_EQ(CProfession(u"it", u"3,IT", CSimpleDict::TextForm::Name).GetName(), u"3,IT");
    EXPECT_TRUE(CSupportLanguage(u"en", u"English") == CSupportLanguage(u"en", u"英语"));
}

TEST(CatalogueEntryTest, LanguageMapIdsAreHexadecimalText) {
    CLangMap map;
    map.Add(u"0x0804", u"first");
    map.Add(u"804", u"second");
    map.Add(u"1f", u"tr");
    map.Add(u"not hex", u"x");
    EXPECT_EQ(map.GetEntries(),
              (std::map<win::LANGID, std::u16string>{{0x0804, u"first"}, {0x1F, u"tr"}}));
}

TEST_F(CatalogueTest, WrittenCatalogueReadsBackTheSame) {
    const CTranslateConfig& chinese = LoadDefault(2052);
    EXPECT_EQ(chinese.GetProfession(u"engine")->GetIndex(), 8);
    EXPECT_EQ(chinese.GetLanguage(u"zh")->GetName(), u"中文简体");
    EXPECT_FALSE(ReadDataFile("dict_zh_CN.json").empty());
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "dict_en_US.json"));

    CConfig reader;
    reader.GetGeneralConfig()->SetLanguage(2052);
    reader.ReadDictFile();
    EXPECT_EQ(Contents(*reader.GetTranslateConfig()), Contents(chinese));
    EXPECT_EQ(reader.GetTranslateConfig()->GetToLanguages(u"en").size(), 16u);
}

TEST_F(CatalogueTest, BadFilesKeepTheCatalogue) {
    const std::vector<std::u16string> loaded = Contents(LoadDefault(1033));
    const char* files[] = {
        "",
        R"({"translateConfig": {"languages": {"zh": "Chinese"})",
        R"({"languages": {"zh": "Chinese"}})",
        R"({"translateConfig": {"languages": ["zh"]}})",
        R"({"translateConfig": {"languages": {}, "translates": {"zh": "en"}}})",
        R"({"translateConfig": {"languages": {}, "lang_map": ["0x4"]}})",
    };
    for (const char* bytes : files) {
        WriteDataFile("dict_en_US.json", bytes);
        m_config.ReadDictFile();
        EXPECT_EQ(Contents(*m_config.GetTranslateConfig()), loaded) << bytes;
    }
}

TEST_F(CatalogueTest, MalformedEntriesAreSkippedAndStaleLinksCleared) {
    CTranslateConfig& catalogue = LoadDefault(1033);
    WriteDataFile("dict_en_US.json", R"({"translateConfig": {
        "languages": {"zh": "Chinese", "en": 5, "fr": "French"},
        "professions": {"common": "1,Common", "laws": ["2"]},
        "translates": [["zh", "en", "common"], ["zh", "fr"], ["zh", "fr", "common"],
                       ["zh", "ru", "common"], "zh", [1, 2, 3]]}})");
    m_config.ReadDictFile();
    EXPECT_EQ(Codes(catalogue.GetAllLanguages()), (std::vector<std::u16string>{u"zh", u"fr"}));
    EXPECT_EQ(Codes(catalogue.GetAllProfessions()), std::vector<std::u16string>{u"common"});
    EXPECT_EQ(catalogue.GetTranslate().size(), 3u);
    // en and ru are gone: their directions hold no link to a deleted entry.
    EXPECT_EQ(Codes(catalogue.GetToLanguages(u"zh")), std::vector<std::u16string>{u"fr"});
    EXPECT_EQ(catalogue.GetTranslate()[0]->GetTo(), nullptr);
    // No lang_map member: the map read before stays.
    EXPECT_EQ(catalogue.GetLangMap().GetEntries().size(), 20u);

    WriteDataFile("dict_en_US.json", R"({"translateConfig": {}})");
    m_config.ReadDictFile();
    EXPECT_TRUE(catalogue.GetAllLanguages().empty());
    EXPECT_TRUE(catalogue.GetAllProfessions().empty());
    EXPECT_TRUE(catalogue.GetTranslate().empty());
}

TEST_F(CatalogueTest, CopiesOwnTheirEntries) {
    CTranslateConfig copy = LoadDefault(1033);
    m_config.GetTranslateConfig()->ClearLanguages();
    m_config.GetTranslateConfig()->ClearProfessions();
    EXPECT_EQ(Codes(copy.GetToLanguages(u"none")), std::vector<std::u16string>{u"zh"});
    EXPECT_EQ(copy.GetToLanguages(u"none")[0], copy.GetLanguage(u"zh"));
    std::vector<CProfession*> domains;
    EXPECT_EQ(copy.GetProfessions(u"en", u"zh", domains), 9);
    EXPECT_EQ(domains[0], copy.GetProfession(u"common"));
}

}  // namespace
}  // namespace quillora::enginetest
