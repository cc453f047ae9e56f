/*
 * Sends header-only web requests without blocking the caller, who watches a shared WebReply until
 * it is finished. SendHead only queues a Transfer; PollWeb has to be called again and again, as it
 * starts queued transfers, drives libcurl and fills in the replies. Dropping the reply abandons
 * the request at the next poll. The free functions share one client, created on first use and
 * without a lock, so they must not be called from several threads at once.
 */
#include "platform/WebClient.h"

// libcurl is loaded when the first request goes out, not linked: it and the libraries it pulls
// in (TLS, Kerberos, LDAP...) cost more at launch than the rest of the game's libraries
// together, and only the daily reward's clock needs them. The header gives the types and the
// constants; the calls go through the table below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "platform/LateLibrary.h"

namespace ww::net {
namespace {

// Bounds on what one reply may send; the callbacks abort the transfer when one is passed.
constexpr size_t kMaxHeaderBytes = 32 * 1024;
constexpr size_t kMaxHeaders = 100;
constexpr size_t kMaxBodyBytes = 64 * 1024;

// Folds only A to Z, so matching header names does not depend on the locale.
bool SameWithoutCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// The trailing set includes the line end, since libcurl passes header lines on with it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The Debian package's soname (libcurl4, the OpenSSL build the game is compiled against).
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The few libcurl calls the client makes, looked up once.
struct CurlCalls {
    // The functions are looked up by name alone, so each pointer type has to match libcurl's
    // declaration; the lookup cannot detect a mismatch.
    CURLcode (*globalInit)(long) = nullptr;
    void (*globalCleanup)() = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAdd)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemove)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    // Arguments of a variadic call are not converted to the type libcurl expects, so number
    // options must be passed as long, hence the L suffixes and casts in Configure.
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;

    // Empty when every call was found; else why the client cannot work.
    std::string Load(const std::string& soname) {
        LateLibrary library(soname.c_str(), "the web client", "libcurl4");
        auto take = [&](auto& call, const char* name) { library.Take(call, name); };
        take(globalInit, "curl_global_init");
        take(globalCleanup, "curl_global_cleanup");
        take(multiInit, "curl_multi_init");
        take(multiCleanup, "curl_multi_cleanup");
        take(multiAdd, "curl_multi_add_handle");
        take(multiRemove, "curl_multi_remove_handle");
        take(multiPerform, "curl_multi_perform");
        take(multiInfoRead, "curl_multi_info_read");
        take(easyInit, "curl_easy_init");
        take(easyCleanup, "curl_easy_cleanup");
        take(easySetopt, "curl_easy_setopt");
        take(easyGetinfo, "curl_easy_getinfo");
        take(easyStrerror, "curl_easy_strerror");
        return library.Failure();
    }
};

// One request from queueing to its end. While the easy handle lives, libcurl holds pointers to
// this object and its error buffer, so it must not move; the client therefore keeps each one
// behind a unique_ptr.
struct Transfer {
    std::string url;
    WebRequestOptions options;
    bool started = false;
    CURL* easy = nullptr;
    // Shared with the caller; when this is the only reference left, Poll drops the request.
    std::shared_ptr<WebReply> reply;
    std::vector<std::pair<std::string, std::string>> headers;
    size_t headerBytes = 0;
    size_t bodyBytes = 0;
    std::string tooLarge;  // set when the reply outgrew its bounds
    // Set when the transfer could not be started, so no result will come from libcurl; Poll passes
    // it on as the reply's error.
    std::string setupError;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // This total is not reset when a new response begins, so interim responses use up the same
    // bound.
    t.headerBytes += bytes;
    if (t.headerBytes > kMaxHeaderBytes || t.headers.size() >= kMaxHeaders) {
        t.tooLarge = "the reply's headers are too large";
        // Returning anything but the byte count makes libcurl abort the transfer; Complete then
        // reports the text set here in place of libcurl's own error.
        return 0;
    }
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        t.headers.clear();  // a new response begins (after an interim "100 Continue")
        return bytes;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is accepted without being stored.
    if (colon == std::string_view::npos || colon == 0) return bytes;
    t.headers.emplace_back(std::string(line.substr(0, colon)),
                           std::string(Trim(line.substr(colon + 1))));
    return bytes;
}

