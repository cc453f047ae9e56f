#pragma once

#include <string>

namespace ww::preferences {

// Ints by key in the config folder's "preferences" file (key=value lines). Loaded on first
// use; every change is written at once, atomically. An unreadable file counts as empty; a
// value that cannot be read takes the default, is logged once, and the file as it was is kept
// beside it as "preferences.damaged".
int GetInt(const std::string& key, int defaultValue);
void SetInt(const std::string& key, int value);
bool HasKey(const std::string& key);
// Forgets what was loaded, so the next read loads the file again (a new config folder).
void Reload();

}  // namespace ww::preferences
