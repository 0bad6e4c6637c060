#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quillora/CorporaLib.h"

namespace quillora::engine {

// The reply halves of the corpus and update requests, apart from their transfers so that any
// reply can be fed to them.

// Appends the libraries of a listing reply to list: 0, or 1 for a reply that is not JSON.
int ParseCorpusList(std::string_view reply, std::vector<_Corpora>& list);
// The entries of an export reply: UTF-8 lines (LF or CR LF), source and target in turn.
std::vector<_CorporaItem> ParseCorpusItems(std::string_view reply);
// 0 when a term pair was added, 1 for a reply that is not JSON, 2 for one without the pair's id.
int ParseAddPairReply(std::string_view reply);
// The version an update reply names: 0, the service's code, or 1 for a reply that is not JSON.
int ParseUpdateReply(std::string_view reply, std::u16string& version);

}  // namespace quillora::engine
