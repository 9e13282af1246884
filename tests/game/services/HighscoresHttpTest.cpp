// The leaderboard client against a service over HTTP (a one-thread server on 127.0.0.1): the two
// requests it sends and what it makes of the replies.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/web/WebClient.hpp"
#include "game/core/Configuration.hpp"
#include "game/services/Highscores.hpp"

namespace game {
namespace {

// Answers every request with one fixed reply and keeps the request heads.
class Server {
public:
    explicit Server(std::string reply) : reply_(std::move(reply)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0)
            throw std::runtime_error("test server cannot listen");
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~Server() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/lb/"; }
    std::string Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd listening{listener_, POLLIN, 0};
            if (poll(&listening, 1, 10) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::string head;
            char buffer[1024];
            while (!stop_ && head.find("\r\n\r\n") == std::string::npos) {
                pollfd readable{connection, POLLIN, 0};
                if (poll(&readable, 1, 10) <= 0) continue;
                ssize_t n = read(connection, buffer, sizeof buffer);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                requests_ += head;
            }
            (void)!write(connection, reply_.data(), reply_.size());
            close(connection);
        }
    }
    std::string reply_;
    int listener_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string requests_;
    std::thread thread_;
};

std::string Reply(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class HighscoresHttp : public ::testing::Test {
protected:
    void SetUp() override {
        Highscores::Reset();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        engine::WebClient::Instance().CancelAll();
        Highscores::Reset();
    }
    /// Frames (with the web client pumped, as the main loop does) until `done`, bounded.
    template <class Done> bool Until(Done done) {
        for (int i = 0; i < 5000; ++i) {
            engine::WebClient::Instance().Pump();
            world->Frame(1.0f / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::unique_ptr<engine::World> world;
    const Leaderboard board{"1-1", "priv-1-1", "pub-1-1"};
};

TEST_F(HighscoresHttp, AScoreIsAddedWithOneGetOnThePrivateCode) {
    Server server(Reply("200 OK", "OK"));
    Highscores::SetBaseUrl(server.Base());
    bool done = false;
    Highscores::SubmitScore(board, "Ann Lee", 42, [&] { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_NE(server.Requests().find("GET /lb/priv-1-1/add/Ann%20Lee/42 HTTP"), std::string::npos)
        << server.Requests();
}

TEST_F(HighscoresHttp, AnUploadThatFailsStillCompletes) {
    Server server(Reply("500 Internal Server Error", "no"));
    Highscores::SetBaseUrl(server.Base());
    bool done = false;
    Highscores::SubmitScore(board, "ann", 1, [&] { done = true; });
    EXPECT_TRUE(Until([&] { return done; }));
}

TEST_F(HighscoresHttp, ABoardIsReadWithTheCountOnThePublicCode) {
    struct Case {
        const char* name;
        std::string reply;
        bool scores;
        size_t count;
    };
    const std::vector<Case> cases = {
        {"two entries", Reply("200 OK", "ann|300|0||1/1/2025\nbob|200|0||1/1/2025\n"), true, 2},
        {"an empty board", Reply("200 OK", ""), true, 0},
        {"an error status", Reply("404 Not Found", "ann|300\n"), false, 0},
        {"a reply that is not a board", Reply("200 OK", "<html>oops</html>\n"), false, 0},
    };
    for (const Case& c : cases) {
        Server server(c.reply);
        Highscores::SetBaseUrl(server.Base());
        bool done = false;
        std::optional<std::vector<HighScore>> got;
        Highscores::LoadScores(board, 10, [&](const std::vector<HighScore>* s) {
            done = true;
            if (s) got = *s;
        });
        ASSERT_TRUE(Until([&] { return done; })) << c.name;
        EXPECT_NE(server.Requests().find("GET /lb/pub-1-1/pipe/10 HTTP"), std::string::npos) << c.name;
        ASSERT_EQ(got.has_value(), c.scores) << c.name;
        if (got) {
            EXPECT_EQ(got->size(), c.count) << c.name;
        }
    }
}

TEST_F(HighscoresHttp, ARequestOfAClientThatIsGoneNeverCompletes) {
    Server server(Reply("200 OK", ""));
    Highscores::SetBaseUrl(server.Base());
    bool done = false;
    Highscores::SubmitScore(board, "ann", 1, [&] { done = true; });
    world.reset(); // the client object goes with its world
    world = std::make_unique<engine::World>();
    Until([] { return engine::WebClient::Instance().InFlight() == 0; });
    for (int i = 0; i < 10; ++i)
        engine::WebClient::Instance().Pump();
    EXPECT_FALSE(done);
}

} // namespace
} // namespace game
