/*
 * Drives the ad platform through a Scene that is ticked by hand, so asynchronous answers land on a
 * known frame. The first test covers initialisation alone. The consent tests choose the service's
 * answer before the scene loads, tick frames, then read back the status and how often the form was
 * shown. The form's callback is held by the fixture, so a test decides when the player answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Advertising.h"
#include "platform/Scene.h"
#include "rewards/ConsentManager.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(AdPlatform, InitialisationCompletesOnTheNextFrameUnlessItsTokenWent) {
    Scene scene;
    scene.Load();
    AdPlatform& platform = AdPlatform::Of(scene);
    int ready = 0;
    Subscription kept = platform.Initialize([&] { ++ready; });
    // Adding 100 instead of 1 makes a call of the cancelled handler unmistakable: ready would be
    // 101 after the tick, not 1.
    Subscription dropped = platform.Initialize([&] { ready += 100; });
    dropped.Cancel();
    EXPECT_EQ(ready, 0);
    scene.Tick(kFrame);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(platform.IsInitialized());
    scene.Tick(kFrame);
    EXPECT_EQ(ready, 1);
}

// The consent steps at launch, with the game's form replaced by a stand-in that answers when
// told to.
class Consent : public ::testing::Test {
  protected:
    void Launch(AdPlatform::ConsentAnswer answer) {
        AdPlatform& platform = AdPlatform::Of(scene);
        // The answer and the presenter are set before the component is added and the scene loads,
        // so both are in place whenever the manager first asks.
        platform.consentAnswer = answer;
        platform.formPresenter = [this](std::function<void()> answered) {
            ++shown;
            pending = std::move(answered);
        };
        manager = &scene.Root().AddChild("Consent").AddComponent<ConsentManager>();
        scene.Load();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }

    test::TempFolders folders;
    Scene scene;
    ConsentManager* manager = nullptr;
    int shown = 0;
    std::function<void()> pending;
};

TEST_F(Consent, NotRequiredShowsNothing) {
    Launch(AdPlatform::ConsentAnswer::NotRequired);
    Frames(10);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(AdPlatform::Of(scene).GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(AdPlatform::Of(scene).LastRequest().underAgeOfConsent);
    EXPECT_FALSE(AdPlatform::Of(scene).LastRequest().debugRegion);
}

TEST_F(Consent, RequiredShowsTheFormUntilThePlayerAnswers) {
    Launch(AdPlatform::ConsentAnswer::Required);
    Frames(5);
    ASSERT_EQ(shown, 1);
    EXPECT_NE(manager->_consentForm, nullptr);
    Frames(30);
    EXPECT_EQ(shown, 1) << "the form waits for the player";
    // Only the presenter fills pending, so the ASSERT on shown has to come first: calling an empty
    // std::function throws.
    pending();
    Frames(10);
    // Loaded afresh after the answer; the status is no longer "required", so it stays down.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(AdPlatform::Of(scene).GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(Consent, AFailingServiceIsLoggedAndTheGameGoesOn) {
    Launch(AdPlatform::ConsentAnswer::Failing);
    Frames(10);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(manager->_consentForm, nullptr);
}

}  // namespace
}  // namespace ww
