#include "ui/DailyReward.h"

#include <chrono>
#include <cmath>

#include "core/GameController.h"
#include "data/DataController.h"
#include "platform/HttpDate.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/LobbyCatController.h"
#include "ui/LobbyPanelUI.h"

namespace ww {
namespace {

// No real clock reads earlier than this (2020-01-01 00:00:00 UTC).
constexpr double kEarliestClock = 1577836800.0;
// A server may run somewhat ahead of the device, but not by more than a day: a time that far
// ahead, once stored, would hold back every later reward.
constexpr double kMostAheadOfDevice = 86400.0;

double DeviceSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int DeviceYear() {
    using namespace std::chrono;
    return static_cast<int>(year_month_day{floor<days>(system_clock::now())}.year());
}

}  // namespace

void DailyReward::Start() {
    gcInstance = GameController::instance;
    dcInstance = DataController::GetInstance();
    isFirst = false;
    if (clockUrl.empty()) {
        log::Info("no clock-url is set: the daily reward is off");
        return;
    }
    UpdateUI();
}

void DailyReward::Enabled() {
    if (isFirst) return;
    UpdateUI();
}

void DailyReward::UpdateUI() {
    if (clockUrl.empty() || isFirst) return;
    StartRoutine(WebTimeCheck());
}

bool DailyReward::IsCollecting() const {
    return collection_ != 0 && node().GetScene()->Time().IsAlive(collection_);
}

void DailyReward::GetReward() {
    gcInstance->readyReward = false;
    if (clockUrl.empty() || IsCollecting()) return;
    collection_ = scene().Time().Start(this, SaveCurrentTime());
}

Routine DailyReward::WebTimeCheck() {
    const auto reply = net::SendHead(clockUrl, requestOptions);
    co_await WaitFor(reply);
    const std::optional<double> server = ServerSeconds(*reply, false);
    // A collection in flight decides on its own reply, and checks again when it is done.
    if (!server || IsCollecting()) co_return;
    const double elapsed = *server - dcInstance->GetDailyRewardDateSecond();
    if (std::trunc(elapsed) > kRewardIntervalSeconds) {
        gcInstance->readyReward = true;
        if (lobbyCatController) lobbyCatController->DoIdle();
    }
}

Routine DailyReward::SaveCurrentTime() {
    const auto reply = net::SendHead(clockUrl, requestOptions);
    co_await WaitFor(reply);
    const std::optional<double> server = ServerSeconds(*reply, true);
    if (!server) co_return;
    // A second reply inside the same twelve hours (a slow one, a retry) pays nothing.
    if (std::trunc(*server - dcInstance->GetDailyRewardDateSecond()) <= kRewardIntervalSeconds) {
        log::Info("daily reward: already collected in the last twelve hours; nothing is paid");
        co_return;
    }
    dcInstance->SetDailyRewardDateSecond(*server);
    dcInstance->SetDailyRewardDateDays(*server / 86400.0);
    dcInstance->SetGoldFish(dcInstance->GetGoldFish() + 1);
    gcInstance->PlayBubbleSound();
    dcInstance->AddEarnedFish();
    if (lobbyPanelUI) lobbyPanelUI->EffectiveGoldFish(1.8f);
    StartRoutine(WebTimeCheck());
}

std::optional<double> DailyReward::ServerSeconds(const net::WebReply& reply, bool collecting) {
    if (reply.ConnectionError()) {
        ReportFault(collecting, "connection",
                    "the clock at " + clockUrl + " did not answer: " + reply.error);
        return std::nullopt;
    }
    const std::optional<std::string> header = reply.Header("date");
    if (!header) {
        ReportFault(collecting, "no date", "the clock at " + clockUrl + " sent no date");
        return std::nullopt;
    }
    const std::optional<std::int64_t> parsed = net::ParseHttpDate(*header, DeviceYear());
    if (!parsed) {
        ReportFault(collecting, "garbage",
                    "the clock at " + clockUrl + " sent a date that is no HTTP date: \"" +
                        header->substr(0, 64) + "\"");
        return std::nullopt;
    }
    const double seconds = static_cast<double>(*parsed);
    if (seconds < kEarliestClock || seconds > DeviceSeconds() + kMostAheadOfDevice) {
        ReportFault(
            collecting, "unreal",
            "the clock at " + clockUrl + " sent a date that no real clock gives: " + *header);
        return std::nullopt;
    }
    if (seconds < dcInstance->GetDailyRewardDateSecond()) {
        ReportFault(collecting, "before",
                    "the clock at " + clockUrl + " sent a date before the last reward: " + *header);
        return std::nullopt;
    }
    if (!collecting) lastCheckFault_.clear();
    return seconds;
}

void DailyReward::ReportFault(bool collecting, const std::string& kind, const std::string& line) {
    // A collection is a press of the player's: each failure is told. Checks run every time the
    // lobby shows, so one line per kind of fault until a check succeeds.
    if (collecting) {
        log::Warn("daily reward not collected: " + line + "; nothing is paid");
        return;
    }
    if (kind == lastCheckFault_) return;
    lastCheckFault_ = kind;
    log::Warn("daily reward check: " + line + "; no reward is offered until it answers well");
}

}  // namespace ww
