/*
 * Turns JSON descriptions into figure assets, plays their animations and computes where the parts
 * stand at a given time. FigureLibrary reads a folder, lets worker threads parse the texts, then
 * checks picture sources and stores the assets by name. A FigureDisplay binds one asset to a
 * FigureState, which advances time and fires events, and to a skeleton, which holds the chosen
 * skin. PoseAt lays the animation's tracks over the rest values, then carries parents over to
 * children. State and display keep raw pointers into the asset, so it must outlive them.
 */
#include "platform/Figure.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/HexColor.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace ww {

const FigureAnimation* FigureAsset::FindAnimation(const std::string& animation) const {
    for (const auto& a : animations) {
        if (a.name == animation) return &a;
    }
    return nullptr;
}

const FigureSkin* FigureAsset::FindSkin(const std::string& skin) const {
    for (const auto& s : skins) {
        if (s.name == skin) return &s;
    }
    return nullptr;
}

// During parsing this sees just the parts read so far, which is how the parser enforces that
// parents are listed before their children.
const FigurePart* FigureAsset::FindPart(const std::string& part) const {
    for (const auto& p : parts) {
        if (p.name == part) return &p;
    }
    return nullptr;
}

const FigureEventData* FigureAsset::FindEvent(const std::string& event) const {
    // The definitions are held by pointer, so the address returned stays good while the list
    // grows; animations store it.
    for (const auto& e : eventDefinitions) {
        if (e->name == event) return e.get();
    }
    return nullptr;
}

// ---- Parsing --------------------------------------------------------------------------------

namespace {

using json::Float;
using json::Int;
using json::Items;
using json::Member;
using json::String;

Color ColorOf(const json::Value& v, Color fallback) {
    Color c = fallback;
    // Parsing goes into a copy, so whatever a failed parse leaves in it is dropped and the
    // fallback comes back unchanged.
    if (v.is_string() && ParseHexColor(String(v), c)) return c;
    return fallback;
}

bool IsKnownSpriteKind(const json::Value& sprite) {
    // A missing sprite, or one without a kind, is accepted. Just a kind that is given and not
    // listed fails, so this list has to match the one in SpriteOf.
    if (!sprite.is_object() || !sprite.contains("kind")) return true;
    const std::string kind = String(Member(sprite, "kind"));
    for (const char* known : {"box", "circle", "ring", "star", "emoji", "image"}) {
        if (kind == known) return true;
    }
    return false;
}

bool IsKnownProperty(const std::string& property) {
    // Keep in step with PropertyOf: a name accepted here but missing there would parse well and
    // then be left out of the pose.
    for (const char* known : {"x", "y", "rotation", "scaleX", "scaleY", "scale", "alpha"}) {
        if (property == known) return true;
    }
    return false;
}

Sprite SpriteOf(const json::Value& v) {
    Sprite s;
    if (!v.is_object()) return s;
    const std::string kind = String(Member(v, "kind"));
    if (kind == "box")
        s.kind = Sprite::Kind::RoundBox;
    else if (kind == "circle")
        s.kind = Sprite::Kind::Circle;
    else if (kind == "ring")
        s.kind = Sprite::Kind::Ring;
    else if (kind == "star")
        s.kind = Sprite::Kind::Star;
    else if (kind == "emoji")
        s.kind = Sprite::Kind::Emoji;
    else if (kind == "image")
        s.kind = Sprite::Kind::Image;
    s.name = String(Member(v, "name"), kind);
    s.source = String(Member(v, "source"));
    s.fill = ColorOf(Member(v, "fill"), Color::White());
    // Without a bottom colour the top one is used for both, so the order of these two lines
    // matters.
    s.fillBottom = ColorOf(Member(v, "fillBottom"), s.fill);
    s.stroke = ColorOf(Member(v, "stroke"), Color{0, 0, 0, 0});
    s.strokeWidth = Float(Member(v, "strokeWidth"));
    s.cornerRadius = Float(Member(v, "radius"));
    s.points = Int(Member(v, "points"), 5);
    return s;
}

}  // namespace

