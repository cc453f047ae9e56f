#pragma once

// Pixels a cache lets go of for good (a screen left behind) are freed inside the heap, where
// the allocator keeps them resident until it is asked to give free pages back. The caches count
// what they drop; past a few MB the pages go back to the system, so a screen left does not stay
// in the process's resident memory.

#include <cstddef>

namespace ww::render {

void DroppedForGood(std::size_t bytes);

}  // namespace ww::render
