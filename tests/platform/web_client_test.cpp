/*
 * Exercises a polled web client against a local HTTP server and an openssl TLS server. SendHead
 * hands back a shared reply at once, and later PollWeb calls finish it, which WaitFor makes in a
 * loop. The client is reached through free functions rather than an object, so the fixture cancels
 * requests around each test to keep one test's traffic out of the next. The cases draw one line
 * throughout: an answer of any status is a response, while a failed exchange is an error with a
 * reason.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/WebClient.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnv.h"

namespace ww {
namespace {

using test::LocalHttpServer;

// Short timeouts, so the silent server's case ends soon.
constexpr net::WebRequestOptions kQuick{500, 1000};

// Polls as the frame loop does until the reply is in (a generous deadline only guards a hang).
void WaitFor(const net::WebReply& reply) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!reply.Done() && std::chrono::steady_clock::now() < deadline) {
        net::PollWeb();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed assertion leaves only this function, so the calling test goes on to its own checks.
    ASSERT_TRUE(reply.Done());
}

class WebClient : public ::testing::Test {
  protected:
    WebClient() { net::CancelWebRequests(); }
    // The destructor body runs before the members are destroyed, so requests are cancelled while
    // the server still exists.
    ~WebClient() override { net::CancelWebRequests(); }
    LocalHttpServer server;
};

TEST_F(WebClient, AnyStatusIsAResponseWithItsHeadersByNameInAnyCase) {
    server.Answer(
        "HTTP/1.1 404 Not Found\r\nDATE: Sun, 06 Nov 1994 08:49:37 GMT\r\nX-Empty:\r\n"
        "X-Spaced: \t two words \t\r\nContent-Length: 0\r\n\r\n");
    const auto reply = net::SendHead(server.Url(), kQuick);
    EXPECT_FALSE(reply->Done()) << "a reply finishes only when the client is polled";
    WaitFor(*reply);
    ASSERT_FALSE(reply->ConnectionError()) << reply->error;
    EXPECT_EQ(reply->status, 404);
    EXPECT_EQ(reply->Header("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(reply->Header("Date"), reply->Header("dAtE"));
    EXPECT_EQ(reply->Header("x-empty"), "");
    EXPECT_EQ(reply->Header("x-spaced"), "two words");
    EXPECT_EQ(reply->Header("x-missing"), std::nullopt);
    EXPECT_FALSE(net::WebBusy());
}

TEST_F(WebClient, ConnectionFaultsAreErrorsWithAReasonNotResponses) {
    struct Case {
        const char* name;
        std::string url;
        std::string answer;  // empty: the server holds the request without a word
    };
    const std::string big(40 * 1024, 'x');
    // The dash only fills the field for the two URLs that do not lead to this server. It must not
    // be empty, or the loop would call Hold.
    const Case cases[] = {
        {"refused", LocalHttpServer::RefusedUrl(), "-"},
        {"timeout", server.Url(), ""},
        {"tls", server.Url("https"), LocalHttpServer::WithDate("Sun, 06 Nov 1994 08:49:37 GMT")},
        {"not http", server.Url(), "hello, clock\r\n\r\n"},
        {"huge headers", server.Url(), "HTTP/1.1 200 OK\r\nX-Big: " + big + "\r\n\r\n"},
        {"another scheme", "ftp://127.0.0.1/", "-"},
    };
    for (const Case& c : cases) {
        if (c.answer.empty())
            server.Hold();
        else
            server.Answer(c.answer);
        const auto reply = net::SendHead(c.url, kQuick);
        WaitFor(*reply);
        EXPECT_TRUE(reply->ConnectionError()) << c.name;
        EXPECT_FALSE(reply->error.empty()) << c.name;
        // Holds even for the huge header case, whose status line is valid: an error leaves no
        // partial headers behind.
        EXPECT_TRUE(reply->headers.empty()) << c.name;
    }
}

TEST_F(WebClient, ARedirectIsAResponseAndIsNotFollowed) {
    server.Answer(
        "HTTP/1.1 301 Moved\r\nLocation: file:///etc/passwd\r\nDate: Sun, 06 Nov 1994 08:49:37 "
        "GMT\r\nContent-Length: 0\r\n\r\n");
    const auto reply = net::SendHead(server.Url(), kQuick);
    WaitFor(*reply);
    ASSERT_FALSE(reply->ConnectionError()) << reply->error;
    // Seeing 301 itself, not the outcome of fetching the location, shows that the redirect was
    // left to the caller.
    EXPECT_EQ(reply->status, 301);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(WebClient, AReplyThatNobodyHoldsIsDroppedOnTheNextPoll) {
    server.Hold();
    // A weak pointer can tell whether the reply is gone without keeping it alive itself.
    std::weak_ptr<net::WebReply> watched;
    {
        const auto reply = net::SendHead(server.Url(), kQuick);
        watched = reply;
        net::PollWeb();
        EXPECT_TRUE(net::WebBusy());
    }
    // The test's own reference ended with the block above, so this poll has to notice that nobody
    // else holds the reply and let go of it.
    net::PollWeb();
    EXPECT_FALSE(net::WebBusy());
    EXPECT_TRUE(watched.expired());
}

// libcurl is loaded at the first request: without it every request fails at its first poll,
// saying what to install, and the game goes on.
TEST_F(WebClient, WithoutLibcurlARequestFailsSoftSayingWhatIsMissing) {
    net::RestartWebClient("libcurl-not-installed.so.4");
    const auto reply = net::SendHead(server.Url(), kQuick);
    EXPECT_FALSE(reply->Done());
    net::PollWeb();
    ASSERT_TRUE(reply->Done());
    EXPECT_TRUE(reply->ConnectionError());
    EXPECT_NE(reply->error.find("libcurl-not-installed.so.4"), std::string::npos) << reply->error;
    EXPECT_NE(reply->error.find("libcurl4"), std::string::npos) << reply->error;
    EXPECT_FALSE(net::WebBusy());
    // The failure comes before any traffic, so the server has seen nothing.
    EXPECT_EQ(server.Requests(), 0);

    // The failure must not stick: after another restart the same process can send requests again,
    // which later tests rely on too.
    net::RestartWebClient("");
    server.Answer(LocalHttpServer::WithDate("Sun, 06 Nov 1994 08:49:37 GMT"));
    const auto again = net::SendHead(server.Url(), kQuick);
    WaitFor(*again);
    EXPECT_FALSE(again->ConnectionError()) << again->error;
}

// openssl's own test server with a certificate that it signed itself, on 127.0.0.1.
class UntrustedTlsServer {
  public:
    // Writes a key and a certificate into the folder, then starts the server. If either step
    // fails, pid_ stays 0 and Running reports false, since a constructor has no result to return.
    explicit UntrustedTlsServer(const std::filesystem::path& folder) {
        const std::string key = (folder / "key.pem").string(),
                          cert = (folder / "cert.pem").string();
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout " +
            key + " -out " + cert + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        const std::string url = LocalHttpServer::RefusedUrl();  // a port that is free now
        // Takes the text between the last colon and the final character, so the URL has to end in
        // one slash: "4321/" gives "4321".
        port = url.substr(url.rfind(':') + 1, url.size() - url.rfind(':') - 2);
        const std::string accept = "127.0.0.1:" + port;
        // The array only points into accept, cert and key, so these strings have to live until the
        // spawn call returns.
        const char* argv[] = {"openssl", "s_server",     "-quiet", "-www",
                              "-accept", accept.c_str(), "-cert",  cert.c_str(),
                              "-key",    key.c_str(),    nullptr};
        if (::posix_spawnp(&pid_, "openssl", nullptr, nullptr, const_cast<char* const*>(argv),
                           environ) != 0) {
            pid_ = 0;
        }
    }
    ~UntrustedTlsServer() {
        // A pid of 0 would make kill signal the whole process group, the test run included.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool Running() const { return pid_ > 0; }
    std::string port;

  private:
    pid_t pid_ = 0;
};

TEST_F(WebClient, ACertificateThatTheSystemDoesNotTrustIsRefused) {
    test::TempFolders folders;
    UntrustedTlsServer tls(folders.root);
    ASSERT_TRUE(tls.Running()) << "the openssl tool is needed (scripts/setup installs it)";
    // The server needs a moment to listen; until then the answer is "refused".
    std::shared_ptr<net::WebReply> reply;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only errors containing "onnect", which fits both "Connect" and "connect", are tried again. A
    // certificate error ends the loop and is judged below.
    do {
        reply = net::SendHead("https://127.0.0.1:" + tls.port + "/", kQuick);
        WaitFor(*reply);
    } while (reply->error.find("onnect") != std::string::npos &&
             std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(reply->ConnectionError());
    EXPECT_NE(reply->error.find("certificate"), std::string::npos) << reply->error;
}

}  // namespace
}  // namespace ww