// Stops at the first problem, returning null with the reason in error if one was passed. Parts and
// events are read before the skins and animations that name them, because each name is checked
// against what is already in the asset. Several threads run this at once on different texts, so it
// must write only to its own asset and error.
std::unique_ptr<FigureAsset> ParseFigureAsset(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<FigureAsset> {
        if (error) *error = why;
        return nullptr;
    };
    std::string parseError;
    const auto doc = json::Parse(text, &parseError);
    if (!doc) return fail(parseError);
    if (!doc->is_object()) return fail("a figure is a JSON object");
    auto asset = std::make_unique<FigureAsset>();
    asset->name = String(Member(*doc, "name"));
    if (asset->name.empty()) return fail("the figure has no name");
    asset->width = Float(Member(*doc, "width"), 400.0f);
    asset->height = Float(Member(*doc, "height"), 400.0f);

    // Every list is sized once: grown by doubling, the figures kept a third more than they use,
    // for the whole run.
    asset->parts.reserve(Items(Member(*doc, "parts")).size());
    asset->skins.reserve(Items(Member(*doc, "skins")).size());
    asset->animations.reserve(Items(Member(*doc, "animations")).size());
    for (const auto& p : Items(Member(*doc, "parts"))) {
        FigurePart part;
        part.name = String(Member(p, "name"));
        if (part.name.empty()) return fail("a part has no name");
        // Skins, tracks and children refer to parts by name, so a name must mean one part.
        if (asset->FindPart(part.name)) return fail("two parts are named " + part.name);
        part.parent = String(Member(p, "parent"));
        // Requiring the parent to be listed earlier rules out cycles and a part that is its own
        // parent, and lets PoseAt place the whole figure in one pass.
        if (!part.parent.empty() && !asset->FindPart(part.parent)) {
            return fail("part " + part.name + " names parent " + part.parent +
                        ", which is not listed before it");
        }
        part.position = {Float(Member(p, "x")), Float(Member(p, "y"))};
        part.size = {Float(Member(p, "w")), Float(Member(p, "h"))};
        part.rotation = Float(Member(p, "rotation"));
        part.scale = {Float(Member(p, "scaleX"), 1.0f), Float(Member(p, "scaleY"), 1.0f)};
        part.alpha = Float(Member(p, "alpha"), 1.0f);
        const json::Value& sprite = Member(p, "sprite");
        // Checked before SpriteOf, which would leave an unknown kind at the sprite's default
        // without a word.
        if (!IsKnownSpriteKind(sprite)) {
            return fail("part " + part.name + " has a sprite of unknown kind " +
                        String(Member(sprite, "kind"), "(not text)"));
        }
        part.sprite = SpriteOf(sprite);
        part.text = String(Member(p, "text"));
        part.textSize = Float(Member(p, "textSize"));
        part.textColor = ColorOf(Member(p, "textColor"), Color::Black());
        asset->parts.push_back(std::move(part));
    }
    for (const auto& e : Items(Member(*doc, "events"))) {
        auto event = std::make_unique<FigureEventData>();
        event->name = String(e);
        if (event->name.empty()) return fail("an event has no name");
        asset->eventDefinitions.push_back(std::move(event));
    }
    for (const auto& s : Items(Member(*doc, "skins"))) {
        FigureSkin skin;
        skin.name = String(Member(s, "name"));
        for (const auto& [partName, sprite] : json::Members(Member(s, "sprites"))) {
            if (!asset->FindPart(partName))
                return fail("skin " + skin.name + " names unknown part " + partName);
            if (!IsKnownSpriteKind(sprite)) {
                return fail("skin " + skin.name + " gives part " + partName +
                            " a sprite of unknown kind " +
                            String(Member(sprite, "kind"), "(not text)"));
            }
            skin.sprites[partName] = SpriteOf(sprite);
        }
        for (const auto& [partName, text] : json::Members(Member(s, "texts"))) {
            const FigurePart* part = asset->FindPart(partName);
            if (!part) return fail("skin " + skin.name + " names unknown part " + partName);
            // A part counts as a label when its own text is not empty; a skin can change that text
            // but cannot turn another part into a label.
            if (part->text.empty())
                return fail("skin " + skin.name + " gives a text to " + partName +
                            ", which is not a label part");
            skin.texts[partName] = String(text);
        }
        asset->skins.push_back(std::move(skin));
    }
    for (const auto& a : Items(Member(*doc, "animations"))) {
        FigureAnimation animation;
        animation.name = String(Member(a, "name"));
        // Kept above zero because looping subtracts the duration again and again and also divides
        // by it. A file that says 0 gets 0.0001.
        animation.duration = std::max(0.0001f, Float(Member(a, "duration"), 1.0f));
        animation.tracks.reserve(Items(Member(a, "tracks")).size());
        animation.events.reserve(Items(Member(a, "events")).size());
        for (const auto& t : Items(Member(a, "tracks"))) {
            FigureTrack track;
            track.part = String(Member(t, "part"));
            track.property = String(Member(t, "property"));
            if (!IsKnownProperty(track.property)) {
                return fail("animation " + animation.name + " moves " + track.part +
                            " by unknown property \"" + track.property + "\"");
            }
            if (!asset->FindPart(track.part)) {
                return fail("animation " + animation.name + " moves unknown part " + track.part);
            }
            track.keys.reserve(Items(Member(t, "keys")).size());
            for (const auto& k : Items(Member(t, "keys"))) {
                // A key is a pair of time and value, so [0.5, 20] means 20 at half a second.
                track.keys.push_back({Float(json::Item(k, 0)), Float(json::Item(k, 1))});
            }
            // Sample takes the first and last keys as the ends and searches forward between them,
            // so the times must ascend whatever the order in the file.
            std::sort(track.keys.begin(), track.keys.end(),
                      [](const FigureKey& x, const FigureKey& y) { return x.time < y.time; });
            animation.tracks.push_back(std::move(track));
        }
        for (const auto& e : Items(Member(a, "events"))) {
            const std::string eventName = String(Member(e, "name"));
            const FigureEventData* event = asset->FindEvent(eventName);
            // Events must be declared in the figure's own list, so a misspelt name fails here
            // instead of raising something no handler knows.
            if (!event) {
                return fail("animation " + animation.name + " raises the undeclared event \"" +
                            eventName + "\"");
            }
            animation.events.emplace_back(Float(Member(e, "time")), event);
        }
        // FireBetween walks this list from front to back, so sorting makes events within one step
        // fire in time order.
        std::sort(animation.events.begin(), animation.events.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        asset->animations.push_back(std::move(animation));
    }
    return asset;
}

// ---- Playing --------------------------------------------------------------------------------

namespace {
// Just below zero, because FireBetween leaves out its lower bound: an event at time 0 still fires
// on the first update and at the start of each loop.
constexpr float kBeforeStart = -1e-6f;
}

void FigureState::Bind(const FigureAsset* asset) {
    asset_ = asset;
    current_ = {};
    lastTime_ = kBeforeStart;
    // A new generation ends an event report that is under way when a handler rebinds the figure.
    ++generation_;
}

void FigureState::Play(const std::string& animation, bool loop) {
    const FigureAnimation* found = asset_ ? asset_->FindAnimation(animation) : nullptr;
    // An unknown name leaves the present animation running. A known one starts from 0, even when
    // it is the one already playing.
    if (!found) {
        log::Once("figure " + (asset_ ? asset_->name : std::string("(none)")) +
                  " has no animation \"" + animation + "\"");
        return;
    }
    current_ = {found, loop, 0.0f};
    lastTime_ = kBeforeStart;
    ++generation_;
}

bool FigureState::IsComplete() const {
    // Update stops a single run exactly at the duration, so this comparison becomes true at the
    // end. A loop is never complete.
    return current_.animation && !current_.loop && current_.time >= current_.animation->duration;
}

std::string FigureState::CurrentAnimationName() const {
    return current_.animation ? current_.animation->name : std::string();
}

// Fires the events after the first bound and up to and including the second. Steps of 0 to 0.5 and
// 0.5 to 1 therefore fire an event at 0.5 once, in the first. Returns false when a handler called
// Play or Bind; the caller must then leave the state alone, as it belongs to the new animation. An
// animation must be current.
bool FigureState::FireBetween(float after, float upTo) {
    // Both are copied first, since a handler may replace current_ during the loop.
    const std::uint64_t generation = generation_;
    const FigureAnimation* animation = current_.animation;
    for (const auto& [time, event] : animation->events) {
        if (time <= after || time > upTo) continue;
        // A handler that starts another animation ends this report: the rest of the list
        // hears the new animation's events instead.
        handlers_.FireWhile([&] { return generation == generation_; }, current_, *event);
        if (generation != generation_) return false;
    }
    return true;
}

void FigureState::Update(float deltaSeconds) {
    const FigureAnimation* animation = current_.animation;
    // A step of 0 is let through: right after Play it fires the events at time 0.
    if (!animation || deltaSeconds < 0.0f) return;
    const float duration = animation->duration;
    if (!current_.loop) {
        // The end was already reported, so a finished animation does nothing more.
        if (lastTime_ >= duration) return;
        const float t = std::min(duration, current_.time + deltaSeconds);
        const float last = lastTime_;
        // Stored before firing, so handlers see the new time, and a handler that calls Play does
        // not have its fresh start overwritten afterwards.
        current_.time = t;
        lastTime_ = t;
        FireBetween(last, t);
        return;
    }
    float t = current_.time + deltaSeconds;
    float last = lastTime_;
    int wraps = 0;
    // Each pass finishes one loop and fires what was left of it. With duration 1, time 0.8 and a
    // step of 0.5, t is 1.3: events after 0.8 up to 1 fire, then t becomes 0.3 and those from 0 to
    // 0.3 follow below. The cap bounds the work of a huge step; loops beyond it pass without
    // events.
    while (t >= duration && wraps++ < 1000) {
        current_.time = duration;
        // A handler has started something else, so the rest of this step is dropped.
        if (!FireBetween(last, duration)) return;
        t -= duration;
        last = kBeforeStart;
    }
    if (t >= duration) t = std::fmod(t, duration);  // a step of more than a thousand loops
    current_.time = t;
    lastTime_ = t;
    FireBetween(last, t);
}

void FigureSkeleton::SetSkin(const std::string& skin) {
    // An unknown skin is logged and the one chosen before stays.
    if (!asset_ || !asset_->FindSkin(skin)) {
        log::Once("figure " + (asset_ ? asset_->name : std::string("(none)")) + " has no skin \"" +
                  skin + "\"");
        return;
    }
    skin_ = skin;
}

void FigureDisplay::Bind(const FigureAsset* asset) {
    asset_ = asset;
    state_.Bind(asset);
    skeleton_.Bind(asset);
    // The first skin listed is the default. The skeleton must be bound before this, because
    // SetSkin looks the name up in the skeleton's asset.
    if (asset && !asset->skins.empty()) skeleton_.SetSkin(asset->skins.front().name);
}

namespace {

// Before the first key and after the last the value is held; a track without keys gives 0. Between
// keys it eases: from 0 at time 0 to 10 at time 1, time 0.25 gives 1.5625 where a straight line
// would give 2.5, and time 0.5 gives 5.
float Sample(const FigureTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after the time closes the segment, and the one before it opens it.
        if (time <= keys[i].time) {
            const FigureKey& a = keys[i - 1];
            const FigureKey& b = keys[i];
            const float span = b.time - a.time;
            float u = span > 0.0f ? (time - a.time) / span : 1.0f;
            u = u * u * (3.0f - 2.0f * u);  // smooth in and out between keys
            return a.value + (b.value - a.value) * u;
        }
    }
    // Reached when no comparison held, as with a time that is not a number.
    return keys.back().value;
}

}  // namespace

