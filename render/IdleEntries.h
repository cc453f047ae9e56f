#pragma once

// Once a second the caches of pictures and texts look for the entries no frame has drawn for
// kIdleFrames frames; when those hold a quarter of the cache's bytes or more, they all go. A
// screen left behind is then given back, while what the screen on show draws in a slow loop
// (a few idle entries at a time) stays and is not drawn again on each pass.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "render/FreedMemory.h"

namespace ww::render {

// 3 s at 30 frames a second.
inline constexpr std::uint64_t kIdleFrames = 90;
inline constexpr std::uint64_t kIdleCheckEvery = 30;

// `entries` has `frame` (last use) and `bytes` per entry, in any order; `drop(it)` removes one
// entry from the cache (its index, its bytes and the list) and returns the next. Returns the
// bytes dropped.
template <typename List, typename Drop>
std::size_t DropIdleEntries(List& entries, std::uint64_t frame, std::size_t cacheBytes, Drop drop) {
    if (frame % kIdleCheckEvery != 0) return 0;
    const auto idle = [frame](const auto& entry) { return entry.frame + kIdleFrames < frame; };
    std::size_t idleBytes = 0;
    for (const auto& entry : entries) {
        if (idle(entry)) idleBytes += entry.bytes;
    }
    if (idleBytes == 0 || idleBytes * 4 < cacheBytes) return 0;
    for (auto it = entries.begin(); it != entries.end();) it = idle(*it) ? drop(it) : std::next(it);
    DroppedForGood(idleBytes);
    return idleBytes;
}

}  // namespace ww::render
