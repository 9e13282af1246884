#include "engine/web/WebClient.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/AllocationCounter.hpp"

namespace {

using engine::WebClient;
using engine::WebRequestOptions;
using engine::WebResponse;
using testing::HasSubstr;

// A one-thread HTTP server on 127.0.0.1 (port chosen by the system). It answers every request with a
// fixed reply, or, when silent, accepts connections and never answers. A gated server holds its
// replies until Open().
class TestServer {
public:
    explicit TestServer(std::optional<std::string> reply, bool gated = false)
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
    ~TestServer() {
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

std::string Reply(const std::string& statusLine, const std::string& body) {
    return "HTTP/1.1 " + statusLine +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Pumps like the main loop does until `done` holds; bounded so a broken client fails instead of hanging.
template <class Done> bool PumpUntil(WebClient& client, Done done, int maxIterations = 10000) {
    for (int i = 0; i < maxIterations; ++i) {
        client.Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

struct Outcome {
    int calls = 0;
    WebResponse response;
    WebClient::Completion Record() {
        return [this](const WebResponse& r) {
            ++calls;
            response = r;
        };
    }
};

TEST(WebClientTest, SuccessDeliversStatusAndBody) {
    TestServer server(Reply("200 OK", "alpha|120|\nbeta|80|\n"));
    WebClient client;
    Outcome outcome;
    auto owner = std::make_shared<int>(0);
    WebRequestOptions options{.timeoutSeconds = 5, .headers = {"X-Test: yes"}};
    engine::WebRequestId id = client.Get(server.Url("/items/public/10"), options, outcome.Record(), owner);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(outcome.calls, 0) << "nothing completes inside Get";
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 200);
    EXPECT_EQ(outcome.response.body, "alpha|120|\nbeta|80|\n");
    EXPECT_EQ(outcome.response.error, "");
    EXPECT_THAT(server.Requests(), HasSubstr("GET /items/public/10 HTTP/1.1\r\n"));
    EXPECT_THAT(server.Requests(), HasSubstr("X-Test: yes\r\n"));
    EXPECT_EQ(client.InFlight(), 0u);
    for (int i = 0; i < 20; ++i)
        client.Pump();
    EXPECT_EQ(outcome.calls, 1) << "a completion runs once";
}

TEST(WebClientTest, HttpErrorStatusIsNotOk) {
    TestServer server(Reply("404 Not Found", "no such page"));
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/missing"), {.timeoutSeconds = 5}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 404);
    EXPECT_EQ(outcome.response.body, "no such page");
    EXPECT_THAT(outcome.response.error, HasSubstr("404"));
}

TEST(WebClientTest, SilentServerTimesOut) {
    TestServer server(std::nullopt);
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/slow"), {.timeoutSeconds = 0.2}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 0);
    EXPECT_THAT(outcome.response.error, HasSubstr("timed out"));
}

TEST(WebClientTest, RefusedConnectionFails) {
    int port = 0;
    {
        // A port that was just free: nothing listens there any more.
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        close(s);
    }
    WebClient client;
    Outcome outcome;
    client.Get("http://127.0.0.1:" + std::to_string(port) + "/", {.timeoutSeconds = 5}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 0);
    EXPECT_FALSE(outcome.response.error.empty());
}

TEST(WebClientTest, ExpiredOwnerDropsTheCompletion) {
    // The owner goes away before the first pump, or while the server holds the reply back; a kept
    // owner shows that the same request does complete.
    struct Case {
        int pumpsBeforeOwnerDies;
        bool ownerDies;
        int expectedCalls;
    };
    for (Case c : {Case{0, true, 0}, Case{1, true, 0}, Case{20, true, 0}, Case{20, false, 1}}) {
        TestServer server(Reply("200 OK", "late"), /*gated=*/true);
        WebClient client;
        int calls = 0;
        auto owner = std::make_shared<int>(0);
        client.Get(
            server.Url("/"), {.timeoutSeconds = 5}, [&](const WebResponse&) { ++calls; }, owner);
        for (int i = 0; i < c.pumpsBeforeOwnerDies; ++i) {
            client.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(calls, 0);
        if (c.ownerDies) owner.reset();
        server.Open();
        ASSERT_TRUE(PumpUntil(client, [&] { return client.InFlight() == 0; })) << c.pumpsBeforeOwnerDies;
        EXPECT_EQ(calls, c.expectedCalls)
            << c.pumpsBeforeOwnerDies << (c.ownerDies ? " owner gone" : " owner kept");
    }
}

TEST(WebClientTest, RequestWithoutOwnerAlwaysCompletes) {
    TestServer server(Reply("200 OK", "x"));
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/"), {.timeoutSeconds = 5}, outcome.Record(), std::weak_ptr<const void>{});
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.response.ok);
}

TEST(WebClientTest, CancelledRequestNeverCompletes) {
    TestServer server(Reply("200 OK", "x"));
    WebClient client;
    int calls = 0;
    auto id = client.Get(server.Url("/"), {.timeoutSeconds = 5}, [&](const WebResponse&) { ++calls; });
    client.Pump();
    EXPECT_TRUE(client.Cancel(id));
    EXPECT_FALSE(client.Cancel(id));
    EXPECT_EQ(client.InFlight(), 0u);
    for (int i = 0; i < 50; ++i) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 0);
}

TEST(WebClientTest, CompletionsMayStartAndCancelRequests) {
    TestServer server(Reply("200 OK", "ok"));
    TestServer silent(std::nullopt);
    WebClient client;
    std::vector<std::string> order;
    engine::WebRequestId stuck = client.Get(silent.Url("/stuck"), {.timeoutSeconds = 30},
                                            [&](const WebResponse&) { order.push_back("stuck"); });
    client.Get(server.Url("/first"), {.timeoutSeconds = 5}, [&](const WebResponse& r) {
        order.push_back("first " + r.body);
        client.Pump(); // ignored inside a completion
        EXPECT_TRUE(client.Cancel(stuck));
        client.Get(server.Url("/chained"), {.timeoutSeconds = 5},
                   [&](const WebResponse& r2) { order.push_back("chained " + r2.body); });
    });
    ASSERT_TRUE(PumpUntil(client, [&] { return client.InFlight() == 0; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first ok", "chained ok"}));
    EXPECT_THAT(server.Requests(), HasSubstr("GET /chained "));
}

TEST(WebClientTest, OverlongReplyFails) {
    TestServer server(Reply("200 OK", "0123456789"));
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/"), {.timeoutSeconds = 5, .maxBodyBytes = 4}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_THAT(outcome.response.error, HasSubstr("longer than 4"));
}

TEST(WebClientTest, BadAddressFailsInAPumpNotInGet) {
    WebClient client;
    Outcome outcome;
    client.Get("not a url at all", {}, outcome.Record());
    client.Get("ftp://127.0.0.1/file", {}, outcome.Record());
    EXPECT_EQ(outcome.calls, 0);
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls == 2; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_FALSE(outcome.response.error.empty());
}

TEST(WebClientTest, IdlePumpAllocatesNothing) {
    // Measured after a request has come and gone: the steady state of a running program.
    TestServer server(Reply("200 OK", "x"));
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/"), {.timeoutSeconds = 5}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    engine::test::AllocationCounter allocations;
    for (int i = 0; i < 1000; ++i)
        client.Pump();
    EXPECT_EQ(allocations.Stop(), 0);
}

TEST(WebClientTest, OneProcessWideInstance) {
    EXPECT_EQ(&WebClient::Instance(), &WebClient::Instance());
}

} // namespace
