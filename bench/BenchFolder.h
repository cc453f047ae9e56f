#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace ww::bench {

// A folder of the run's own below /tmp/ww-bench-<pid>/, created on first use; the whole
// /tmp/ww-bench-<pid>/ goes when the benchmark program ends, so no run leaves its saves behind.
inline std::filesystem::path BenchFolder(const std::string& name) {
    struct Root {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ww-bench-" + std::to_string(::getpid()));
        ~Root() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Root root;
    const std::filesystem::path folder = root.path / name;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace ww::bench
