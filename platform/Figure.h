#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Sprite.h"
#include "platform/Subscription.h"

namespace ww {

// An animated character or prop, authored as data in assets/figures/: parts drawn from
// shapes, pictures and labels; named skins that recolour or swap parts; named animations with
// keyed moves of parts and events at times.
struct FigureEventData {
    std::string name;
};

struct FigureKey {
    float time = 0.0f;
    float value = 0.0f;
};

// One animated property of one part: "x", "y" and "rotation" add to the part's own values,
// "scaleX", "scaleY" and "scale" multiply them, and "alpha" replaces the part's alpha (so a
// prop hidden in the setup pose can be shown by the animation that uses it).
struct FigureTrack {
    std::string part;
    std::string property;
    std::vector<FigureKey> keys;  // sorted by time; eased in and out between keys
};

struct FigureAnimation {
    std::string name;
    float duration = 1.0f;
    std::vector<FigureTrack> tracks;
    std::vector<std::pair<float, const FigureEventData*>> events;  // sorted by time
};

struct FigurePart {
    std::string name;
    std::string parent;  // empty: the figure's root
    Vec2 position;       // of the part's pivot in its parent's frame, canvas units
    Vec2 size;
    float rotation = 0.0f;  // degrees
    Vec2 scale{1.0f, 1.0f};
    float alpha = 1.0f;
    Sprite sprite;     // drawn centred on the pivot
    std::string text;  // a label part when not empty
    float textSize = 0.0f;
    Color textColor = Color::Black();
};

struct FigureSkin {
    std::string name;
    // Part name -> the sprite it wears in this skin (parts not listed keep their own).
    std::map<std::string, Sprite> sprites;
    // Part name -> the text a label part shows in this skin (a board's romanization).
    std::map<std::string, std::string> texts = {};
};

struct FigureAsset {
    std::string name;
    float width = 400.0f;
    float height = 400.0f;
    std::vector<FigurePart> parts;  // in drawing order
    std::vector<FigureSkin> skins;
    std::vector<FigureAnimation> animations;
    std::vector<std::unique_ptr<FigureEventData>> eventDefinitions;

    const FigureAnimation* FindAnimation(const std::string& animation) const;
    const FigureSkin* FindSkin(const std::string& skin) const;
    const FigurePart* FindPart(const std::string& part) const;
    // Event definitions are looked up by name and compared by identity.
    const FigureEventData* FindEvent(const std::string& event) const;
};

// Reads a figure asset from its JSON text; nullptr with `error` set when it is malformed.
std::unique_ptr<FigureAsset> ParseFigureAsset(const std::string& json, std::string* error);

// The playing state of one figure: one animation on track 0, once (holding the last pose)
// or looping; events are reported each time the animation time passes them.
class FigureState {
  public:
    struct PlayingAnimation {
        const FigureAnimation* animation = nullptr;
        bool loop = false;
        float time = 0.0f;
    };
    using EventHandler = std::function<void(const PlayingAnimation&, const FigureEventData&)>;

    void Bind(const FigureAsset* asset);
    // Unknown names are logged once and ignored. Starting an animation replaces the current
    // one at once.
    void Play(const std::string& animation, bool loop);
    void Update(float deltaSeconds);

    // The handler stays while the token is kept.
    Subscription Subscribe(EventHandler handler) { return handlers_.Subscribe(std::move(handler)); }

    const PlayingAnimation& Current() const { return current_; }
    std::string CurrentAnimationName() const;
    bool IsComplete() const;

  private:
    // Reports the events in (after, upTo]; false when a handler replaced the animation.
    bool FireBetween(float after, float upTo);
    const FigureAsset* asset_ = nullptr;
    PlayingAnimation current_;
    float lastTime_ = -1e-6f;
    std::uint64_t generation_ = 0;
    HandlerList<const PlayingAnimation&, const FigureEventData&> handlers_;
};

class FigureSkeleton {
  public:
    void Bind(const FigureAsset* asset) { asset_ = asset; }
    const FigureAsset* Data() const { return asset_; }
    // An unknown skin is logged once and the current one kept.
    void SetSkin(const std::string& skin);
    const std::string& Skin() const { return skin_; }

  private:
    const FigureAsset* asset_ = nullptr;
    std::string skin_;
};

// The component that shows a figure on its node (the figure is scaled to the node's size).
class FigureDisplay : public Component {
  public:
    Drawn DrawnAs() const override { return Drawn::Figure; }
    explicit FigureDisplay(const FigureAsset* asset = nullptr) { Bind(asset); }
    void Bind(const FigureAsset* asset);
    const FigureAsset* Asset() const { return asset_; }
    FigureState& AnimationState() { return state_; }
    const FigureState& AnimationState() const { return state_; }
    FigureSkeleton& Skeleton() { return skeleton_; }
    const FigureSkeleton& Skeleton() const { return skeleton_; }
    void Update(float deltaSeconds) override { state_.Update(deltaSeconds * timeScale); }
    bool IsMoving() const override {
        return timeScale != 0.0f && state_.Current().animation != nullptr && !state_.IsComplete();
    }

    float timeScale = 1.0f;
    Color tint = Color::White();

    // The pose now: each part's world transform relative to the figure's frame.
    struct PartPose {
        const FigurePart* part = nullptr;
        Vec2 position;  // pivot in figure units
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        float alpha = 1.0f;
        const Sprite* sprite = nullptr;
        const std::string* text = nullptr;  // a label part's text, the skin's where it has one
    };
    std::vector<PartPose> Pose() const { return PoseAt(state_.Current().time); }
    // The pose of the playing animation at `time` seconds into it.
    std::vector<PartPose> PoseAt(float time) const;

  private:
    // What Pose looks up by name, found once for an asset, skin and animation: drawn every
    // frame, a figure would otherwise search its parts' names for every part and track.
    struct PoseLinks {
        const FigureAsset* asset = nullptr;
        const FigureSkin* skin = nullptr;
        const FigureAnimation* animation = nullptr;
        std::vector<int> parents;  // index of each part's parent, -1 for the root
        std::vector<const Sprite*> sprites;
        std::vector<const std::string*> texts;
        struct Move {
            int part = 0;
            int property = 0;
            const FigureTrack* track = nullptr;
        };
        std::vector<Move> moves;
    };
    const PoseLinks& Links() const;

    const FigureAsset* asset_ = nullptr;
    FigureState state_;
    FigureSkeleton skeleton_;
    mutable PoseLinks links_;
};

// Figure assets by name, loaded from a folder of JSON files once. LoadFolder loads every file
// it can and returns false with the broken ones named in `error`.
class FigureLibrary {
  public:
    FigureLibrary();
    ~FigureLibrary();  // waits for a load still under way
    FigureLibrary(FigureLibrary&&) noexcept;
    FigureLibrary& operator=(FigureLibrary&&) noexcept;

    bool LoadFolder(const std::string& folder, std::string* error);
    // LoadFolder in two halves: BeginLoading reads the files and leaves their parsing to other
    // threads, so the caller can go on (open the window); FinishLoading waits for them and adds
    // the figures, as LoadFolder would. Nothing can be found in between.
    void BeginLoading(const std::string& folder);
    bool FinishLoading(std::string* error);

    const FigureAsset* Find(const std::string& name) const;
    void Add(std::unique_ptr<FigureAsset> asset);

  private:
    struct Loading;
    std::unique_ptr<Loading> loading_;
    std::map<std::string, std::unique_ptr<FigureAsset>> assets_;
};

}  // namespace ww
