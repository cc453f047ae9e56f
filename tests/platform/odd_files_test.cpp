// Something other than a small regular file where the game expects one: every reader answers
// "none" at once, says it in one log line, and never blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "app/Driver.h"
#include "app/Settings.h"
#include "data/SaveSystem.h"
#include "platform/Preferences.h"
#include "platform/Storage.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

// The first three are not regular files and must draw the same log phrase; TooLarge is a regular
// file that breaks the size limit alone.
enum class Thing { Fifo, Folder, Device, TooLarge };

// Leaves the chosen thing at path, whose folder must exist already. It returns void because
// gtest's ASSERT macros return from the function they stand in, so a failed mkfifo ends this
// helper and not the calling test. tooLargeBytes matters to TooLarge alone.
void Put(Thing thing, const std::filesystem::path& path, size_t tooLargeBytes) {
    std::filesystem::remove(path);  // the test folders come with a settings file of their own
    switch (thing) {
        case Thing::Fifo:
            // Opening a FIFO for reading waits for a writer by default, and none comes here, so a
            // reader that simply opens it would hang.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Thing::Folder:
            std::filesystem::create_directory(path);
            break;
        case Thing::Device:
            // Reading /dev/zero never reaches an end, so a reader that reads until end of file
            // would not stop.
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case Thing::TooLarge:
            // One byte over is the smallest size that must be refused: for the settings limit of
            // 65536 bytes the file holds 65537.
            std::ofstream(path) << std::string(tooLargeBytes + 1, '#');
            break;
    }
}

struct Reader {
    const char* name;
    std::function<std::filesystem::path(const test::TempFolders&)> path;
    size_t maxBytes;
    std::function<bool(const test::TempFolders&)>
        readsNone;  // true when the reader fell back to its default
};

const Reader kReaders[] = {
    {"save file", [](const auto&) { return SaveSystem::PathOf("GoldFish"); },
     SaveSystem::kMaxFileBytes, [](const auto&) { return !SaveSystem::LoadInt("GoldFish"); }},
    {"preferences", [](const auto& f) { return f.config / "preferences"; }, 1 << 20,
     [](const auto&) {
         preferences::Reload();
         // 7 is the default passed in, so getting it back means no stored value was used.
         return preferences::GetInt("IsBGM", 7) == 7;
     }},
    {"settings", [](const auto& f) { return f.config / "settings"; }, 64 * 1024,
     [](const auto&) { return LoadSettings(Options{}).storeUrl.empty(); }},
    {"driver script", [](const auto& f) { return f.root / "script.txt"; }, Driver::kMaxScriptBytes,
     [](const auto& f) {
         Driver driver;
         std::string error;
         return !driver.Load(f.root / "script.txt", &error) && !error.empty();
     }},
};

TEST(SpecialFiles, EveryReaderAnswersNoneAtOnceAndSaysWhy) {
    const std::pair<Thing, const char*> things[] = {{Thing::Fifo, "is not a regular file"},
                                                    {Thing::Folder, "is not a regular file"},
                                                    {Thing::Device, "is not a regular file"},
                                                    {Thing::TooLarge, "is larger than"}};
    for (const Reader& reader : kReaders) {
        for (const auto& [thing, said] : things) {
            test::TempFolders folders;
            const auto path = reader.path(folders);
            Put(thing, path, reader.maxBytes);
            SCOPED_TRACE(std::string(reader.name) + ": " + said);
            EXPECT_TRUE(reader.readsNone(folders));
            EXPECT_TRUE(folders.Logged(path.string() + " " + said)) << folders.lines.size();
        }
    }
}

TEST(SpecialFiles, AMissingFileIsQuietAndASmallOneReads) {
    test::TempFolders folders;
    // Starts non-empty so that the check below proves ReadFile cleared it for a missing file.
    std::string why = "x";
    EXPECT_FALSE(storage::ReadFile(folders.root / "nothing", 10, &why));
    EXPECT_TRUE(why.empty());
    EXPECT_TRUE(folders.lines.empty());
    std::ofstream(folders.root / "ten") << "0123456789";
    // Ten bytes under a limit of ten still read: the limit is inclusive.
    EXPECT_EQ(storage::ReadTextFile(folders.root / "ten", 10).value_or(""), "0123456789");
}

}  // namespace
}  // namespace ww