namespace {

enum Property { kX, kY, kRotation, kScaleX, kScaleY, kScale, kAlpha, kUnknown };

// Lets Links turn the text into a number once, so that PoseAt compares no strings for each track.
Property PropertyOf(const std::string& name) {
    static const std::pair<const char*, Property> kNames[] = {
        {"x", kX},           {"y", kY},         {"rotation", kRotation}, {"scaleX", kScaleX},
        {"scaleY", kScaleY}, {"scale", kScale}, {"alpha", kAlpha}};
    for (const auto& [text, property] : kNames) {
        if (name == text) return property;
    }
    return kUnknown;
}

}  // namespace

// Resolves the names of parents, skin entries and tracks to indices and pointers, and keeps the
// result until the asset, skin or animation changes. Though const, it rewrites the cached links,
// so one display must not be posed from two threads at once.
const FigureDisplay::PoseLinks& FigureDisplay::Links() const {
    const FigureSkin* skin = asset_ ? asset_->FindSkin(skeleton_.Skin()) : nullptr;
    const FigureAnimation* animation = state_.Current().animation;
    PoseLinks& links = links_;
    // The pointers identify what the links were built from; the size check also rebuilds them when
    // the number of parts differs.
    if (links.asset == asset_ && links.skin == skin && links.animation == animation &&
        links.parents.size() == (asset_ ? asset_->parts.size() : 0)) {
        return links;
    }
    links = PoseLinks{asset_, skin, animation, {}, {}, {}, {}};
    if (!asset_) return links;
    const auto& parts = asset_->parts;
    // The keys are views of the part names, so the map must not outlive this call.
    std::unordered_map<std::string_view, int> index;
    index.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        index.emplace(parts[i].name, static_cast<int>(i));
    }
    for (const FigurePart& part : parts) {
        const auto parent = part.parent.empty() ? index.end() : index.find(part.parent);
        // -1 marks a part without a parent, whose values are already in the figure's frame.
        links.parents.push_back(parent == index.end() ? -1 : parent->second);
        const Sprite* sprite = &part.sprite;
        const std::string* text = &part.text;
        if (skin) {
            // Picture and text are replaced separately, so a skin may change one and leave the
            // other as the part has it.
            if (auto it = skin->sprites.find(part.name); it != skin->sprites.end()) {
                sprite = &it->second;
            }
            if (auto it = skin->texts.find(part.name); it != skin->texts.end()) {
                text = &it->second;
            }
        }
        links.sprites.push_back(sprite);
        links.texts.push_back(text);
    }
    if (animation) {
        for (const FigureTrack& track : animation->tracks) {
            const auto it = index.find(track.part);
            const Property property = PropertyOf(track.property);
            if (it == index.end() || property == kUnknown) continue;
            links.moves.push_back({it->second, property, &track});
        }
    }
    return links;
}

