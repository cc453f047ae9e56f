#pragma once

// The caches of pictures and texts keep their entries in order of use, most recent first. Once
// a second they look at the cold end: the entries no frame has drawn for kIdleFrames frames go,
// all together, when they hold a quarter of the cache's bytes or more. A screen left behind is
// then given back, while what the screen on show draws in a slow loop (its idle tail is small)
// stays and is not drawn again on each pass.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "render/FreedMemory.h"

namespace ww::render {

// 3 s at 30 frames a second.
inline constexpr std::uint64_t kIdleFrames = 90;
inline constexpr std::uint64_t kIdleCheckEvery = 30;

// `entries` has `frame` (last use) and `bytes` per entry; `drop(it)` removes one entry from the
// cache (its index, its bytes and the list). Returns the bytes dropped.
template <typename List, typename Drop>
std::size_t DropIdleTail(List& entries, std::uint64_t frame, std::size_t cacheBytes, Drop drop) {
    if (frame % kIdleCheckEvery != 0) return 0;
    std::size_t idle = 0;
    auto first = entries.end();
    while (first != entries.begin()) {
        const auto before = std::prev(first);
        if (before->frame + kIdleFrames >= frame) break;
        idle += before->bytes;
        first = before;
    }
    if (idle == 0 || idle * 4 < cacheBytes) return 0;
    while (first != entries.end()) first = drop(first);
    DroppedForGood(idle);
    return idle;
}

}  // namespace ww::render
