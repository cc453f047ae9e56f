#include "data/SaveSystem.h"

#include "platform/Log.h"
#include "platform/RecordCodec.h"
#include "platform/Storage.h"

namespace ww {
namespace {

std::uint64_t gLoads = 0;
// The file names of the listing in charge, if one is alive.
std::unordered_set<std::string>* gListed = nullptr;

std::string FileNameOf(const std::string& nameKey) {
    return storage::Base64Encode(nameKey);
}

void Write(const std::string& nameKey, const records::Bytes& bytes) {
    if (bytes.size() > SaveSystem::kMaxFileBytes) {
        log::Warn("could not save \"" + nameKey + "\" (" + std::to_string(bytes.size()) +
                  " bytes, more than the " + std::to_string(SaveSystem::kMaxFileBytes) +
                  " a save may hold); the previous value is kept");
        return;
    }
    const std::filesystem::path path = SaveSystem::PathOf(nameKey);
    std::string error;
    if (!storage::WriteFileAtomic(path, bytes, &error)) {
        log::Warn("could not save \"" + nameKey + "\" (" + error + "); the previous value is kept");
        SaveSystem::SaveFailed().Fire();
        return;
    }
    if (gListed != nullptr) gListed->insert(FileNameOf(nameKey));
}

// A save that is there but reads as no record (cut short, overwritten by something else): the
// game goes on with the key's default and will save over it, so a copy is kept beside it for
// whoever wants to look, and the log says where.
void KeepDamaged(const std::string& nameKey, const std::filesystem::path& path,
                 const records::Bytes& bytes) {
    std::filesystem::path copy = path;
    copy += ".damaged";
    std::error_code ec;
    std::string error;
    const bool kept =
        std::filesystem::exists(copy, ec) || storage::WriteFileAtomic(copy, bytes, &error);
    log::Warn("the save of \"" + nameKey + "\" (" + path.string() +
              ") is damaged; the game goes on with its first value" +
              (kept ? ", and the damaged file is kept as " + copy.string()
                    : " (the damaged file could not be kept: " + error + ")"));
}

std::optional<records::Record> Read(const std::string& nameKey) {
    if (gListed != nullptr && !gListed->contains(FileNameOf(nameKey))) return std::nullopt;
    ++gLoads;
    const std::filesystem::path path = SaveSystem::PathOf(nameKey);
    const auto bytes = storage::ReadFile(path, SaveSystem::kMaxFileBytes);
    if (!bytes) return std::nullopt;
    auto record = records::Decode(*bytes);
    if (!record) KeepDamaged(nameKey, path, *bytes);
    return record;
}

}  // namespace

std::filesystem::path SaveSystem::PathOf(const std::string& nameKey) {
    // The Base64 name may hold '/': such a path points into a folder that does not exist,
    // so its save fails with a message and its load finds nothing.
    return storage::DataFolder().string() + "/" + FileNameOf(nameKey);
}

SaveSystem::Listing::Listing() {
    if (gListed != nullptr) return;
    std::error_code ec;
    std::filesystem::directory_iterator entries(storage::DataFolder(), ec);
    // A folder that cannot be listed (no folder yet, no right to read it) tells nothing: the
    // loads then try their files as without a listing.
    if (ec) return;
    for (const auto& entry : entries) names_.insert(entry.path().filename().string());
    inCharge_ = true;
    gListed = &names_;
}

SaveSystem::Listing::~Listing() {
    if (inCharge_) gListed = nullptr;
}

HandlerList<>& SaveSystem::SaveFailed() {
    static HandlerList<> failed;
    return failed;
}

std::uint64_t SaveSystem::LoadCount() {
    return gLoads;
}

void SaveSystem::SaveString(const std::string& nameKey, const std::string& newString) {
    Write(nameKey, records::EncodeString(newString));
}

std::optional<std::string> SaveSystem::LoadString(const std::string& nameKey) {
    auto record = Read(nameKey);
    if (!record || record->kind != records::Record::Kind::String) return std::nullopt;
    return std::move(record->text);
}

void SaveSystem::SaveInt(const std::string& nameKey, int newInt) {
    const FVG3 value(newInt);
    Write(nameKey, records::EncodeInt32Class(kLibraryName, "FVG3", "x0fj3c2", value.x0fj3c2));
}

std::optional<FVG3> SaveSystem::LoadInt(const std::string& nameKey) {
    const auto record = Read(nameKey);
    if (!record || record->kind != records::Record::Kind::Int32Member ||
        record->className != "FVG3" || record->memberName != "x0fj3c2") {
        return std::nullopt;
    }
    return FVG3(record->intValue);
}

void SaveSystem::SaveBool(const std::string& nameKey, bool newBool) {
    const F9XJ value(newBool);
    Write(nameKey, records::EncodeBoolClass(kLibraryName, "F9XJ", "d09kjig", value.d09kjig));
}

std::optional<F9XJ> SaveSystem::LoadBool(const std::string& nameKey) {
    const auto record = Read(nameKey);
    if (!record || record->kind != records::Record::Kind::BoolMember ||
        record->className != "F9XJ" || record->memberName != "d09kjig") {
        return std::nullopt;
    }
    return F9XJ(record->boolValue);
}

}  // namespace ww
