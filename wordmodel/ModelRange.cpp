#include "wordmodel/ModelRange.h"

#include <algorithm>

#include "wordmodel/ModelBookmarks.h"
#include "wordmodel/ModelErrors.h"
#include "wordmodel/ModelFormatting.h"
#include "wordmodel/ModelParagraphs.h"

namespace quillora::wordmodel {

std::pair<std::int32_t, std::int32_t> MoveByUnits(const CStory& story, word::WdUnits unit,
                                                  std::int32_t position, std::int32_t count) {
    const std::int32_t length = story.Length();
    if (unit == word::wdCharacter) {
        const std::int32_t moved = std::clamp(position + count, 0, length);
        return {moved, moved - position};
    }
    // Forward: to the end of the unit at the position; backward: to the start of the unit
    // before it. A boundary inside a unit moves to that unit's edge first.
    std::int32_t units = 0;
    for (; count > 0 && position < length; --count, ++units) {
        position = story.UnitAt(unit, position)->m_end;
    }
    for (; count < 0 && position > 0; ++count, --units) {
        position = story.UnitAt(unit, position - 1)->m_start;
    }
    return {position, units};
}

namespace {

// A collapsed range cannot stand after the story's final paragraph mark: Word keeps it before.
Span CollapsedAt(const CStory& story, std::int32_t position) {
    position = std::min(position, story.Length() - 1);
    return {position, position};
}

bool IsNavigableUnit(word::WdUnits unit) {
    return unit == word::wdCharacter || unit == word::wdSentence || unit == word::wdParagraph ||
           unit == word::wdStory;
}

}  // namespace

com::HRESULT CModelRange::get_Text(std::u16string* text) {
    const Span span = GetSpan();
    return Output(text, Story().Text(span.m_start, span.m_end));
}

com::HRESULT CModelRange::put_Text(const std::u16string& text) {
    const Span span = GetSpan();
    SetSpan(Story().Replace(span.m_start, span.m_end, text));
    return com::S_OK;
}

com::HRESULT CModelRange::get_Start(std::int32_t* start) {
    return Output(start, GetSpan().m_start);
}

com::HRESULT CModelRange::put_Start(std::int32_t start) {
    start = std::clamp(start, 0, Story().Length());
    SetSpan({start, std::max(start, GetSpan().m_end)});
    return com::S_OK;
}

com::HRESULT CModelRange::get_End(std::int32_t* end) {
    return Output(end, GetSpan().m_end);
}

com::HRESULT CModelRange::put_End(std::int32_t end) {
    end = std::clamp(end, 0, Story().Length());
    SetSpan({std::min(end, GetSpan().m_start), end});
    return com::S_OK;
}

com::HRESULT CModelRange::SetRange(std::int32_t start, std::int32_t end) {
    const std::int32_t length = Story().Length();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    SetSpan({std::min(start, end), std::max(start, end)});
    return com::S_OK;
}

com::HRESULT CModelRange::get_Information(word::WdInformation type, std::int32_t* value) {
    if (type != word::wdWithInTable) {
        return com::E_INVALIDARG;
    }
    const bool inTable = Story().ParagraphFormatAt(GetSpan().m_start).m_inTable;
    return Output(value, inTable ? word::wdTrue : word::wdFalse);
}

com::HRESULT CModelRange::get_Bookmarks(word::Bookmarks** bookmarks) {
    return HandOut(MakeObject<CModelBookmarks>(DocumentPtr(), GetSpan()), bookmarks);
}

com::HRESULT CModelRange::get_Paragraphs(word::Paragraphs** paragraphs) {
    return HandOut(MakeObject<CModelParagraphs>(DocumentPtr(), GetSpan()), paragraphs);
}

com::HRESULT CModelRange::get_Characters(word::Characters** characters) {
    return HandOut(MakeObject<CModelCharacters>(DocumentPtr(), GetSpan(), word::wdCharacter),
                   characters);
}

com::HRESULT CModelRange::get_Sentences(word::Sentences** sentences) {
    return HandOut(MakeObject<CModelSentences>(DocumentPtr(), GetSpan(), word::wdSentence),
                   sentences);
}

com::HRESULT CModelRange::get_Font(word::_Font** font) {
    return HandOut(MakeObject<CModelFont>(DocumentPtr(), GetSpan()), font);
}

com::HRESULT CModelRange::get_ParagraphFormat(word::_ParagraphFormat** format) {
    return HandOut(MakeObject<CModelParagraphFormat>(DocumentPtr(), GetSpan()), format);
}

com::HRESULT CModelRange::get_ListFormat(word::ListFormat** format) {
    return HandOut(MakeObject<CModelListFormat>(DocumentPtr(), GetSpan()), format);
}

com::HRESULT CModelRange::Select() {
    Document().SetSelection(GetSpan());
    return com::S_OK;
}

com::HRESULT CModelRange::EndOf(word::WdUnits unit, word::WdMovementType extend,
                                std::int32_t* moved) {
    if (!IsNavigableUnit(unit)) {
        return com::E_NOTIMPL;
    }
    const Span span = GetSpan();
    // The unit that holds the range's last character (or its position when collapsed).
    const std::int32_t anchor = span.m_end > span.m_start ? span.m_end - 1 : span.m_start;
    const std::int32_t end = Story().UnitAt(unit, anchor)->m_end;
    if (extend == word::wdExtend) {
        SetSpan({span.m_start, end});
    } else {
        SetSpan(CollapsedAt(Story(), end));
    }
    return moved == nullptr ? com::S_OK : Output(moved, end - span.m_end);
}

com::HRESULT CModelRange::MoveStart(word::WdUnits unit, std::int32_t count, std::int32_t* moved) {
    if (!IsNavigableUnit(unit)) {
        return com::E_NOTIMPL;
    }
    const Span span = GetSpan();
    const auto [start, units] = MoveByUnits(Story(), unit, span.m_start, count);
    SetSpan({start, std::max(start, span.m_end)});
    return moved == nullptr ? com::S_OK : Output(moved, units);
}

com::HRESULT CModelRange::MoveEnd(word::WdUnits unit, std::int32_t count, std::int32_t* moved) {
    if (!IsNavigableUnit(unit)) {
        return com::E_NOTIMPL;
    }
    const Span span = GetSpan();
    const auto [end, units] = MoveByUnits(Story(), unit, span.m_end, count);
    SetSpan({std::min(span.m_start, end), end});
    return moved == nullptr ? com::S_OK : Output(moved, units);
}

com::HRESULT CModelRange::Collapse(word::WdCollapseDirection direction) {
    const Span span = GetSpan();
    SetSpan(CollapsedAt(Story(), direction == word::wdCollapseEnd ? span.m_end : span.m_start));
    return com::S_OK;
}

com::HRESULT CModelRange::InsertParagraphAfter() {
    const Span span = GetSpan();
    // After the final paragraph mark the new mark goes before it, so the new (empty) paragraph
    // is the story's last one.
    const bool atStoryEnd = span.m_end >= Story().Length();
    const Span inserted = Story().Replace(span.m_end, span.m_end, u"\r");
    SetSpan(
        {std::min(span.m_start, inserted.m_start), atStoryEnd ? Story().Length() : inserted.m_end});
    return com::S_OK;
}

com::HRESULT CModelRange::Delete(word::WdUnits unit, std::int32_t count, std::int32_t* deleted) {
    Span span = GetSpan();
    std::int32_t units = 1;
    if (span.m_end == span.m_start) {
        // A collapsed range deletes count characters after it (before it when negative).
        if (unit != word::wdCharacter) {
            return com::E_NOTIMPL;
        }
        const std::int32_t other = std::clamp(span.m_start + count, 0, Story().Length());
        span = {std::min(span.m_start, other), std::max(span.m_start, other)};
        units = span.m_end - span.m_start;
    }
    const Span left = Story().Replace(span.m_start, span.m_end, u"");
    SetSpan(left);
    return deleted == nullptr ? com::S_OK : Output(deleted, span.m_end > span.m_start ? units : 0);
}

com::HRESULT CModelRange::Next(word::WdUnits unit, std::int32_t count, word::Range** next) {
    if (!IsNavigableUnit(unit) || count < 1) {
        return com::E_NOTIMPL;
    }
    const Span span = GetSpan();
    const std::int32_t anchor = span.m_end > span.m_start ? span.m_end - 1 : span.m_start;
    Span unitSpan = *Story().UnitAt(unit, anchor);
    for (; count > 0; --count) {
        if (unitSpan.m_end >= Story().Length()) {
            return Output(next, nullptr);
        }
        unitSpan = *Story().UnitAt(unit, unitSpan.m_end);
    }
    return HandOut(Document().MakeRange(unitSpan), next);
}

com::HRESULT CModelRange::get_Duplicate(word::Range** duplicate) {
    return HandOut(Document().MakeRange(GetSpan()), duplicate);
}

com::HRESULT CModelRange::get_FormattedText(word::Range** text) {
    return get_Duplicate(text);
}

com::HRESULT CModelRange::put_FormattedText(word::Range* text) {
    auto* source = dynamic_cast<CModelRange*>(text);
    if (source == nullptr) {
        return com::E_INVALIDARG;
    }
    CModelDocument& from = source->Document();
    const Span copied = source->GetSpan();
    // The fields whose results the copy takes in, read before this story changes.
    struct CopiedField {
        std::u16string m_code;
        Span m_result;  // from the copy's start
    };
    std::vector<CopiedField> fields;
    for (std::int32_t i = 0; i < from.FieldList().Count(); ++i) {
        const Span result = from.FieldList().Result(i);
        if (result.m_start >= copied.m_start && result.m_end <= copied.m_end) {
            fields.push_back({from.FieldList().Code(i),
                              {result.m_start - copied.m_start, result.m_end - copied.m_start}});
        }
    }
    const Span span = GetSpan();
    const Span copy = Story().ReplaceWithCopy(span.m_start, span.m_end, from.Story(), copied);
    for (const CopiedField& field : fields) {
        Document().FieldList().Add(field.m_code, {copy.m_start + field.m_result.m_start,
                                                  copy.m_start + field.m_result.m_end});
    }
    SetSpan(copy);
    return com::S_OK;
}

template <typename I>
Span CModelUnits<I>::Extent() const {
    // A collapsed range still has the unit at its position.
    const Span span = GetSpan();
    const std::int32_t end = std::min(std::max(span.m_end, span.m_start + 1), Story().Length());
    return {span.m_start, end};
}

template <typename I>
std::vector<Span> CModelUnits<I>::Sentences(Span within) const {
    return Story().SentencesIn(within.m_start, within.m_end);
}

template <typename I>
std::optional<Span> CModelUnits<I>::UnitAt(std::int32_t index) const {
    const Span extent = Extent();
    if (index < 1) {
        return std::nullopt;
    }
    if (m_unit == word::wdCharacter) {
        const std::int32_t start = extent.m_start + index - 1;
        return start < extent.m_end ? std::optional<Span>(Span{start, start + 1}) : std::nullopt;
    }
    const auto sentences = Sentences(extent);
    if (index > static_cast<std::int32_t>(sentences.size())) {
        return std::nullopt;
    }
    return sentences[static_cast<std::size_t>(index - 1)];
}

template <typename I>
com::HRESULT CModelUnits<I>::get_Count(std::int32_t* count) {
    const Span extent = Extent();
    return Output(count, m_unit == word::wdCharacter
                             ? std::max(0, extent.m_end - extent.m_start)
                             : static_cast<std::int32_t>(Sentences(extent).size()));
}

template <typename I>
com::HRESULT CModelUnits<I>::get_First(word::Range** first) {
    // Only the first (or last) character or paragraph is looked at: a document's first sentence
    // is asked for often.
    const Span extent = Extent();
    const auto units = Sentences({extent.m_start, extent.m_start + 1});
    const std::optional<Span> unit =
        m_unit == word::wdCharacter ? UnitAt(1)
                                    : (units.empty() ? std::nullopt : std::optional(units.front()));
    return unit ? HandOut(Document().MakeRange(*unit), first) : kErrorNoSuchMember;
}

template <typename I>
com::HRESULT CModelUnits<I>::get_Last(word::Range** last) {
    const Span extent = Extent();
    if (extent.m_end <= extent.m_start) {
        return kErrorNoSuchMember;
    }
    if (m_unit == word::wdCharacter) {
        return HandOut(Document().MakeRange({extent.m_end - 1, extent.m_end}), last);
    }
    const auto units = Sentences({extent.m_end - 1, extent.m_end});
    return units.empty() ? kErrorNoSuchMember : HandOut(Document().MakeRange(units.back()), last);
}

template <typename I>
com::HRESULT CModelUnits<I>::Item(std::int32_t index, word::Range** item) {
    const auto unit = UnitAt(index);
    return unit ? HandOut(Document().MakeRange(*unit), item) : kErrorNoSuchMember;
}

template class CModelUnits<word::Characters>;
template class CModelUnits<word::Sentences>;

}  // namespace quillora::wordmodel
