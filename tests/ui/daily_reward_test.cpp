/*
 * Runs the daily reward against a local HTTP server whose Date header serves as the clock, and
 * compares the fish, the stored date, the lobby cat and the log lines that result. A reply is set
 * or held at the server, then UpdateUI starts a check or GetReward a collection, and frames run
 * until the web is idle, because the replies are taken in by the frames. The fixture keeps the
 * save folders and the server outside the game, so a test can end one game and start another on
 * the same saved data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveSystem.h"
#include "platform/Figure.h"
#include "platform/HttpDate.h"
#include "platform/WebClient.h"
#include "support/GameFixture.h"
#include "support/LocalHttpServer.h"
#include "ui/DailyReward.h"
#include "ui/LobbyCatController.h"
#include "ui/UIManager.h"

namespace ww {
namespace {

using test::LocalHttpServer;

// Twelve hours in seconds. The wait must be exceeded, not just reached: 43200 seconds after the
// last reward pays nothing, 43201 pays.
constexpr std::int64_t kHalfDay = 43200;

std::int64_t DeviceNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Formats in UTC, as the forms with a GMT suffix need. Day and month names follow the program's
// time locale and are English in the default "C" locale. The longest text made here, such as
// "Wednesday, 05-Nov-25 23:59:59 GMT", has 33 characters, so 64 bytes hold it; strftime would
// leave the buffer unspecified if it did not fit.
std::string Strftime(std::int64_t seconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    ::gmtime_r(&t, &parts);
    char text[64];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}
std::string Imf(std::int64_t s) {
    return net::FormatHttpDate(s);
}
// This form carries a two-digit year, so whoever reads the date has to work out the century.
std::string Rfc850(std::int64_t s) {
    return Strftime(s, "%A, %d-%b-%y %H:%M:%S GMT");
}
// %e pads a one-digit day with a space, giving two spaces after the month, and the form names no
// time zone.
std::string Asctime(std::int64_t s) {
    return Strftime(s, "%a %b %e %H:%M:%S %Y");
}

class DailyRewardClock : public ::testing::Test {
  protected:
    DailyRewardClock() { net::CancelWebRequests(); }
    // Runs before the members are destroyed, so requests are cancelled while the server they talk
    // to still exists.
    ~DailyRewardClock() override { net::CancelWebRequests(); }

    // Frames as the frame loop runs them: the web is polled, then the clock advances.
    static void Frame(test::Game& game) {
        // Polling first lets a routine that waits on a reply see it in the same frame's tick. The
        // sleep gives the real connection time to move, since the ticks advance game time only.
        net::PollWeb();
        game.scene->Tick(1.0f / 30.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Runs frames until `done` holds (a generous deadline only guards against a hang).
    static void RunUntil(test::Game& game, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is asked once before the first frame, so nothing runs if it already holds.
        // After that it is asked after a whole frame, so a follow-up request started during the
        // tick is waited for too. A failed assertion leaves this function but not the test that
        // called it.
        bool finished = done();
        while (!finished && std::chrono::steady_clock::now() < deadline) {
            Frame(game);
            finished = done();
        }
        ASSERT_TRUE(finished);
    }
    // Until no request is in flight and every routine that waited on one has run.
    static void Settle(test::Game& game) {
        RunUntil(game, [] { return !net::WebBusy(); });
        Frame(game);
    }
    static DailyReward& Daily(test::Game& game) {
        return *game.scene->FindComponent<DailyReward>(true);
    }
    // Opening and closing the options hides and shows the lobby, which is what makes it check for
    // a reward again.
    static void ShowLobbyAgain(test::Game& game) {
        UIManager& nav = *game.scene->FindComponent<UIManager>(true);
        nav.OpenOptionPanel();
        nav.CloseOptionPanel();
    }
    int LinesWith(const std::string& part) const {
        return static_cast<int>(std::count_if(
            folders.lines.begin(), folders.lines.end(),
            [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    test::TempFolders folders;
    LocalHttpServer server;
    // The last reward three days ago by the device's clock: servers may answer up to now.
    const std::int64_t lastReward = DeviceNow() - 3 * 86400;
};

TEST_F(DailyRewardClock, EveryClockFaultPaysNothingStoresNothingAndLogsOneLine) {
    test::Game game(folders, "en", server.Url());
    DailyReward& daily = Daily(game);
    daily.requestOptions = {300, 600};  // the silent server's case ends soon
    // Lets any request begun during launch finish, so that it cannot change the values read below
    // as the baseline.
    Settle(game);
    game.records->SetDailyRewardDateSecond(static_cast<double>(lastReward));
    const std::string stored = SaveSystem::LoadString("DailyRewardSecond").value_or("");
    const int gold = game.records->goldFish;
    const int earned = game.records->GetEarnedFish();

    struct Case {
        const char* name;
        std::string url;
        std::string answer;  // empty: the server holds the request without a word
    };
    // The refused case needs some non-empty answer to stay out of the Hold branch; its text is not
    // sent, as the address is not this server's. The TLS case carries a date that would pay over
    // plain HTTP, so the connection alone makes it fail. The last case is 25 hours ahead of the
    // device, one hour past the limit.
    const Case cases[] = {
        {"connection refused", LocalHttpServer::RefusedUrl(), "-"},
        {"timeout", server.Url(), ""},
        {"TLS failure", server.Url("https"), LocalHttpServer::WithDate(Imf(DeviceNow()))},
        {"no date", server.Url(), "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
        {"garbage date", server.Url(), LocalHttpServer::WithDate("tomorrow at noon")},
        {"a date before the last reward", server.Url(),
         LocalHttpServer::WithDate(Imf(lastReward - 1))},
        {"before 2020", server.Url(), LocalHttpServer::WithDate(Imf(1577836799))},
        {"more than a day ahead of the device", server.Url(),
         LocalHttpServer::WithDate(Imf(DeviceNow() + 86400 + 3600))},
    };
    for (const Case& c : cases) {
        daily.clockUrl = c.url;
        if (c.answer.empty())
            server.Hold();
        else
            server.Answer(c.answer);
        // Cleared for each case, so the two checks on lines below mean one line in total, and that
        // line is the refusal.
        folders.lines.clear();
        daily.GetReward();
        Settle(game);
        EXPECT_EQ(game.records->goldFish, gold) << c.name;
        EXPECT_EQ(game.records->GetEarnedFish(), earned) << c.name;
        EXPECT_EQ(SaveSystem::LoadString("DailyRewardSecond").value_or(""), stored) << c.name;
        EXPECT_EQ(folders.lines.size(), 1u) << c.name;
        EXPECT_EQ(LinesWith("daily reward not collected"), 1) << c.name;

        // A check on the same clock offers nothing either.
        daily.UpdateUI();
        Settle(game);
        EXPECT_FALSE(game.hub->readyReward) << c.name;
    }
}

TEST_F(DailyRewardClock, GoodDatesInEachFormPayOncePerTwelveHoursOfTheServersClock) {
    test::Game game(folders, "en", server.Url());
    DailyReward& daily = Daily(game);
    Settle(game);
    game.records->SetDailyRewardDateSecond(static_cast<double>(lastReward));
    // Clears whatever the check at launch left in the flag, so the steps start from a known value.
    game.hub->readyReward = false;
    const int gold = game.records->goldFish;

    struct Step {
        const char* name;
        std::string answer;
        bool offered;
        int paid;  // gold fish paid in all, after the press
        std::int64_t stored;
    };
    // The steps build on each other: the first payment is stored as lastReward + 43201, and the
    // next one becomes due 43201 seconds after that. All these times lie in the past by the
    // device's clock, so the limit on dates ahead of it plays no part.
    const std::int64_t second = lastReward + kHalfDay + 1;
    const Step steps[] = {
        {"exactly twelve hours", LocalHttpServer::WithDate(Imf(lastReward + kHalfDay)), false, 0,
         lastReward},
        {"one second more, RFC 850, any status",
         LocalHttpServer::WithDate(Rfc850(lastReward + kHalfDay + 1), 503), true, 1, second},
        {"the same again", LocalHttpServer::WithDate(Rfc850(second)), false, 1, second},
        {"twelve hours later, asctime", LocalHttpServer::WithDate(Asctime(second + kHalfDay + 1)),
         true, 2, second + kHalfDay + 1},
    };
    for (const Step& s : steps) {
        server.Answer(s.answer);
        daily.UpdateUI();
        Settle(game);
        EXPECT_EQ(game.hub->readyReward, s.offered) << s.name;
        daily.GetReward();
        Settle(game);
        EXPECT_EQ(game.records->goldFish, gold + s.paid) << s.name;
        EXPECT_EQ(game.records->GetEarnedFish(), s.paid) << s.name;
        EXPECT_EQ(game.records->dailyRewardDateSecond, static_cast<double>(s.stored)) << s.name;
        // The paid count is a running total, so the third step, which pays nothing itself, still
        // expects the days of the second step's payment. Before any payment the value is compared
        // with the one loaded from storage.
        EXPECT_DOUBLE_EQ(game.records->dailyRewardDateDays,
                         s.paid ? static_cast<double>(s.stored) / 86400.0
                                : game.records->LoadDailyRewardDateDays("DailyRewardDays"))
            << s.name;
        EXPECT_FALSE(game.hub->readyReward) << s.name << ": the check after paying finds it paid";
    }
}

TEST_F(DailyRewardClock, RepliesThatCrossAndPressesInFlightPayOnce) {
    test::Game game(folders, "en", server.Url());
    DailyReward& daily = Daily(game);
    Settle(game);
    game.records->SetDailyRewardDateSecond(static_cast<double>(lastReward));
    const int gold = game.records->goldFish;
    server.Hold();
    // Counted from here because launch may already have made requests.
    const int before = server.Requests();

    daily.UpdateUI();   // a check,
    daily.GetReward();  // a collection,
    daily.GetReward();  // and a second press while it is in flight
    EXPECT_TRUE(daily.IsCollecting());
    // Both requests must be waiting at the server before it answers, so that their replies are
    // released together. The second press adds none, hence two and not three.
    RunUntil(game, [&] { return server.Requests() == before + 2; });
    server.Answer(LocalHttpServer::WithDate(Imf(lastReward + kHalfDay + 1)));
    server.ReleaseHeld();
    Settle(game);
    EXPECT_EQ(server.Requests(), before + 3) << "one check, one collection, the check after it";
    EXPECT_EQ(game.records->goldFish, gold + 1);
    // Holds whichever of the two replies is handled first: an offer made by the early check is
    // withdrawn by the check after the payment.
    EXPECT_FALSE(game.hub->readyReward);

    // A reply arriving after the payment, inside the same twelve hours, pays nothing.
    daily.GetReward();
    Settle(game);
    EXPECT_EQ(game.records->goldFish, gold + 1);
    // The lines are not cleared in this test, so one match also shows that the ignored press above
    // logged no such line.
    EXPECT_EQ(LinesWith("already collected"), 1);
}

TEST_F(DailyRewardClock, TheLobbyCatOffersItAPressPaysItAndARestartKeepsItPaid) {
    const std::string catPath = "Canvas/LobbyPanel/LobbyCat";
    // A day back leaves room for the later server times, up to twelve hours and a minute after
    // this, to stay behind the device's clock.
    const std::int64_t paidAt = DeviceNow() - 86400;
    server.Answer(LocalHttpServer::WithDate(Imf(paidAt)));
    {
        test::Game game(folders, "en", server.Url());
        LobbyCatController& cat = *game.At(catPath).GetComponent<LobbyCatController>();
        // The condition itself does the tapping: it tries once a frame until the button takes the
        // tap, then stops, so the button is pressed once.
        RunUntil(game, [&] { return game.Tap("Canvas/StartPanel/EnterButton"); });
        Settle(game);
        EXPECT_EQ(cat.lobbyCatState, "reward") << "the first run finds no stored reward";
        EXPECT_EQ(cat.skeletonAnimation->AnimationState().CurrentAnimationName(), "Daily_Reward");
        const auto bubbles = [&] {
            const std::vector<std::string> played = game.Played();
            return std::count_if(played.begin(), played.end(), [](const std::string& clip) {
                return clip.starts_with("bubble");
            });
        };
        const auto bubblesBefore = bubbles();
        ASSERT_TRUE(game.Tap(catPath));
        Settle(game);
        EXPECT_EQ(bubbles(), bubblesBefore + 1);
        EXPECT_EQ(game.records->goldFish, 1);
        EXPECT_EQ(game.records->GetEarnedFish(), 1);
        EXPECT_EQ(game.records->dailyRewardDateSecond, static_cast<double>(paidAt));
        ShowLobbyAgain(game);
        Settle(game);
        EXPECT_EQ(cat.lobbyCatState, "idle");
    }
    // A restart eleven hours later: not offered.
    server.Answer(LocalHttpServer::WithDate(Imf(paidAt + 11 * 3600)));
    test::Game game(folders, "en", server.Url());
    LobbyCatController& cat = *game.At(catPath).GetComponent<LobbyCatController>();
    RunUntil(game, [&] { return game.Tap("Canvas/StartPanel/EnterButton"); });
    Settle(game);
    EXPECT_EQ(cat.lobbyCatState, "idle");
    // An idle cat takes no tap, so no collection can start from it.
    EXPECT_FALSE(game.Tap(catPath));

    // The server's clock moves past twelve hours: offered when the lobby shows again. The
    // player opens a study list while the collection is in flight; it still pays.
    server.Answer(LocalHttpServer::WithDate(Imf(paidAt + kHalfDay + 60)));
    ShowLobbyAgain(game);
    Settle(game);
    EXPECT_EQ(cat.lobbyCatState, "reward");
    // Holding the reply keeps the collection in flight until the lobby is hidden; the answer set
    // above is the one released later.
    server.Hold();
    ASSERT_TRUE(game.Tap(catPath));
    game.scene->FindComponent<UIManager>(true)->OpenStudyPanel();
    EXPECT_FALSE(game.Shown("Canvas/LobbyPanel"));
    server.ReleaseHeld();
    Settle(game);
    // One fish loaded from the first game's save and one paid now.
    EXPECT_EQ(game.records->goldFish, 2);
    EXPECT_EQ(game.records->dailyRewardDateSecond, static_cast<double>(paidAt + kHalfDay + 60));
}

TEST_F(DailyRewardClock, WithoutAClockTheGamePlaysAsBeforeWithOneLine) {
    test::Game game(folders);
    game.Run(2.1f);
    ASSERT_TRUE(game.Tap("Canvas/StartPanel/EnterButton"));
    ShowLobbyAgain(game);
    // Asked without running a frame after the lobby is shown, so a request just started would
    // still be seen.
    EXPECT_FALSE(net::WebBusy());
    EXPECT_EQ(
        game.At("Canvas/LobbyPanel/LobbyCat").GetComponent<LobbyCatController>()->lobbyCatState,
        "idle");
    // The lobby has been shown twice by now, yet the notice is logged once.
    EXPECT_EQ(LinesWith("daily reward is off"), 1);
}

}  // namespace
}  // namespace ww
