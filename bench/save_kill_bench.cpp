// A save loop killed 1000 times at random moments. After each kill the key reads back as the
// last value the writer had finished or the one it was writing: never a torn file, never an
// older value. Then the game's next start leaves none of the killed writes' temporary files.
// Counters: kills, saves finished, torn, lost, temporaries left by the kills and after the
// next start.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "bench/BenchFolder.h"
#include "data/SaveSystem.h"
#include "platform/Storage.h"

namespace {

namespace fs = std::filesystem;

int Temporaries(const fs::path& folder) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") && name.find(".tmp") != std::string::npos) ++count;
    }
    return count;
}

// What the next launch of the game does to the folder, long enough after the kills that
// their temporaries count as stale (a younger one may be another copy's write in flight).
bool NextStart(const fs::path& folder) {
    std::error_code ec;
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        fs::last_write_time(entry.path(), old, ec);
    }
    const fs::path script = folder.parent_path() / "quit.txt";
    std::ofstream(script) << "quit\n";
    const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ") +
                                WW_GAME_BINARY + " --headless --data-dir " + folder.string() +
                                " --config-dir " + (folder.parent_path() / "config").string() +
                                " --script " + script.string() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void BM_SaveLoopKilled(benchmark::State& state) {
    const int kills = static_cast<int>(state.range(0));
    const fs::path folder = ww::bench::BenchFolder("save-kills") / "data";
    fs::create_directories(folder);
    const fs::path previous = ww::storage::DataFolder();
    ww::storage::SetDataFolder(folder);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(200, 20000);  // microseconds
    long saves = 0, torn = 0, lost = 0;
    int temporaries = 0, stale = 0;
    for (auto _ : state) {
        ww::SaveSystem::SaveInt("Progress", 0);
        int last = 0;
        for (int k = 0; k < kills; ++k) {
            int fds[2];
            if (::pipe(fds) != 0) {
                state.SkipWithError("no pipe");
                return;
            }
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(fds[0]);
                for (int i = last + 1;; ++i) {
                    ww::SaveSystem::SaveInt("Progress", i);
                    if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
                }
            }
            ::close(fds[1]);
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            int finished = last;
            for (int value = 0; ::read(fds[0], &value, sizeof value) == sizeof value;) {
                finished = value;
            }
            ::close(fds[0]);
            saves += finished - last;
            const auto bytes = ww::storage::ReadFile(ww::SaveSystem::PathOf("Progress"));
            const auto loaded = ww::SaveSystem::LoadInt("Progress");
            if (!bytes) {
                ++lost;
            } else if (!loaded || loaded->x0fj3c2 > finished + 1) {
                ++torn;
            } else if (loaded->x0fj3c2 < finished) {
                ++lost;
            }
            last = loaded ? loaded->x0fj3c2 : finished;
        }
        temporaries = Temporaries(folder);
        if (!NextStart(folder)) state.SkipWithError("the game did not start");
        stale = Temporaries(folder);
    }
    ww::storage::SetDataFolder(previous);
    state.counters["kills"] = kills;
    state.counters["saves"] = static_cast<double>(saves);
    state.counters["torn"] = static_cast<double>(torn);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["temporaries_after_kills"] = temporaries;
    state.counters["temporaries_after_next_start"] = stale;
}
BENCHMARK(BM_SaveLoopKilled)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
