#pragma once
// HTTP requests that never block the frame: libcurl's multi interface, advanced by Pump() once per
// frame on the main thread. Completions run inside Pump(), on the thread that calls it, and are
// dropped when the request's owner token has expired.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebRequestOptions {
    double timeoutSeconds = 10.0;        ///< the whole transfer, connection included; <= 0: none
    double connectTimeoutSeconds = 5.0;  ///< connecting only; never longer than timeoutSeconds
    std::vector<std::string> headers;    ///< extra request headers, each "Name: value"
    std::size_t maxBodyBytes = 4u << 20; ///< a longer reply fails the request
};

struct WebResponse {
    bool ok = false;   ///< the transfer succeeded and the status is 2xx
    long status = 0;   ///< HTTP status; 0 when no reply came (refused, timed out, bad address)
    std::string body;  ///< the reply's body, also for non-2xx replies
    std::string error; ///< why ok is false; empty when ok
};

using WebRequestId = std::uint64_t; ///< never 0

class WebClient {
public:
    using Completion = std::function<void(const WebResponse&)>;

    /// The process's client. Separate instances work too (tests), each with its own transfers.
    static WebClient& Instance();

    WebClient();
    ~WebClient(); ///< abandons transfers in flight without calling their completions
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// Starts a GET and returns its id at once; nothing is sent before the next Pump(). The completion
    /// (may be empty) runs in a later Pump(), exactly once, unless the request is cancelled, the
    /// client is destroyed, or `owner` was given and has expired by then (an empty weak_ptr means the
    /// request has no owner and always completes). A request whose owner expires is abandoned.
    WebRequestId Get(std::string url, const WebRequestOptions& options, Completion completion,
                     std::weak_ptr<const void> owner = {});
    /// Abandons a request; its completion never runs. Returns false if it is unknown or already done.
    bool Cancel(WebRequestId id);
    /// Abandons every request.
    void CancelAll();

    /// Advances every transfer without waiting and runs the completions of those that finished, in
    /// the order they finished. Costs nothing when no request is in flight. Completions may start
    /// or cancel requests; a Pump() from inside a completion does nothing.
    void Pump();

    /// Requests started and not yet completed, cancelled or abandoned.
    std::size_t InFlight() const { return transfers_.size(); }

private:
    struct Transfer;
    struct Finished {
        WebRequestId id;
        int result; // CURLcode
    };

    void Complete(WebRequestId id, int result);
    std::unique_ptr<Transfer> Detach(std::size_t index);
    std::size_t Find(WebRequestId id) const;

    void* multi_ = nullptr; // CURLM*
    WebRequestId nextId_ = 1;
    bool pumping_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<Finished> finished_; // kept between pumps so steady state allocates nothing
};

} // namespace engine
