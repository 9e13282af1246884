#pragma once
// A one-thread HTTP server on 127.0.0.1 (port chosen by the system) for tests of web clients: it
// answers every request with one fixed reply and keeps the request heads it read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A one-thread HTTP server on 127.0.0.1 (port chosen by the system). It answers every request with a
// fixed reply, or, when silent, accepts connections and never answers. A gated server holds its
// replies until Open().
class HttpTestServer {
public:
    explicit HttpTestServer(std::optional<std::string> reply, bool gated = false)
        : reply_(std::move(reply)), open_(!gated) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0)
            throw std::runtime_error("test server cannot listen");
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~HttpTestServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void Open() { open_ = true; }
    std::string Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Run() {
        std::vector<int> held;
        while (!stop_) {
            pollfd listening{listener_, POLLIN, 0};
            if (poll(&listening, 1, 10) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            if (!reply_) {
                held.push_back(connection); // never answered; closed when the server stops
                continue;
            }
            std::string request = ReadHead(connection);
            {
                std::lock_guard lock(mutex_);
                requests_ += request;
            }
            while (!open_ && !stop_)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            (void)!write(connection, reply_->data(), reply_->size());
            close(connection);
        }
        for (int connection : held)
            close(connection);
    }

    std::string ReadHead(int connection) {
        std::string head;
        char buffer[1024];
        while (!stop_ && head.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 10) <= 0) continue;
            ssize_t n = read(connection, buffer, sizeof buffer);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return head;
    }

    std::optional<std::string> reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> open_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string requests_;
    std::thread thread_;
};

inline std::string HttpReply(const std::string& statusLine, const std::string& body) {
    return "HTTP/1.1 " + statusLine +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace engine::test
