/*
 * Splits the work in two: one function decides on a path from the environment and a look at the
 * disk, creating nothing, and the other makes and checks that folder before exporting its name.
 */
#include "render/ComposeCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace ww::render {

std::optional<std::filesystem::path> ComposeCacheFolder(
    const std::function<const char*(const char*)>& env, bool isRoot) {
    if (isRoot) return std::nullopt;
    // An empty variable counts as unset, so an empty HOME gives no folder instead of a relative
    // path.
    auto set = [&env](const char* name) {
        const char* value = env(name);
        return value != nullptr && value[0] != '\0';
    };
    if (set("XCOMPOSECACHE")) return std::nullopt;
    // Only the X11 video driver reads the table.
    if (!set("DISPLAY")) return std::nullopt;
    if (set("SDL_VIDEODRIVER") && std::string(env("SDL_VIDEODRIVER")) != "x11") return std::nullopt;
    if (!set("HOME")) return std::nullopt;
    const std::filesystem::path home = env("HOME");
    std::error_code ec;
    if (std::filesystem::is_directory(home / ".compose-cache", ec)) return std::nullopt;
    // With HOME=/home/a and no XDG_CACHE_HOME, the result is
    // /home/a/.cache/whiskerwords/x11-compose.
    const std::filesystem::path cache =
        set("XDG_CACHE_HOME") ? std::filesystem::path(env("XDG_CACHE_HOME")) : home / ".cache";
    return cache / "whiskerwords" / "x11-compose";
}

void UseComposeCache() {
    const auto folder =
        ComposeCacheFolder([](const char* name) { return std::getenv(name); }, geteuid() == 0);
    if (!folder) return;
    std::error_code ec;
    // The error goes unread because mkdir below fails too if the parent is missing.
    std::filesystem::create_directories(folder->parent_path(), ec);
    // libX11 takes only a folder of the player's that nobody else can write to.
    if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) return;
    // After EEXIST the entry may have any owner or mode: 0755 passes, 0775 fails on the group
    // write bit.
    struct stat st {};
    if (::stat(folder->c_str(), &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 022) != 0)
        return;
    ::setenv("XCOMPOSECACHE", folder->c_str(), 0);
}

}  // namespace ww::render