// Gives one pose per part, in the asset's order, or none without an asset. Rest values come first,
// then the tracks, and parents last: a child needs its parent's animated pose, so the loops cannot
// be swapped. The poses point into the asset and its skins.
std::vector<FigureDisplay::PartPose> FigureDisplay::PoseAt(float time) const {
    std::vector<PartPose> poses;
    if (!asset_) return poses;
    const PoseLinks& links = Links();
    const auto& parts = asset_->parts;
    poses.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const FigurePart& part = parts[i];
        PartPose local;
        local.part = &part;
        local.position = part.position;
        local.rotation = part.rotation;
        local.scale = part.scale;
        local.alpha = part.alpha;
        local.sprite = links.sprites[i];
        local.text = links.texts[i];
        poses.push_back(local);
    }
    for (const PoseLinks::Move& move : links.moves) {
        PartPose& local = poses[static_cast<size_t>(move.part)];
        const float v = Sample(*move.track, time);
        // Position and rotation are added to the rest value, scale multiplies it and alpha
        // replaces it. A rest x of 20 with a sample of 5 gives 25, a scale of 2 with 1.5 gives 3,
        // and an alpha of 0.5 with 1 gives 1.
        switch (move.property) {
            case kX:
                local.position.x += v;
                break;
            case kY:
                local.position.y += v;
                break;
            case kRotation:
                local.rotation += v;
                break;
            case kScaleX:
                local.scale.x *= v;
                break;
            case kScaleY:
                local.scale.y *= v;
                break;
            case kScale:
                local.scale = local.scale * v;
                break;
            case kAlpha:
                local.alpha = v;
                break;
        }
    }
    // Parents come before their children, so each parent is already in the figure's frame.
    for (size_t i = 0; i < poses.size(); ++i) {
        const int parentIndex = links.parents[i];
        if (parentIndex < 0) continue;
        PartPose& local = poses[i];
        const PartPose& parent = poses[static_cast<size_t>(parentIndex)];
        const float radians = parent.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        // The offset is scaled, then turned, then moved. With a parent at (100, 50), turned by 90
        // degrees and scaled by 2, a child at (10, 0) becomes (20, 0), then (0, 20), and ends at
        // (100, 70).
        const Vec2 scaled = local.position * parent.scale;
        local.position = parent.position + Vec2{scaled.x * cosine - scaled.y * sine,
                                                scaled.x * sine + scaled.y * cosine};
        local.rotation += parent.rotation;
        local.scale = local.scale * parent.scale;
        // Multiplying down the chain fades children with their parent; a parent at 0 hides them as
        // well.
        local.alpha *= parent.alpha;
    }
    return poses;
}

