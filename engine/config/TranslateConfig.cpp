#include "quillora/TranslateConfig.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "platform/text/Convert.h"

namespace {

// The next comma-separated token after `position`, skipping empty ones; moves `position` past it.
std::u16string_view NextToken(std::u16string_view text, std::size_t& position) {
    const std::size_t start = text.find_first_not_of(u',', position);
    if (start == std::u16string_view::npos) {
        position = text.size();
        return {};
    }
    const std::size_t end = std::min(text.find(u',', start), text.size());
    position = end;
    return text.substr(start, end - start);
}

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// A decimal integer at the start of the token, after white space and an optional sign.
std::optional<int> LeadingInteger(std::u16string_view token) {
    std::size_t i = 0;
    while (i < token.size() && IsSpace(token[i])) {
        ++i;
    }
    std::string digits;
    if (i < token.size() && (token[i] == u'-' || token[i] == u'+')) {
        if (token[i] == u'-') {
            digits.push_back('-');
        }
        ++i;
    }
    for (; i < token.size() && token[i] >= u'0' && token[i] <= u'9'; ++i) {
        digits.push_back(static_cast<char>(token[i]));
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

template <typename Entries>
auto FindByCode(const Entries& entries, std::u16string_view code) -> decltype(entries[0].get()) {
    for (const auto& entry : entries) {
        if (entry->GetCode() == code) {
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace

CSimpleDict::CSimpleDict(std::u16string code, std::u16string_view text, TextForm form)
    : m_code(std::move(code)) {
    if (form == TextForm::IndexAndName) {
        SetTokenName(text);
    } else {
        m_name = text;
    }
}

CSimpleDict::CSimpleDict(int index, std::u16string code, std::u16string name)
    : m_index(index), m_code(std::move(code)), m_name(std::move(name)) {}

void CSimpleDict::SetTokenName(std::u16string_view text) {
    std::size_t position = 0;
    if (const auto index = LeadingInteger(NextToken(text, position))) {
        m_index = *index;
    }
    m_name = NextToken(text, position);
}

CSupportLanguage::CSupportLanguage(std::u16string code, std::u16string_view name)
    : CSimpleDict(std::move(code), name, TextForm::Name) {}

CSupportLanguage::~CSupportLanguage() = default;

CTranslateDict::CTranslateDict(std::u16string fromCode, std::u16string toCode)
    : m_fromCode(std::move(fromCode)), m_toCode(std::move(toCode)) {}

CTranslateDict::CTranslateDict(std::u16string fromCode, std::u16string toCode,
                               std::u16string professionCode)
    : m_fromCode(std::move(fromCode)),
      m_toCode(std::move(toCode)),
      m_professionCode(std::move(professionCode)) {}

void CLangMap::Add(std::u16string_view hexId, std::u16string code) {
    // Read as "%hx" reads: white space, a sign, an optional "0x", then hexadecimal digits,
    // keeping the low 16 bits.
    const std::string text = quillora::text::Utf16ToUtf8(hexId);
    char* end = nullptr;
    const unsigned long id = std::strtoul(text.c_str(), &end, 16);
    if (end == text.c_str()) {
        return;
    }
    m_codes.emplace(static_cast<quillora::win::LANGID>(id), std::move(code));
}

int CLangMap::GetLang(quillora::win::LANGID language, std::u16string& code) const {
    const auto found = m_codes.find(static_cast<quillora::win::LANGID>(language & 0x3FF));
    if (found == m_codes.end()) {
        code = u"none";
        return 0;
    }
    code = found->second;
    return 1;
}

CTranslateConfig::CTranslateConfig() = default;

CTranslateConfig::CTranslateConfig(const CTranslateConfig& other) {
    *this = other;
}

// Entries are copied, never shared: each catalogue deletes what it holds, and the copy's
// directions are linked to the copy's own entries.
CTranslateConfig& CTranslateConfig::operator=(const CTranslateConfig& other) {
    if (this == &other) {
        return *this;
    }
    ClearTranslates();
    ClearLanguages();
    ClearProfessions();
    for (const auto& language : other.m_languages) {
        m_languages.push_back(std::make_unique<CSupportLanguage>(*language));
    }
    for (const auto& profession : other.m_professions) {
        m_professions.push_back(std::make_unique<CProfession>(*profession));
    }
    for (const auto& translate : other.m_translates) {
        auto copy = std::make_unique<CTranslateDict>(*translate);
        copy->SetFrom(translate->GetFrom() ? GetLanguage(translate->GetFrom()->GetCode())
                                           : nullptr);
        copy->SetTo(translate->GetTo() ? GetLanguage(translate->GetTo()->GetCode()) : nullptr);
        copy->SetProfession(translate->GetProfession()
                                ? GetProfession(translate->GetProfession()->GetCode())
                                : nullptr);
        m_translates.push_back(std::move(copy));
    }
    m_langMap = other.m_langMap;
    return *this;
}

CTranslateConfig::CTranslateConfig(CTranslateConfig&&) noexcept = default;

CTranslateConfig& CTranslateConfig::operator=(CTranslateConfig&&) noexcept = default;

CTranslateConfig::~CTranslateConfig() = default;

CSupportLanguage* CTranslateConfig::GetLanguage(std::u16string_view code) const {
    return FindByCode(m_languages, code);
}

int CTranslateConfig::IsLanguageExits(std::u16string_view code) const {
    return GetLanguage(code) != nullptr ? 1 : 0;
}

CProfession* CTranslateConfig::GetProfession(int id) const {
    for (const auto& profession : m_professions) {
        if (profession->GetIndex() == id) {
            return profession.get();
        }
    }
    return nullptr;
}

CProfession* CTranslateConfig::GetProfession(std::u16string_view code) const {
    return FindByCode(m_professions, code);
}

int CTranslateConfig::IsProfessionExits(std::u16string_view code) const {
    return GetProfession(code) != nullptr ? 1 : 0;
}

std::vector<CSupportLanguage*>& CTranslateConfig::GetToLanguages(std::u16string_view fromCode) {
    m_toLanguages.clear();
    for (const auto& translate : m_translates) {
        CSupportLanguage* to = translate->GetTo();
        if (translate->GetFromCode() == fromCode && to != nullptr &&
            std::find(m_toLanguages.begin(), m_toLanguages.end(), to) == m_toLanguages.end()) {
            m_toLanguages.push_back(to);
        }
    }
    return m_toLanguages;
}

int CTranslateConfig::GetProfessions(std::u16string_view fromCode, std::u16string_view toCode,
                                     std::vector<CProfession*>& professions) const {
    int added = 0;
    for (const auto& translate : m_translates) {
        CProfession* profession = translate->GetProfession();
        if (translate->GetFromCode() == fromCode && translate->GetToCode() == toCode &&
            profession != nullptr &&
            std::find(professions.begin(), professions.end(), profession) == professions.end()) {
            professions.push_back(profession);
            ++added;
        }
    }
    return added;
}

void CTranslateConfig::ClearLanguages() {
    for (const auto& translate : m_translates) {
        translate->SetFrom(nullptr);
        translate->SetTo(nullptr);
    }
    m_toLanguages.clear();
    m_languages.clear();
}

void CTranslateConfig::ClearProfessions() {
    for (const auto& translate : m_translates) {
        translate->SetProfession(nullptr);
    }
    m_professions.clear();
}

void CTranslateConfig::ClearTranslates() {
    m_translates.clear();
}

void CTranslateConfig::Init() {
    for (const auto& translate : m_translates) {
        if (CSupportLanguage* from = GetLanguage(translate->GetFromCode())) {
            translate->SetFrom(from);
        }
        if (CSupportLanguage* to = GetLanguage(translate->GetToCode())) {
            translate->SetTo(to);
        }
        if (CProfession* profession = GetProfession(translate->GetProfessionCode())) {
            translate->SetProfession(profession);
        }
    }
}
