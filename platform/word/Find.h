#pragma once

#include <optional>
#include <string>

#include "platform/com/Unknown.h"
#include "platform/word/WordResult.h"
#include "platform/word/WordTypes.h"

namespace quillora::word {

// The "Replace with" half of a Find.
class Replacement : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("18FDD905-246A-4168-B149-84391FB35BDB");

    virtual HRESULT ClearFormatting() = 0;
    virtual HRESULT get_Text(std::u16string* text) = 0;
    virtual HRESULT put_Text(const std::u16string& text) = 0;

protected:
    ~Replacement() = default;
};

// The arguments of Find.Execute; an argument not given keeps the Find object's setting.
struct FindExecuteArgs {
    std::optional<std::u16string> m_findText;
    std::optional<bool> m_matchCase;
    std::optional<bool> m_matchWholeWord;
    std::optional<bool> m_matchWildcards;
    std::optional<bool> m_matchSoundsLike;
    std::optional<bool> m_matchAllWordForms;
    std::optional<bool> m_forward;
    std::optional<WdFindWrap> m_wrap;
    std::optional<bool> m_format;
    std::optional<std::u16string> m_replaceWith;
    std::optional<WdReplace> m_replace;
};

// Word's Find, with the settings it keeps between searches.
class Find : public com::IUnknown {
public:
    static constexpr com::IID kIid = com::GuidLiteral("B6E1F4D6-4CE4-49E6-94B1-A8CD3DADFEBD");

    virtual HRESULT ClearFormatting() = 0;
    virtual HRESULT get_Text(std::u16string* text) = 0;
    virtual HRESULT put_Text(const std::u16string& text) = 0;
    virtual HRESULT get_Replacement(Replacement** replacement) = 0;
    virtual HRESULT get_MatchCase(bool* value) = 0;
    virtual HRESULT put_MatchCase(bool value) = 0;
    virtual HRESULT get_MatchWholeWord(bool* value) = 0;
    virtual HRESULT put_MatchWholeWord(bool value) = 0;
    virtual HRESULT get_MatchWildcards(bool* value) = 0;
    virtual HRESULT put_MatchWildcards(bool value) = 0;
    virtual HRESULT get_MatchByte(bool* value) = 0;
    virtual HRESULT put_MatchByte(bool value) = 0;
    virtual HRESULT get_MatchSoundsLike(bool* value) = 0;
    virtual HRESULT put_MatchSoundsLike(bool value) = 0;
    virtual HRESULT get_MatchAllWordForms(bool* value) = 0;
    virtual HRESULT put_MatchAllWordForms(bool value) = 0;
    virtual HRESULT get_Forward(bool* value) = 0;
    virtual HRESULT put_Forward(bool value) = 0;
    virtual HRESULT get_Wrap(std::int32_t* wrap) = 0;
    virtual HRESULT put_Wrap(std::int32_t wrap) = 0;
    virtual HRESULT get_Format(bool* value) = 0;
    virtual HRESULT put_Format(bool value) = 0;
    // Searches (and replaces); a hit found without replacing becomes the selection.
    virtual HRESULT Execute(const FindExecuteArgs& args, bool* found) = 0;

protected:
    ~Find() = default;
};

}  // namespace quillora::word
