/*
 * Tests the web client against small HTTP servers on the local machine. Get only starts a request;
 * its completion runs later from Pump, so each test pumps in a loop until a counter or InFlight
 * shows the end. The cases cover replies, error statuses, timeouts and failed connections, then
 * the ways a completion is dropped: an expired owner or a Cancel. Counters are plain ints because
 * completions run on the thread that pumps.
 */
#include "engine/web/WebClient.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/AllocationCounter.hpp"
#include "tests/HttpTestServer.hpp"

namespace {

using engine::WebClient;
using engine::WebRequestOptions;
using engine::WebResponse;
using testing::HasSubstr;

using engine::test::HttpReply;
using engine::test::HttpTestServer;

// Pumps like the main loop does until `done` holds; bounded so a broken client fails instead of hanging.
template <class Done> bool PumpUntil(WebClient& client, Done done, int maxIterations = 10000) {
    // With a sleep of a millisecond each, the default bound is at least ten seconds, longer than
    // the five-second timeout used by many requests, so those can fail by themselves before the
    // loop gives up.
    for (int i = 0; i < maxIterations; ++i) {
        client.Pump();
        // Tested after the pump, so at least one pump runs even if the condition already holds.
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Records what a completion delivered. The callback holds a pointer to this object, so it must
// stay at the same address while a request is pending.
struct Outcome {
    // A count instead of a flag, so a completion that runs twice is noticed.
    int calls = 0;
    WebResponse response;
    WebClient::Completion Record() {
        return [this](const WebResponse& r) {
            ++calls;
            // Copied, so the test can read it after the completion has returned.
            response = r;
        };
    }
};

TEST(WebClientTest, SuccessDeliversStatusAndBody) {
    HttpTestServer server(HttpReply("200 OK", "alpha|120|\nbeta|80|\n"));
    WebClient client;
    Outcome outcome;
    // Kept alive to the end of the test; the client drops the completion of a request whose owner
    // has gone.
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
    HttpTestServer server(HttpReply("404 Not Found", "no such page"));
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/missing"), {.timeoutSeconds = 5}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.status, 404);
    // An error reply still delivers its body and status; only ok and error mark it as failed.
    EXPECT_EQ(outcome.response.body, "no such page");
    EXPECT_THAT(outcome.response.error, HasSubstr("404"));
}

TEST(WebClientTest, SilentServerTimesOut) {
    // Without a reply to send, the server leaves the request unanswered, so only the client's own
    // timeout can end it.
    HttpTestServer server(std::nullopt);
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/slow"), {.timeoutSeconds = 0.2}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.response.ok);
    // Status 0 means that no HTTP status arrived, which tells a transport failure from an error
    // reply such as 404.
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
        // The port in the zeroed address is 0, which lets the system choose a free one;
        // getsockname then reads back which it chose.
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
    // The owner dies before the first pump, after one, or after twenty, so the request is caught
    // at different stages; the last case is the control.
    for (Case c : {Case{0, true, 0}, Case{1, true, 0}, Case{20, true, 0}, Case{20, false, 1}}) {
        // The gate holds the reply until Open, so no completion can run during the first pumps,
        // however fast the machine is.
        HttpTestServer server(HttpReply("200 OK", "late"), /*gated=*/true);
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
        // Waits on InFlight, not on calls: a dropped completion never raises the count, but its
        // request must still finish and leave the client.
        ASSERT_TRUE(PumpUntil(client, [&] { return client.InFlight() == 0; })) << c.pumpsBeforeOwnerDies;
        EXPECT_EQ(calls, c.expectedCalls)
            << c.pumpsBeforeOwnerDies << (c.ownerDies ? " owner gone" : " owner kept");
    }
}

TEST(WebClientTest, RequestWithoutOwnerAlwaysCompletes) {
    HttpTestServer server(HttpReply("200 OK", "x"));
    WebClient client;
    Outcome outcome;
    // An empty weak_ptr also reports itself as expired, so the client has to tell "no owner given"
    // from "owner gone".
    client.Get(server.Url("/"), {.timeoutSeconds = 5}, outcome.Record(), std::weak_ptr<const void>{});
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.response.ok);
}

TEST(WebClientTest, CancelledRequestNeverCompletes) {
    HttpTestServer server(HttpReply("200 OK", "x"));
    WebClient client;
    int calls = 0;
    auto id = client.Get(server.Url("/"), {.timeoutSeconds = 5}, [&](const WebResponse&) { ++calls; });
    // One pump first, so the request is cancelled after the client has had a chance to start it.
    client.Pump();
    EXPECT_TRUE(client.Cancel(id));
    // The first Cancel removed the id, so the second finds nothing and returns false.
    EXPECT_FALSE(client.Cancel(id));
    EXPECT_EQ(client.InFlight(), 0u);
    // Gives the reply at least 50 milliseconds to arrive, in case a cancelled request could still
    // complete.
    for (int i = 0; i < 50; ++i) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 0);
}

TEST(WebClientTest, CompletionsMayStartAndCancelRequests) {
    HttpTestServer server(HttpReply("200 OK", "ok"));
    HttpTestServer silent(std::nullopt);
    WebClient client;
    std::vector<std::string> order;
    // The 30-second timeout is far beyond the loop's usual ten seconds or so, so in practice
    // InFlight reaches zero only if the Cancel below works.
    engine::WebRequestId stuck = client.Get(silent.Url("/stuck"), {.timeoutSeconds = 30},
                                            [&](const WebResponse&) { order.push_back("stuck"); });
    client.Get(server.Url("/first"), {.timeoutSeconds = 5}, [&](const WebResponse& r) {
        order.push_back("first " + r.body);
        client.Pump(); // ignored inside a completion
        EXPECT_TRUE(client.Cancel(stuck));
        // Started while the first completion is still running, so it is in flight when that pump
        // returns and the loop keeps waiting for it.
        client.Get(server.Url("/chained"), {.timeoutSeconds = 5},
                   [&](const WebResponse& r2) { order.push_back("chained " + r2.body); });
    });
    ASSERT_TRUE(PumpUntil(client, [&] { return client.InFlight() == 0; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first ok", "chained ok"}));
    EXPECT_THAT(server.Requests(), HasSubstr("GET /chained "));
}

TEST(WebClientTest, OverlongReplyFails) {
    HttpTestServer server(HttpReply("200 OK", "0123456789"));
    WebClient client;
    Outcome outcome;
    // The body has ten bytes against a limit of four; the request fails instead of delivering a
    // shortened body.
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
    // Both requests report to the same outcome, so the count must reach two; the response checked
    // below is that of the completion that ran last.
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls == 2; }));
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_FALSE(outcome.response.error.empty());
}

TEST(WebClientTest, IdlePumpAllocatesNothing) {
    // Measured after a request has come and gone: the steady state of a running program.
    HttpTestServer server(HttpReply("200 OK", "x"));
    WebClient client;
    Outcome outcome;
    client.Get(server.Url("/"), {.timeoutSeconds = 5}, outcome.Record());
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
    engine::test::AllocationCounter allocations;
    // A thousand pumps, so an allocation made only now and then would show as well.
    for (int i = 0; i < 1000; ++i)
        client.Pump();
    EXPECT_EQ(allocations.Stop(), 0);
}

TEST(WebClientTest, OneProcessWideInstance) {
    // Compares addresses: two calls must return the same object.
    EXPECT_EQ(&WebClient::Instance(), &WebClient::Instance());
}

} // namespace
