#pragma once

// Where a line of text may wrap. Pure logic, shared by measuring and drawing.

#include <string_view>
#include <vector>

#include "render/text/TextRuns.h"

namespace ww::text {

// result[i] is true when a line may start at code point i: after spaces in space-separated
// scripts, between ideographs and kana (never before closing punctuation or small kana, never
// after an opening bracket), after a hyphen inside a word. result[0] is false.
std::vector<bool> FindBreakOpportunities(std::u32string_view text,
                                         const std::vector<Script>& classes);

// True when a forced break before code point i keeps every cluster whole: not before a mark,
// joiner or emoji modifier, not after a joiner or a virama, not inside a flag.
bool IsClusterBoundary(std::u32string_view text, std::size_t i);

}  // namespace ww::text
