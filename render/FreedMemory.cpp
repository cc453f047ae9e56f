#include "render/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ww::render {

namespace {

// One trim walks the free lists once (well under a millisecond); this keeps it rare.
constexpr std::size_t kGiveBackFromBytes = std::size_t{2} << 20;
std::size_t dropped = 0;  // the caches live on the drawing thread alone

}  // namespace

void DroppedForGood(std::size_t bytes) {
    dropped += bytes;
    if (dropped < kGiveBackFromBytes) return;
    dropped = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace ww::render
