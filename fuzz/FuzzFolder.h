#pragma once

// A folder of its own for a fuzz target that reads files, made once per process.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace ww::fuzz {

// The readers say what they refuse; a fuzzer makes them refuse a great deal.
inline const bool kQuiet = (log::SetSink([](std::string_view, std::string_view) {}), true);

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("ww-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void Write(const std::filesystem::path& path, const std::uint8_t* data, size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void Write(const std::filesystem::path& path, const std::string& text) {
    Write(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace ww::fuzz
