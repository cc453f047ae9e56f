#pragma once

// libX11 reads the locale's Compose table (half a megabyte of text) each time a program opens
// its input method, which SDL does when it starts video: over 10 ms before the window can open.
// It can keep the parsed table in a cache folder instead, but only uses one that the player made
// (~/.compose-cache) or named ($XCOMPOSECACHE). The game names its own, in the player's cache
// folder, unless the player has one already. Compose keys work exactly as before.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ww::render {

// The folder to name in $XCOMPOSECACHE, or nothing where libX11 already has one, or would not
// use it (it never caches for root). `env` reads an environment variable (nullptr when unset).
std::optional<std::filesystem::path> ComposeCacheFolder(
    const std::function<const char*(const char*)>& env, bool isRoot);

// Names the folder (making it, private to the player) before SDL starts video. Any failure
// leaves things as they were.
void UseComposeCache();

}  // namespace ww::render
