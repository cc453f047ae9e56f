#pragma once

// A line's box keeps room for marks and descenders, and how much differs by script: Devanagari
// leaves a deep room below its letters, an ideograph fills its box low. A block centred by its
// line boxes therefore sits high or low by script; centred by its letters it looks centred in
// every one.

#include "render/text/TextRenderer.h"

namespace ww::text {

// How far to move a block laid out at `px` down (in units of `px`; negative: up) so that its
// letters, from the top of the first line's to the foot of the last line's, stand in the middle
// of the block's height.
float LetterCentreShift(TextRenderer& renderer, const TextRenderer::Layout& layout, int px,
                        bool bold);

}  // namespace ww::text
