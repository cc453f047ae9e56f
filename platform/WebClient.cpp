#include "platform/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

namespace ww::net {
namespace {

constexpr size_t kMaxHeaderBytes = 32 * 1024;
constexpr size_t kMaxHeaders = 100;
constexpr size_t kMaxBodyBytes = 64 * 1024;

bool SameWithoutCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebReply> reply;
    std::vector<std::pair<std::string, std::string>> headers;
    size_t headerBytes = 0;
    size_t bodyBytes = 0;
    std::string tooLarge;  // set when the reply outgrew its bounds
    std::string setupError;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    t.headerBytes += bytes;
    if (t.headerBytes > kMaxHeaderBytes || t.headers.size() >= kMaxHeaders) {
        t.tooLarge = "the reply's headers are too large";
        return 0;
    }
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        t.headers.clear();  // a new response begins (after an interim "100 Continue")
        return bytes;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return bytes;
    t.headers.emplace_back(std::string(line.substr(0, colon)),
                           std::string(Trim(line.substr(colon + 1))));
    return bytes;
}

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
    WebClient() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~WebClient() {
        CancelAll();
        if (multi_) curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    std::shared_ptr<WebReply> Send(const std::string& url, const WebRequestOptions& options) {
        auto reply = std::make_shared<WebReply>();
        auto transfer = std::make_unique<Transfer>();
        transfer->reply = reply;
        transfer->easy = curl_easy_init();
        if (!multi_ || !transfer->easy) {
            transfer->setupError = "the web client could not start a request";
        } else {
            Configure(*transfer, url, options);
            if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK)
                transfer->setupError = "the web client could not start a request";
        }
        transfers_.push_back(std::move(transfer));
        return reply;
    }

    void Poll() {
        if (transfers_.empty()) return;
        // A failed set-up and a reply that nobody waits for end here, not inside Send.
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            Transfer& t = **it;
            if (!t.setupError.empty()) {
                t.reply->error = t.setupError;
                t.reply->Finish();
                Release(t);
                it = transfers_.erase(it);
            } else if (t.reply.use_count() == 1) {
                Release(t);
                it = transfers_.erase(it);
            } else {
                ++it;
            }
        }
        if (transfers_.empty() || !multi_) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == transfers_.end()) continue;
            Complete(**it, message->data.result);
            Release(**it);
            transfers_.erase(it);
        }
    }

    bool Busy() const { return !transfers_.empty(); }

    void CancelAll() {
        for (auto& t : transfers_) Release(*t);
        transfers_.clear();
    }

  private:
    void Configure(Transfer& t, const std::string& url, const WebRequestOptions& options) {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Dropping a request must never wait for a name lookup that hangs.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy_.c_str());
        curl_easy_setopt(e, CURLOPT_USERAGENT, "WhiskerWords/1.0");
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    }

    static void Complete(Transfer& t, CURLcode result) {
        WebReply& reply = *t.reply;
        if (result == CURLE_OK) {
            reply.responded = true;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
            reply.headers = std::move(t.headers);
        } else if (!t.tooLarge.empty()) {
            reply.error = t.tooLarge;
        } else {
            reply.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
        }
        reply.Finish();
    }

    void Release(Transfer& t) {
        if (!t.easy) return;
        if (multi_) curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    CURLM* multi_ = nullptr;
    std::string noProxy_ = NoProxyList();
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

WebClient& Client() {
    static WebClient client;
    return client;
}

}  // namespace

std::optional<std::string> WebReply::Header(std::string_view name) const {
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

bool WebBusy() {
    return Client().Busy();
}

void CancelWebRequests() {
    Client().CancelAll();
}

}  // namespace ww::net
