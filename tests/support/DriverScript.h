#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Storage.h"
#include "support/TestEnv.h"

namespace ww::test {

// Plays a driver script on the real program, headless, in English with seed 7 and the given
// folders. What it printed (both streams) goes to `output` when asked for. Returns its exit
// status, -1 when it did not exit.
inline int PlayScript(const TempFolders& folders, const std::string& script,
                      std::string* output = nullptr) {
    const auto file = folders.root / "script.txt";
    std::ofstream(file) << script;
    const auto log = folders.root / "log.txt";
    const std::string command = std::string("env LANG=en_US.UTF-8 LANGUAGE= ") + WW_GAME_BINARY +
                                " --headless --seed 7 --data-dir " + folders.data.string() +
                                " --config-dir " + folders.config.string() + " --script " +
                                file.string() + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    if (output) *output = storage::ReadTextFile(log).value_or("");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ww::test