namespace {

// A picture part's source names a file of the assets folder (the figures folder's parent),
// relative to it; a source that would leave that folder is dropped, and the part draws nothing.
void ConfineSources(FigureAsset& asset, const std::filesystem::path& assets,
                    const std::string& file, std::string& problems) {
    auto confine = [&](Sprite& sprite, const std::string& part) {
        if (sprite.kind != Sprite::Kind::Image) return;
        if (const auto path = storage::InsideFolder(assets, sprite.source)) {
            // The source becomes the path that was checked, so drawing does not have to resolve it
            // against the assets folder again.
            sprite.source = path->string();
            return;
        }
        if (!problems.empty()) problems += "; ";
        problems += file + ": the picture \"" + sprite.source + "\" of part " + part +
                    " is not a file inside the assets folder; the part shows nothing";
        // Just the picture is dropped; the part stays in the list, because children may hang on
        // it.
        sprite.source.clear();
    };
    for (FigurePart& part : asset.parts) confine(part.sprite, part.name);
    // A skin's pictures take the place of the parts' own, so they go through the same check.
    for (FigureSkin& skin : asset.skins) {
        for (auto& [part, sprite] : skin.sprites) confine(sprite, part);
    }
}

}  // namespace

// The files of one folder while they are parsed: read by the caller (so a refused file is
// logged on its thread), parsed by a few workers, each file by exactly one of them.
struct FigureLibrary::Loading {
    std::string folder;
    std::string readError;  // the folder itself could not be listed
    std::vector<std::filesystem::path> files;
    // One entry per file, at the same index as files, parsed and why; empty when the file could
    // not be read.
    std::vector<std::optional<std::string>> texts;
    std::vector<std::unique_ptr<FigureAsset>> parsed;
    std::vector<std::string> why;
    std::vector<size_t> order;  // the longest texts first, so no big one is left for last
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;

