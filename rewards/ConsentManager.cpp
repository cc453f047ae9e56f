/*
 * Runs a chain of callbacks that begins in Start: the consent info is updated, a form is loaded if
 * one is available, and it is shown while the status is Required. A form that closes without an
 * error is loaded again, so the chain goes round until the status changes, no form arrives or a
 * step reports an error.
 */
#include "rewards/ConsentManager.h"

#include "platform/Log.h"

namespace ww {

void ConsentManager::Start() {
    ConsentRequest request;
    request.underAgeOfConsent = false;
    request.debugRegion = false;
    request.testDevices = testDevices;
    Keep(Platform().UpdateConsentInfo(
        request, [this](const AdError& error) { OnConsentInfoUpdated(error); }));
}

void ConsentManager::OnConsentInfoUpdated(const AdError& error) {
    if (error) return;
    if (Platform().IsConsentFormAvailable()) LoadConsentForm();
}

void ConsentManager::LoadConsentForm() {
    Keep(Platform().LoadConsentForm(
        [this](ConsentForm* form, const AdError& error) { OnLoadConsentForm(form, error); }));
}

void ConsentManager::OnLoadConsentForm(ConsentForm* form, const AdError& error) {
    if (error) {
        log::Warn("consent form: " + *error);
        return;
    }
    _consentForm = form;
    // The status is read afresh after each load, so a change made while the last form was up ends
    // the loop here.
    if (_consentForm && Platform().GetConsentStatus() == ConsentStatus::Required) {
        Keep(_consentForm->Show([this](const AdError& shown) { OnShowForm(shown); }));
    }
}

void ConsentManager::OnShowForm(const AdError& error) {
    if (error) {
        log::Warn("consent form: " + *error);
        return;
    }
    LoadConsentForm();
}

}  // namespace ww
