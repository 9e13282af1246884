/*
 * Runs HTTP GET requests side by side on one curl multi handle, without blocking the caller.
 * Starting a request only queues a transfer; bytes move and completions run when Pump is called,
 * so it has to be called repeatedly. Each pump first collects the ids and results of finished
 * transfers, then completes them one by one. Nothing here locks, so all calls belong on one
 * thread.
 */
#include "engine/web/WebClient.hpp"

#include "engine/core/Log.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace engine {

// Owns its easy handle and header list but only borrows the multi handle. Curl holds raw pointers
// to this object and its error buffer, so it lives on the heap and must not move while the list
// around it grows or shrinks.
struct WebClient::Transfer {
    WebRequestId id = 0;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool added = false;             // inside the multi handle
    CURLcode setupError = CURLE_OK; // set when the transfer could not even start
    std::string body;
    std::size_t maxBody = 0;
    bool tooLong = false;
    Completion completion;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The order matters: an easy handle has to leave the multi handle before its cleanup, and curl
    // does not copy the header list, so that is freed last.
    ~Transfer() {
        if (added) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    bool OwnerGone() const { return hasOwner && owner.expired(); }

    // Curl calls this for each chunk and takes any return value other than the chunk's size as
    // failure. With a limit of 1000 and 900 bytes held, a chunk of 200 is refused whole, while one
    // of 100 still fits.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        if (self->body.size() + bytes > self->maxBody) {
            self->tooLong = true;
            return 0; // makes curl fail the transfer with a write error
        }
        try {
            self->body.append(data, bytes);
        } catch (const std::exception&) {
            return 0; // no exception may cross curl's C frames
        }
        return bytes;
    }
};

namespace {

constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

// Zero, negative and NaN inputs give 0, which curl does not take as an immediate time-out. Tiny
// positive ones are raised to 1 so they don't turn into that 0: 0.0004 s is 0.4 ms, which would
// truncate to 0. The cap keeps the value within a 32-bit long.
long Milliseconds(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return std::max(1L, static_cast<long>(std::min(seconds * 1000.0, 1e9)));
}

// An empty weak_ptr and one whose target died both read as expired; only the second had an owner.
bool HasOwner(const std::weak_ptr<const void>& owner) {
    std::weak_ptr<const void> none;
    return owner.owner_before(none) || none.owner_before(owner);
}

} // namespace

WebClient& WebClient::Instance() {
    static WebClient client;
    return client;
}

WebClient::WebClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    finished_.reserve(16);
}

WebClient::~WebClient() {
    transfers_.clear(); // each leaves the multi handle before it is cleaned up
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

// Never reports failure directly: a request that could not be set up is still listed and gets its
// id, and the next Pump hands the error to its completion. The completion therefore never runs
// before the caller has the id.
WebRequestId WebClient::Get(std::string url, const WebRequestOptions& options, Completion completion,
                            std::weak_ptr<const void> owner) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId_++;
    transfer->multi = static_cast<CURLM*>(multi_);
    transfer->maxBody = options.maxBodyBytes;
    transfer->completion = std::move(completion);
    transfer->hasOwner = HasOwner(owner);
    transfer->owner = std::move(owner);

    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        transfer->setupError = CURLE_FAILED_INIT;
    } else {
        transfer->easy = easy;
        for (const std::string& header : options.headers) {
            // On failure append returns null and leaves the old list intact, so the result is
            // checked before it replaces the pointer that the destructor frees.
            curl_slist* grown = curl_slist_append(transfer->headers, header.c_str());
            if (!grown) {
                transfer->setupError = CURLE_OUT_OF_MEMORY;
                break;
            }
            transfer->headers = grown;
        }
        long timeout = Milliseconds(options.timeoutSeconds);
        long connectTimeout = Milliseconds(options.connectTimeoutSeconds);
        // Connecting may not outlast the whole request: with a time-out of 10 s, a connect
        // time-out of 30 s, or none, becomes 10 s.
        if (timeout > 0 && (connectTimeout == 0 || connectTimeout > timeout)) connectTimeout = timeout;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed, so the scheme limit has to be set for their targets as well as
        // for the first URL.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // time-outs must not use signals
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeout);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Scrollbound/" SB_VERSION);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        // Lets Pump get from a finished easy handle back to its transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (transfer->setupError == CURLE_OK) {
            if (curl_multi_add_handle(transfer->multi, easy) == CURLM_OK)
                transfer->added = true;
            else
                transfer->setupError = CURLE_FAILED_INIT;
        }
    }
    WebRequestId id = transfer->id;
    transfers_.push_back(std::move(transfer));
    return id;
}

// Dropping the detached transfer stops it, and its completion never runs. False for an unknown id,
// and also for a request whose completion is already running, since that one has left the list.
bool WebClient::Cancel(WebRequestId id) {
    std::size_t index = Find(id);
    if (index == npos) return false;
    Detach(index);
    return true;
}

void WebClient::CancelAll() {
    transfers_.clear();
}

// A completion that calls Pump again returns at once; otherwise the inner call would clear
// finished_ while the outer one is looping over it. The guard object lowers the flag however the
// function is left.
void WebClient::Pump() {
    if (transfers_.empty() || pumping_) return;
    pumping_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{pumping_};

    // Nobody is waiting for these any more: stop their transfers now rather than at the end.
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->OwnerGone(); });

    finished_.clear();
    // Transfers that never entered the multi handle produce no curl message, so their setup errors
    // are queued by hand.
    for (const auto& transfer : transfers_)
        if (!transfer->added) finished_.push_back({transfer->id, transfer->setupError});

    auto* multi = static_cast<CURLM*>(multi_);
    if (multi) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Only the id and result are kept, because curl's message becomes invalid once its
            // easy handle is removed, which completing the transfer does.
            if (transfer) finished_.push_back({transfer->id, message->data.result});
        }
    }

    // Completions may start or cancel requests, so each finished one is looked up again by id.
    for (const Finished& done : finished_)
        Complete(done.id, done.result);
}

void WebClient::Complete(WebRequestId id, int result) {
    std::size_t index = Find(id);
    if (index == npos) return; // cancelled by an earlier completion of this pump
    // Taken off the list before the completion runs, so that code may start or cancel requests
    // without touching this one.
    std::unique_ptr<Transfer> transfer = Detach(index);
    if (transfer->OwnerGone() || !transfer->completion) return;

    auto code = static_cast<CURLcode>(result);
    WebResponse response;
    if (transfer->easy) curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.ok = code == CURLE_OK && response.status >= 200 && response.status < 300;
    // Tested first, since curl itself would only report a generic write error here.
    if (transfer->tooLong) {
        response.error = "reply longer than " + std::to_string(transfer->maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
    } else if (!response.ok) {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    // The body is passed on even when the request failed, so an error page or a partial reply
    // reaches the caller.
    response.body = std::move(transfer->body);
    Completion completion = std::move(transfer->completion);
    transfer.reset(); // the curl handle is released before the caller's code runs

    try {
        completion(response);
    } catch (const std::exception& e) {
        Log(std::string("web request completion threw: ") + e.what());
    }
}

// Later transfers move down by one, so an index found earlier is stale after this call.
std::unique_ptr<WebClient::Transfer> WebClient::Detach(std::size_t index) {
    std::unique_ptr<Transfer> transfer = std::move(transfers_[index]);
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
    return transfer;
}

std::size_t WebClient::Find(WebRequestId id) const {
    for (std::size_t i = 0; i < transfers_.size(); ++i)
        if (transfers_[i]->id == id) return i;
    return npos;
}

} // namespace engine