    // The atomic counter gives each position to a single worker. A worker writes only the parsed
    // and why slots of its own file, and those lists do not change size while threads run, so no
    // lock is needed. A file without text leaves its slot null for FinishLoading to report.
    void Work() {
        for (size_t n = next++; n < order.size(); n = next++) {
            const size_t i = order[n];
            if (texts[i]) parsed[i] = ParseFigureAsset(*texts[i], &why[i]);
        }
    }
    void Wait() {
        for (std::thread& worker : workers) worker.join();
        // Emptied so that the destructor, which waits again after FinishLoading, does not join a
        // thread twice.
        workers.clear();
    }
    // Destroying a thread that was not joined ends the program, and the workers use the members
    // above until they finish.
    ~Loading() { Wait(); }
};

// Defined here, where Loading is a complete type, because destroying the pointer to it needs that.
FigureLibrary::FigureLibrary() = default;
FigureLibrary::~FigureLibrary() = default;
FigureLibrary::FigureLibrary(FigureLibrary&&) noexcept = default;
FigureLibrary& FigureLibrary::operator=(FigureLibrary&&) noexcept = default;

bool FigureLibrary::LoadFolder(const std::string& folder, std::string* error) {
    BeginLoading(folder);
    return FinishLoading(error);
}

// Reads the texts on the calling thread and returns while the workers parse. The figures can be
// found only after FinishLoading. Beginning again before that waits for the earlier workers and
// discards their results.
void FigureLibrary::BeginLoading(const std::string& folder) {
    auto loading = std::make_unique<Loading>();
    loading->folder = folder;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") loading->files.push_back(entry.path());
    }
    if (ec) {
        // Kept for FinishLoading to report; with no files, no worker is started.
        loading->readError = "cannot read " + folder + ": " + ec.message();
        loading->files.clear();
    }
    // A directory is listed in no fixed order. Sorting makes the order of the reports, and which
    // of two figures with the same name wins, the same on each run.
    std::sort(loading->files.begin(), loading->files.end());
    for (const auto& file : loading->files) loading->texts.push_back(storage::ReadTextFile(file));
    // Sized before the threads start, since growing these lists later would move slots that
    // workers write to.
    loading->parsed.resize(loading->files.size());
    loading->why.resize(loading->files.size());
    const auto length = [&](size_t i) {
        return loading->texts[i] ? loading->texts[i]->size() : size_t{0};
    };
    for (size_t i = 0; i < loading->files.size(); ++i) loading->order.push_back(i);
    std::stable_sort(loading->order.begin(), loading->order.end(),
                     [&](size_t a, size_t b) { return length(a) > length(b); });
    // Parsing is most of the work and each file stands alone; a few threads are plenty.
    const size_t threads = std::min<size_t>(
        {loading->files.size(), 4, std::max(1u, std::thread::hardware_concurrency())});
    // Three files on eight cores get three threads, ten files get four and an empty folder none.
    // The core count may be reported as 0, hence the lower limit of 1.
    for (size_t i = 0; i < threads; ++i)
        loading->workers.emplace_back([l = loading.get()] { l->Work(); });
    // The workers hold the address of the Loading object itself, which moving its owner does not
    // change.
    loading_ = std::move(loading);
}

