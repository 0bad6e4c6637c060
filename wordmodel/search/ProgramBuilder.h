#pragma once

#include "wordmodel/search/FindOptions.h"
#include "wordmodel/search/PatternProgram.h"
#include "wordmodel/search/PatternSyntax.h"

namespace quillora::wordmodel {

// Turns parsed syntax into the program; fails only on a pattern too large to run.
FindError BuildProgram(const PatternSyntax& syntax, CompiledPattern& pattern);

}  // namespace quillora::wordmodel
