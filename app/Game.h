#pragma once

#include "app/Options.h"

namespace ww {

// Sets up storage, settings, random, sound and drawing, builds the scene and runs the frame
// loop. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace ww
