/*
 * Queues the reply to each advertising or consent request with the scene time at which it was
 * asked, and runs it from Update once that time has passed. The consentAnswer setting chooses the
 * consent replies. Showing a form takes two queued steps, one to put up the panel and one to
 * report the player's answer. Callers get a token that cancels a reply still waiting.
 */
#include "platform/Advertising.h"

#include <utility>

namespace ww {

// Sets the scene on every access, since the queue takes its time from it; without a scene the time
// reads 0.
AdPlatform& AdPlatform::Of(Scene& scene) {
    AdPlatform& platform = scene.System<AdPlatform>();
    platform.scene_ = &scene;
    return platform;
}

AdPlatform::AdPlatform() : form_(new ConsentForm(*this)) {}
AdPlatform::~AdPlatform() = default;

Subscription AdPlatform::Later(std::function<void()> action) {
    const unsigned long id = queue_->nextId++;
    const double now = scene_ ? scene_->Time().Now() : 0.0;
    queue_->items.push_back({id, now, std::move(action)});
    // The token holds the queue weakly, so cancelling after the platform is gone does nothing.
    std::weak_ptr<Queue> weak = queue_;
    return Subscription([weak, id] {
        if (auto queue = weak.lock()) {
            for (Pending& p : queue->items) {
                // Cancelling empties the action and leaves the entry for Update to remove, so the
                // list is not reshaped here.
                if (p.id == id) p.action = nullptr;
            }
        }
    });
}

void AdPlatform::Update(float) {
    // Only what was asked before this frame's clock moved is answered now: the next frame.
    const double now = scene_ ? scene_->Time().Now() : 0.0;
    // Due actions are moved out before any runs, because a callback may ask for something new and
    // so add to the list being filtered. A request made at time 2.0 stays while the clock reads
    // 2.0 and runs at the first later reading.
    std::vector<std::function<void()>> due;
    std::erase_if(queue_->items, [&](Pending& p) {
        if (!p.action) return true;
        if (p.queuedAt >= now) return false;
        due.push_back(std::move(p.action));
        return true;
    });
    for (auto& action : due) action();
}

Subscription AdPlatform::Initialize(std::function<void()> onReady) {
    return Later([this, onReady = std::move(onReady)] {
        initialized_ = true;
        if (onReady) onReady();
    });
}

Subscription AdPlatform::UpdateConsentInfo(const ConsentRequest& request,
                                           std::function<void(const AdError&)> onUpdated) {
    request_ = request;
    return Later([this, onUpdated = std::move(onUpdated)] {
        AdError error;
        // The setting is read when the reply runs, not when it was asked. A failure leaves the
        // status as it was.
        switch (consentAnswer) {
            case ConsentAnswer::Failing:
                error = "the consent service is set to fail";
                break;
            case ConsentAnswer::Required:
                // A player who answered keeps the answer for the run.
                if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
                break;
            case ConsentAnswer::NotRequired:
                status_ = ConsentStatus::NotRequired;
                break;
        }
        if (onUpdated) onUpdated(error);
    });
}

// A failing service still counts as having a form, so a caller can go on to the load and meet its
// error.
bool AdPlatform::IsConsentFormAvailable() const {
    return consentAnswer != ConsentAnswer::NotRequired;
}

Subscription AdPlatform::LoadConsentForm(
    std::function<void(ConsentForm*, const AdError&)> onLoaded) {
    return Later([this, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (consentAnswer == ConsentAnswer::Failing) {
            onLoaded(nullptr, AdError("the consent form is set to fail loading"));
        } else {
            // The platform keeps ownership of the form and hands out the same one on each load.
            onLoaded(form_.get(), AdError());
        }
    });
}

Subscription AdPlatform::ShowForm(std::function<void(const AdError&)> onShown) {
    // One token covers both steps: putting the panel up, and the answer after the player's.
    auto alive = std::make_shared<bool>(true);
    // The panel may call back after the platform is destroyed; the expired queue reveals that
    // before any member is touched.
    std::weak_ptr<Queue> platformAlive = queue_;
    auto first = std::make_shared<Subscription>(Later([this, onShown, alive, platformAlive] {
        if (!formPresenter) {
            if (onShown) onShown(AdError("the game has no consent panel"));
            return;
        }
        ++formsShown_;
        formPresenter([this, onShown, alive, platformAlive] {
            if (!*alive || platformAlive.expired()) return;
            // The status changes at once, while onShown waits for a later frame. Its token is kept
            // in answers_, as the caller holds only the outer one.
            status_ = ConsentStatus::Obtained;
            answers_.push_back(Later([onShown, alive] {
                if (*alive && onShown) onShown(AdError());
            }));
        });
    }));
    return Subscription([first, alive] {
        *alive = false;
        // Stops the panel if it is still queued; once it is up, the cleared flag makes a later
        // answer count for nothing.
        first->Cancel();
    });
}

Subscription ConsentForm::Show(std::function<void(const AdError&)> onShown) {
    return platform_.ShowForm(std::move(onShown));
}

// The match is exact, including case and the hyphen: "Required" gives nullopt.
std::optional<AdPlatform::ConsentAnswer> ParseConsentAnswer(const std::string& word) {
    if (word == "required") return AdPlatform::ConsentAnswer::Required;
    if (word == "not-required") return AdPlatform::ConsentAnswer::NotRequired;
    if (word == "failing") return AdPlatform::ConsentAnswer::Failing;
    return std::nullopt;
}

}  // namespace ww
