#include "wordmodel/ModelFind.h"

#include "wordmodel/ModelErrors.h"

namespace quillora::wordmodel {
com::HRESULT CModelReplacement::get_Text(std::u16string* text) {
    return Output(text, m_document->FindState().m_replacementText);
}

com::HRESULT CModelReplacement::put_Text(const std::u16string& text) {
    m_document->FindState().m_replacementText = text;
    return com::S_OK;
}

com::HRESULT CModelFind::get_Text(std::u16string* text) {
    return Output(text, Settings().m_text);
}
com::HRESULT CModelFind::put_Text(const std::u16string& text) {
    Settings().m_text = text;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Replacement(word::Replacement** replacement) {
    return HandOut(MakeObject<CModelReplacement>(m_document), replacement);
}
com::HRESULT CModelFind::get_MatchCase(bool* value) {
    return Output(value, Settings().m_options.m_matchCase);
}
com::HRESULT CModelFind::put_MatchCase(bool value) {
    Settings().m_options.m_matchCase = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchWholeWord(bool* value) {
    return Output(value, Settings().m_options.m_matchWholeWord);
}
com::HRESULT CModelFind::put_MatchWholeWord(bool value) {
    Settings().m_options.m_matchWholeWord = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchWildcards(bool* value) {
    return Output(value, Settings().m_options.m_matchWildcards);
}
com::HRESULT CModelFind::put_MatchWildcards(bool value) {
    Settings().m_options.m_matchWildcards = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchByte(bool* value) {
    return Output(value, Settings().m_options.m_matchByte);
}
com::HRESULT CModelFind::put_MatchByte(bool value) {
    Settings().m_options.m_matchByte = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchSoundsLike(bool* value) {
    return Output(value, Settings().m_matchSoundsLike);
}
com::HRESULT CModelFind::put_MatchSoundsLike(bool value) {
    Settings().m_matchSoundsLike = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_MatchAllWordForms(bool* value) {
    return Output(value, Settings().m_matchAllWordForms);
}
com::HRESULT CModelFind::put_MatchAllWordForms(bool value) {
    Settings().m_matchAllWordForms = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Forward(bool* value) {
    return Output(value, Settings().m_forward);
}
com::HRESULT CModelFind::put_Forward(bool value) {
    Settings().m_forward = value;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Wrap(std::int32_t* wrap) {
    return Output(wrap, Settings().m_wrap);
}
com::HRESULT CModelFind::put_Wrap(std::int32_t wrap) {
    if (wrap < word::wdFindStop || wrap > word::wdFindAsk) {
        return com::E_INVALIDARG;
    }
    Settings().m_wrap = wrap;
    return com::S_OK;
}
com::HRESULT CModelFind::get_Format(bool* value) {
    return Output(value, Settings().m_format);
}
com::HRESULT CModelFind::put_Format(bool value) {
    Settings().m_format = value;
    return com::S_OK;
}

com::HRESULT CModelFind::Execute(const word::FindExecuteArgs& args, bool* found) {
    if (found == nullptr) {
        return com::E_POINTER;
    }
    *found = false;
    FindSettings& settings = Settings();
    if (args.m_findText) {
        settings.m_text = *args.m_findText;
    }
    auto take = [](const std::optional<bool>& given, bool& setting) {
        if (given) {
            setting = *given;
        }
    };
    take(args.m_matchCase, settings.m_options.m_matchCase);
    take(args.m_matchWholeWord, settings.m_options.m_matchWholeWord);
    take(args.m_matchWildcards, settings.m_options.m_matchWildcards);
    take(args.m_matchSoundsLike, settings.m_matchSoundsLike);
    take(args.m_matchAllWordForms, settings.m_matchAllWordForms);
    take(args.m_forward, settings.m_forward);
    take(args.m_format, settings.m_format);
    if (args.m_wrap) {
        settings.m_wrap = *args.m_wrap;
    }
    if (args.m_replaceWith) {
        settings.m_replacementText = *args.m_replaceWith;
    }
    // Sounds-like and word-form matching need dictionaries the model does not have.
    if (settings.m_matchSoundsLike || settings.m_matchAllWordForms) {
        return com::E_NOTIMPL;
    }
    const bool onLastHit = m_document->GetSelectionOrigin() == SelectionOrigin::FindHit;
    const FindResult result =
        m_find.Execute(m_document->Story(), settings, {m_document->SelectionSpan(), onLastHit},
                       args.m_replace.value_or(word::wdReplaceNone));
    if (result.m_outcome == FindOutcome::BadFindText) {
        return kErrorBadFindText;
    }
    *found = result.m_outcome == FindOutcome::Found;
    // A hit, or the text that replaced it, becomes the selection; a replace-all leaves it.
    if (*found && args.m_replace.value_or(word::wdReplaceNone) != word::wdReplaceAll) {
        m_document->SetSelection(result.m_span, SelectionOrigin::FindHit);
    }
    return com::S_OK;
}

}  // namespace quillora::wordmodel
