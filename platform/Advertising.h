#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Subscription.h"

namespace ww {

// The advertising platform and its consent service, answered locally. No advert exists, nothing
// is loaded or sent over the network; every answer arrives on a later frame, on the main thread,
// as the game expects of the real thing. The consent form, when one is needed, is the game's own
// panel (see `formPresenter`).
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// What the game tells the consent service about the player and about testing.
struct ConsentRequest {
    bool underAgeOfConsent = false;
    bool debugRegion = false;  // pretend to be in a region that asks for consent
    std::vector<std::string> testDevices;
};

using AdError = std::optional<std::string>;

class AdPlatform;

// A consent form loaded from the service.
class ConsentForm {
  public:
    // Shows the form; `onShown` runs once the player has answered (or with the error).
    Subscription Show(std::function<void(const AdError&)> onShown);

  private:
    friend class AdPlatform;
    explicit ConsentForm(AdPlatform& platform) : platform_(platform) {}
    AdPlatform& platform_;
};

class AdPlatform : public SceneSystem {
  public:
    static AdPlatform& Of(Scene& scene);
    AdPlatform();
    ~AdPlatform() override;

    // How the consent service answers (from the settings): no form needed, a form needed until
    // the player answers it, or a service that fails every request (for trying the error paths).
    enum class ConsentAnswer { NotRequired, Required, Failing };
    ConsentAnswer consentAnswer = ConsentAnswer::NotRequired;
    // Puts the game's consent panel up and calls `answered` when the player has answered.
    std::function<void(std::function<void()> answered)> formPresenter;

    // Every callback here comes on the main thread anyway; the game asks for it all the same.
    void SetCallbacksOnMainThread(bool on) { callbacksOnMainThread_ = on; }
    bool CallbacksOnMainThread() const { return callbacksOnMainThread_; }

    // `onReady` runs on the next frame. The token cancels it.
    Subscription Initialize(std::function<void()> onReady);
    bool IsInitialized() const { return initialized_; }

    Subscription UpdateConsentInfo(const ConsentRequest& request,
                                   std::function<void(const AdError&)> onUpdated);
    bool IsConsentFormAvailable() const;
    ConsentStatus GetConsentStatus() const { return status_; }
    Subscription LoadConsentForm(std::function<void(ConsentForm*, const AdError&)> onLoaded);
    const ConsentRequest& LastRequest() const { return request_; }
    int FormsShown() const { return formsShown_; }

    void Update(float deltaSeconds) override;

  private:
    friend class ConsentForm;
    Subscription Later(std::function<void()> action);
    Subscription ShowForm(std::function<void(const AdError&)> onShown);

    struct Pending {
        unsigned long id;
        double queuedAt;
        std::function<void()> action;
    };
    struct Queue {
        std::vector<Pending> items;
        unsigned long nextId = 1;
    };
    Scene* scene_ = nullptr;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::unique_ptr<ConsentForm> form_;
    std::vector<Subscription> answers_;
    ConsentRequest request_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool callbacksOnMainThread_ = false;
    bool initialized_ = false;
    int formsShown_ = 0;
};

// "required", "not-required" or "failing" (the settings' words); nullopt for anything else.
std::optional<AdPlatform::ConsentAnswer> ParseConsentAnswer(const std::string& word);

}  // namespace ww