// Body bytes are counted and thrown away; the callback only enforces the bound.
size_t OnBody(char*, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    t.bodyBytes += size * count;
    if (t.bodyBytes > kMaxBodyBytes) {
        t.tooLarge = "the reply is too large";
        return 0;
    }
    return size * count;
}

// A loopback address never goes through a proxy that the environment names.
std::string NoProxyList() {
    // Setting the option in Configure overrides the environment's own list, so that list has to be
    // merged in here. The lower-case variable wins and an empty one is passed over: no_proxy=intra
    // yields "intra," followed by these entries.
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) {
            list = std::string(value) + "," + list;
            break;
        }
    }
    return list;
}

class WebClient {
  public:
    explicit WebClient(std::string library) : library_(std::move(library)) {}
    // The order matters: the easy handles leave the multi handle first, then that is cleaned up,
    // and libcurl's global state goes last.
    ~WebClient() {
        CancelAll();
        if (multi_) curl_.multiCleanup(multi_);
        if (curlStarted_) curl_.globalCleanup();
    }
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The request starts on the next poll, so sending one costs the caller nothing (not even
    // loading libcurl).
    std::shared_ptr<WebReply> Send(const std::string& url, const WebRequestOptions& options) {
        // The caller and the transfer now hold one reference each, which Poll relies on to notice
        // an abandoned request.
        auto reply = std::make_shared<WebReply>();
        auto transfer = std::make_unique<Transfer>();
        transfer->reply = reply;
        transfer->url = url;
        transfer->options = options;
        transfers_.push_back(std::move(transfer));
        return reply;
    }

    void Poll() {
        if (transfers_.empty()) return;
        // A failed set-up and a reply that nobody waits for end here, not inside Send.
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            Transfer& t = **it;
            if (t.reply.use_count() == 1) {
                Release(t);
                it = transfers_.erase(it);
                continue;
            }
            // Begin reports failure through setupError, so a request that cannot start is finished
            // and removed in this same pass.
            if (!t.started) Begin(t);
            if (!t.setupError.empty()) {
                t.reply->error = t.setupError;
                t.reply->Finish();
                Release(t);
                it = transfers_.erase(it);
            } else {
                ++it;
            }
        }
        if (transfers_.empty() || !multi_) return;
        int running = 0;
        // Does whatever work is ready and returns without waiting for the network, so each poll
        // moves the transfers on a little.
        curl_.multiPerform(multi_, &running);
        int left = 0;
        // A message is valid only until its handle is removed, so the result is copied into
        // Complete before Release runs.
        while (CURLMsg* message = curl_.multiInfoRead(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == transfers_.end()) continue;
            // Complete still queries the easy handle, so it must come before Release, which frees
            // it.
            Complete(**it, message->data.result);
            Release(**it);
            transfers_.erase(it);
        }
    }

    bool Busy() const { return !transfers_.empty(); }

    // Replies are let go without Finish, so a caller that still holds one must not wait for it to
    // end.
    void CancelAll() {
        for (auto& t : transfers_) Release(*t);
        transfers_.clear();
    }

  private:
    // Loads libcurl on the first request; a missing library fails every request with why.
    bool StartCurl() {
        // Loading is tried once per client; a failure is remembered and given to each later
        // request without another attempt.
        if (!curlTried_) {
            curlTried_ = true;
            curlError_ = curl_.Load(library_);
            if (curlError_.empty()) {
                curlStarted_ = curl_.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
                multi_ = curlStarted_ ? curl_.multiInit() : nullptr;
                if (!multi_) curlError_ = "the web client could not start";
            }
        }
        return curlError_.empty();
    }

    void Begin(Transfer& t) {
        t.started = true;
        if (!StartCurl()) {
            t.setupError = curlError_;
            return;
        }
        t.easy = curl_.easyInit();
        if (!t.easy) {
            t.setupError = "the web client could not start a request";
            return;
        }
        Configure(t);
        // If adding fails, the easy handle stays set and Poll's Release frees it.
        if (curl_.multiAdd(multi_, t.easy) != CURLM_OK)
            t.setupError = "the web client could not start a request";
    }

