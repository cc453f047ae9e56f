#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Routine.h"

namespace ww::net {

struct WebRequestOptions {
    int connectTimeoutMs = 4000;
    int totalTimeoutMs = 8000;
};

// The outcome of one request: a response of any status with its headers, or a connection
// error (refused, timed out, a failed TLS handshake, a reply that is not HTTP...). It finishes
// only inside PollWeb, never inside the call that sent it.
class WebReply : public Completion {
  public:
    bool ConnectionError() const { return !responded; }
    // The value of the first header of that name, matched without regard to case.
    std::optional<std::string> Header(std::string_view name) const;

    bool responded = false;
    long status = 0;
    std::string error;  // why there is no response
    std::vector<std::pair<std::string, std::string>> headers;
};

// Sends a HEAD request: only the status and the headers come back, so the reply stays small.
// Only http and https are spoken, redirects are not followed, certificates are verified
// against the system's. A reply that nobody holds any more is cancelled on the next poll.
std::shared_ptr<WebReply> SendHead(const std::string& url, const WebRequestOptions& options = {});

// Moves every request on without blocking; the frame loop calls it once a frame.
void PollWeb();
// True while some request is in flight.
bool WebBusy();
// Drops every request in flight at once, without waiting for a lookup or a connection.
void CancelWebRequests();
// Drops every request and starts the client afresh on another libcurl (empty: the system's),
// loaded at its first request, as at launch. Tests show with it what a missing one does.
void RestartWebClient(const std::string& library);

}  // namespace ww::net
