#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ww::storage {

using Bytes = std::vector<std::uint8_t>;

// The per-user data folder: --data-dir, else $XDG_DATA_HOME/whiskerwords, else
// ~/.local/share/whiskerwords. Created on first use, which also removes the temporary files
// (".<name>.tmp<digits>", older than a minute) of writes killed before they finished; the
// config folder likewise.
void SetDataFolder(std::filesystem::path folder);
std::filesystem::path DataFolder();
// The per-user config folder (preferences, settings): --config-dir, else
// $XDG_CONFIG_HOME/whiskerwords, else ~/.config/whiskerwords.
void SetConfigFolder(std::filesystem::path folder);
std::filesystem::path ConfigFolder();
std::filesystem::path DefaultDataFolder();
std::filesystem::path DefaultConfigFolder();

// Writes a temporary file beside the target, syncs it, renames it over the target and syncs
// the folder: a crash leaves the old content or the new, never a torn file. On failure the
// old file is untouched and `error` says why.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
// True when files can be saved in the folder (it is made if missing): a small file is written
// and removed there. `why` says what failed.
bool CanWriteFolder(const std::filesystem::path& folder, std::string* why = nullptr);
// The whole file, or nothing when it is missing, not a regular file (a FIFO or a device never
// blocks the call), unreadable, or larger than `maxBytes`. Anything but a missing file is said
// in one log line naming the file; `why` gets the reason (empty for a missing file). The file is
// closed before returning in every case.
std::optional<Bytes> ReadFile(const std::filesystem::path& path, size_t maxBytes = 1 << 20,
                              std::string* why = nullptr);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        size_t maxBytes = 16 << 20, std::string* why = nullptr);

// `folder` / `relative` when that path stays inside `folder` (no absolute path, no ".." that
// climbs out, no NUL); nothing otherwise. Paths built from content go through this.
std::optional<std::filesystem::path> InsideFolder(const std::filesystem::path& folder,
                                                  const std::string& relative);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view text);

}  // namespace ww::storage
