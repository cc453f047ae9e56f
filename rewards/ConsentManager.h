#pragma once

#include <string>
#include <vector>

#include "platform/Advertising.h"
#include "platform/Component.h"

namespace ww {

// Asks the consent service at launch whether the player must give consent, and shows its form
// (our own panel) for as long as the service says it is required. Errors go to the log; the
// game goes on in every case.
class ConsentManager : public Component {
  public:
    ConsentForm* _consentForm = nullptr;
    // Devices that the service treats as test devices (a debug setting).
    std::vector<std::string> testDevices;

    void Start() override;
    void OnConsentInfoUpdated(const AdError& error);
    void LoadConsentForm();
    void OnLoadConsentForm(ConsentForm* form, const AdError& error);
    void OnShowForm(const AdError& error);

  private:
    AdPlatform& Platform() const { return AdPlatform::Of(scene()); }
};

}  // namespace ww