bool FigureLibrary::FinishLoading(std::string* error) {
    // Nothing was begun, or it was already collected, which counts as success.
    if (!loading_) return true;
    // Taken out of the member, so it is freed on each way out and the library is ready for another
    // BeginLoading.
    const std::unique_ptr<Loading> loading = std::move(loading_);
    // Must come before any result is read, as the workers may still be writing.
    loading->Wait();
    if (!loading->readError.empty()) {
        if (error) *error = loading->readError;
        return false;
    }
    // A broken file is reported and skipped; the others still load.
    std::string problems;
    // For the folder assets/figures this is assets.
    const std::filesystem::path assets = std::filesystem::path(loading->folder).parent_path();
    for (size_t i = 0; i < loading->files.size(); ++i) {
        const std::string file = loading->files[i].string();
        std::unique_ptr<FigureAsset>& asset = loading->parsed[i];
        if (!asset) {
            if (!problems.empty()) problems += "; ";
            problems += file + ": " + (loading->texts[i] ? loading->why[i] : "cannot be read") +
                        " (not shown)";
            continue;
        }
        // Done before Add, because Find hands the asset out as const.
        ConfineSources(*asset, assets, file, problems);
        Add(std::move(asset));
    }
    if (!problems.empty() && error) *error = problems;
    // False means that something was reported, not that nothing loaded: the sound figures are in
    // the library either way.
    return problems.empty();
}

const FigureAsset* FigureLibrary::Find(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second.get();
}

void FigureLibrary::Add(std::unique_ptr<FigureAsset> asset) {
    // The name is copied first, because the asset is moved away in the next statement. A figure
    // with the same name is replaced and destroyed, so pointers that Find gave for it must no
    // longer be used.
    std::string name = asset->name;
    assets_[name] = std::move(asset);
}

}  // namespace ww
