/*
 * Gives each test folders of its own and points the storage, preference and log globals at them.
 * The constructor clears what an earlier run left, writes the settings, then redirects and
 * reloads; the destructor puts the log sink back, clears the locale overrides and deletes the
 * folders.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Storage.h"

namespace ww::test {

// A fresh data and config folder per test (with no clock server set), captured log lines, no
// scripted randomness.
class TempFolders {
  public:
    TempFolders() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "ww";
        // Parameterized tests have '/' in their names, which would split the folder name into
        // nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root = std::filesystem::temp_directory_path() /
               ("ww-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        data = root / "data";
        config = root / "config";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(config);
        // A game started on these folders never reaches the real network for its clock.
        std::ofstream(config / "settings") << "clock-url=\n";
        storage::SetDataFolder(data);
        storage::SetConfigFolder(config);
        preferences::Reload();
        random::ClearScript();
        log::ResetOnce();
        previousSink = log::SetSink([this](std::string_view level, std::string_view line) {
            lines.push_back(std::string(level) + ": " + std::string(line));
        });
    }
    ~TempFolders() {
        // Restored first: the sink set above captures `this` and must not outlive the object.
        log::SetSink(std::move(previousSink));
        preferences::Reload();
        locale::OverrideLanguageCode("");
        locale::OverrideDecimalSeparator(0);
        // With an error code, remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path root, data, config;
    std::vector<std::string> lines;
    log::Sink previousSink;
};

}  // namespace ww::test