    // Makes the request a HEAD with certificate checks on. Redirects are not followed, so the
    // status and headers are those of the address asked for. libcurl copies the string options but
    // keeps the callback data and error buffer as raw pointers into t, which must therefore
    // outlive the easy handle.
    void Configure(Transfer& t) {
        CURL* e = t.easy;
        const auto set = curl_.easySetopt;
        set(e, CURLOPT_URL, t.url.c_str());
        set(e, CURLOPT_PROTOCOLS_STR, "http,https");
        set(e, CURLOPT_FOLLOWLOCATION, 0L);
        set(e, CURLOPT_NOBODY, 1L);
        set(e, CURLOPT_SSL_VERIFYPEER, 1L);
        set(e, CURLOPT_SSL_VERIFYHOST, 2L);
        set(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.options.connectTimeoutMs));
        set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.options.totalTimeoutMs));
        set(e, CURLOPT_NOSIGNAL, 1L);
        // Dropping a request must never wait for a name lookup that hangs.
        set(e, CURLOPT_QUICK_EXIT, 1L);
        set(e, CURLOPT_NOPROXY, noProxy_.c_str());
        set(e, CURLOPT_USERAGENT, "WhiskerWords/1.0");
        set(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        set(e, CURLOPT_HEADERDATA, &t);
        set(e, CURLOPT_WRITEFUNCTION, &OnBody);
        set(e, CURLOPT_WRITEDATA, &t);
        set(e, CURLOPT_ERRORBUFFER, t.errorText);
    }

    void Complete(Transfer& t, CURLcode result) {
        WebReply& reply = *t.reply;
        if (result == CURLE_OK) {
            // Any HTTP answer counts as a response, so a 404 arrives here with its status and no
            // error text.
            reply.responded = true;
            curl_.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
            reply.headers = std::move(t.headers);
        } else if (!t.tooLarge.empty()) {
            reply.error = t.tooLarge;
        } else {
            // The buffer holds the more detailed message but may be empty; then the general text
            // for the code is used.
            reply.error = t.errorText[0] ? t.errorText : curl_.easyStrerror(result);
        }
        reply.Finish();
    }

    // May be called for a request that never started or was already released. The handle has to
    // leave the multi handle before its own cleanup.
    void Release(Transfer& t) {
        if (!t.easy) return;
        if (multi_) curl_.multiRemove(multi_, t.easy);
        curl_.easyCleanup(t.easy);
        t.easy = nullptr;
    }

    std::string library_;
    CurlCalls curl_;
    bool curlTried_ = false;
    bool curlStarted_ = false;
    std::string curlError_;
    CURLM* multi_ = nullptr;
    // The environment is read when the client is created; later changes count only for a new
    // client.
    std::string noProxy_ = NoProxyList();
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Kept apart from Client so that RestartWebClient can fill the slot without first creating the
// default client.
std::unique_ptr<WebClient>& ClientSlot() {
    static std::unique_ptr<WebClient> client;
    return client;
}

WebClient& Client() {
    std::unique_ptr<WebClient>& client = ClientSlot();
    if (!client) client = std::make_unique<WebClient>(kCurlLibrary);
    return *client;
}

}  // namespace

std::optional<std::string> WebReply::Header(std::string_view name) const {
    // The first match wins when a header was sent more than once.
    for (const auto& [key, value] : headers) {
        if (SameWithoutCase(key, name)) return value;
    }
    return std::nullopt;
}

std::shared_ptr<WebReply> SendHead(const std::string& url, const WebRequestOptions& options) {
    return Client().Send(url, options);
}

void PollWeb() {
    Client().Poll();
}

// Queued requests count as busy before they start. Asking may create the client, but does not load
// libcurl.
bool WebBusy() {
    return Client().Busy();
}

void CancelWebRequests() {
    Client().CancelAll();
}

void RestartWebClient(const std::string& library) {
    // Replacing the client destroys the old one, which cancels its open requests; the new one
    // loads its library at the first poll with a request.
    ClientSlot() = std::make_unique<WebClient>(library.empty() ? kCurlLibrary : library);
}

}  // namespace ww::net
