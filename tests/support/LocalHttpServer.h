#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ww::test {

// A tiny HTTP server on 127.0.0.1 that answers every request with the bytes it is given, or
// holds the connection without a word until told to answer. It runs in its own thread until
// destroyed.
class LocalHttpServer {
  public:
    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/";
    }
    // What every later request gets, written as is before the connection closes.
    void Answer(std::string bytes) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(bytes);
        silent_ = false;
    }
    // Later requests get no answer until ReleaseHeld; their connections stay open.
    void Hold() {
        std::lock_guard lock(mutex_);
        silent_ = true;
    }
    // Answers every held request with the current answer (set it first), and the later ones.
    void ReleaseHeld() {
        std::lock_guard lock(mutex_);
        silent_ = false;
        release_ = true;
    }
    int Requests() const { return requests_; }

    // A well-formed reply with a "Date" header (any text) and the given status.
    static std::string WithDate(const std::string& date, int status = 200) {
        return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nDate: " + date +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    // An address on which nothing listens: connecting is refused.
    static std::string RefusedUrl() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

  private:
    void Serve() {
        while (!stop_) {
            if (std::string answer; Released(&answer)) {
                for (int fd : held_) Send(fd, answer);
                held_.clear();
            }
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 5) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            ReadRequest(fd);
            std::string answer;
            bool silent = false;
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
                silent = silent_;
            }
            ++requests_;
            if (silent)
                held_.push_back(fd);
            else
                Send(fd, answer);
        }
    }
    bool Released(std::string* answer) {
        std::lock_guard lock(mutex_);
        *answer = answer_;
        return std::exchange(release_, false);
    }
    static void Send(int fd, const std::string& answer) {
        size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }
    // Up to the blank line that ends the head, or whatever a TLS client sends first.
    void ReadRequest(int fd) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 1000) <= 0) return;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
            if (static_cast<unsigned char>(request[0]) == 0x16) return;  // a TLS handshake
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::string answer_ = WithDate("Sun, 06 Nov 1994 08:49:37 GMT");
    bool silent_ = false;
    bool release_ = false;
    std::vector<int> held_;  // touched by the server thread only, then by the destructor
};

}  // namespace ww::test
