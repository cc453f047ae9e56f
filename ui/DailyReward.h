#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/WebClient.h"

namespace ww {

class GameController;
class DataController;
class LobbyPanelUI;
class LobbyCatController;

// One gold fish every twelve hours, timed by the "date" header of a web server's reply rather
// than the device clock. A time check raises the hub's readyReward and lets the lobby cat offer
// it; the cat's press collects. The node lives for the whole run, so hiding the lobby never
// drops a reply in flight; the lobby cat asks for a check each time it is shown.
class DailyReward : public Component {
  public:
    static constexpr double kRewardIntervalSeconds = 43200.0;

    bool isFirst = true;
    DataController* dcInstance = nullptr;
    GameController* gcInstance = nullptr;
    LobbyPanelUI* lobbyPanelUI = nullptr;
    LobbyCatController* lobbyCatController = nullptr;
    std::string clockUrl;  // the clock server; empty turns the daily reward off
    net::WebRequestOptions requestOptions;

    void Start() override;
    void Enabled() override;

    void UpdateUI();
    virtual void GetReward();
    bool IsCollecting() const;

  private:
    Routine WebTimeCheck();
    Routine SaveCurrentTime();
    // The server's time in seconds since 1970, or nothing (with one log line) when the reply
    // is no good clock: no response, no date, a date that no real clock gives, or one before
    // the last collection.
    std::optional<double> ServerSeconds(const net::WebReply& reply, bool collecting);
    void ReportFault(bool collecting, const std::string& kind, const std::string& line);

    std::uint64_t collection_ = 0;
    std::string lastCheckFault_;
};

}  // namespace ww
