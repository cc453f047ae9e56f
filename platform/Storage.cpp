#include "platform/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/Log.h"

namespace ww::storage {
namespace {

std::filesystem::path& DataFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path& ConfigFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') {
        return std::filesystem::path(value) / "whiskerwords";
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && home[0] ? home : "/tmp";
    return base / fallback / "whiskerwords";
}

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// ".<file>.tmp<digits>": the temporary name WriteFileAtomic gives a file while it writes it.
bool IsOurTemporaryName(const std::string& name) {
    const size_t tmp = name.rfind(".tmp");
    if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos || tmp < 2) return false;
    const std::string digits = name.substr(tmp + 4);
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a write killed between creating its temporary file and renaming it leaves behind.
// A temporary file younger than a minute may belong to a write in flight in another copy of
// the game on the same folder, so it stays.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        if (!IsOurTemporaryName(entry.path().filename().string())) continue;
        const auto written = entry.last_write_time(entryError);
        if (entryError || now - written < std::chrono::minutes(1)) continue;
        std::filesystem::remove(entry.path(), entryError);
    }
}

}  // namespace

void SetDataFolder(std::filesystem::path folder) {
    DataFolderSetting() = std::move(folder);
}
void SetConfigFolder(std::filesystem::path folder) {
    ConfigFolderSetting() = std::move(folder);
}
std::filesystem::path DefaultDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path DefaultConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

namespace {

// A folder is created once, the first time it is asked for after being set (at start-up), and
// cleared then of the temporary files of writes that never finished.
const std::filesystem::path& Ensure(std::filesystem::path& folder, std::filesystem::path& ensured,
                                    std::filesystem::path (*fallback)()) {
    if (folder.empty()) folder = fallback();
    if (ensured != folder) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        RemoveStaleTemporaries(folder);
        ensured = folder;
    }
    return folder;
}

}  // namespace

std::filesystem::path DataFolder() {
    static std::filesystem::path ensured;
    return Ensure(DataFolderSetting(), ensured, DefaultDataFolder);
}

std::filesystem::path ConfigFolder() {
    static std::filesystem::path ensured;
    return Ensure(ConfigFolderSetting(), ensured, DefaultConfigFolder);
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    static std::mt19937_64 names{std::random_device{}()};
    std::string tempName = ".";
    tempName.append(path.filename().string());
    tempName.append(".tmp");
    // The process id first: a forked copy draws the same random numbers as its parent.
    tempName.append(std::to_string(::getpid()));
    tempName.append(std::to_string(names() % 1000000007));
    const std::filesystem::path temp = folder / tempName;

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ErrnoText("cannot create " + temp.string()));
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const std::string why = ErrnoText("cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (::close(fd) != 0) {
        const std::string why = ErrnoText("cannot close " + temp.string());
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = ErrnoText("cannot replace " + path.string());
        ::unlink(temp.c_str());
        return fail(why);
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool CanWriteFolder(const std::filesystem::path& folder, std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path probe = folder / ".write-probe";
    const std::uint8_t byte = 0;
    if (!WriteFileAtomic(probe, std::span<const std::uint8_t>(&byte, 1), why)) return false;
    std::filesystem::remove(probe, ec);
    return true;
}

std::optional<Bytes> ReadFile(const std::filesystem::path& path, size_t maxBytes,
                              std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<Bytes> {
        log::Warn(path.string() + " " + reason + "; it is ignored");
        if (why) *why = reason;
        return std::nullopt;
    };
    // O_NONBLOCK: a FIFO or a device in place of a file must not block the open. The type is
    // then checked on the open descriptor itself, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            if (why) why->clear();
            return std::nullopt;
        }
        return refuse(ErrnoText("cannot be opened"));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const std::string reason = ErrnoText("cannot be read");
        ::close(fd);
        return refuse(reason);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("is not a regular file");
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return refuse("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // The size is known: read exactly that much, with no extra call to find the end.
    Bytes bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank while we read: keep what is there
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, size_t maxBytes,
                                        std::string* why) {
    auto bytes = ReadFile(path, maxBytes, why);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::filesystem::path> InsideFolder(const std::filesystem::path& folder,
                                                  const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos) return std::nullopt;
    // One plain name (a word's recording, a save) cannot leave the folder: no parsing needed.
    if (relative.find('/') == std::string::npos) {
        if (relative == "." || relative == "..") return std::nullopt;
        return folder / relative;
    }
    const std::filesystem::path part(relative);
    if (part.is_absolute() || part.has_root_name() || part.has_root_directory())
        return std::nullopt;
    // Inside means: after "." and ".." are resolved, the path never leaves the folder.
    int depth = 0;
    for (const auto& piece : part.lexically_normal()) {
        if (piece == "..")
            --depth;
        else if (!piece.empty() && piece != ".")
            ++depth;
        if (depth < 0) return std::nullopt;
    }
    if (depth == 0) return std::nullopt;  // the folder itself is no file in it
    return folder / part.lexically_normal();
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        const unsigned v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace ww::storage
