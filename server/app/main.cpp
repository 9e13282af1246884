// scrollbound-server: the leaderboard service the game talks to (see README, "Leaderboard server").
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/Boards.hpp"
#include "server/LeaderboardService.hpp"
#include "server/PostgresStore.hpp"
#include "server/SqliteStore.hpp"

namespace {

// Goes to stdout for --help and to stderr after a bad argument. The defaults are plain text here,
// so a change in Settings, or in server::ServiceLimits for --rate and --burst, has to be repeated
// by hand.
constexpr const char* kUsage =
    "usage: scrollbound-server [--host ADDRESS] [--port N] [--port-file FILE] [--boards FILE]\n"
    "                          [--sqlite FILE | --postgres] [--cert FILE --key FILE]\n"
    "                          [--rate PER_SECOND] [--burst N] [--threads N] [--quiet]\n"
    "  --host       address to listen on (default 127.0.0.1)\n"
    "  --port       port (default 8080; 0: any free one, see --port-file)\n"
    "  --port-file  write the port listened on to FILE once listening\n"
    "  --boards     JSON file with a \"leaderboards\" array (default: the game's configuration.json)\n"
    "  --sqlite     the SQLite database file (default scores.db)\n"
    "  --postgres   keep scores in PostgreSQL; the libpq connection string is read from the\n"
    "               environment variable SCROLLBOUND_POSTGRES (kept out of the process list)\n"
    "  --cert/--key serve HTTPS with this certificate and key (PEM)\n"
    "  --rate       requests per second per client address (default 20; 0: no limit)\n"
    "  --burst      requests a client may make at once (default 40)\n"
    "  --threads    worker threads (default 8)\n"
    "  --quiet      no line per request\n";

// The values that hold when an option is not given. An empty portFile means no file is written,
// and empty cert and key mean plain HTTP.
struct Settings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::filesystem::path portFile;
    std::filesystem::path boards = std::filesystem::path(SB_DEFAULT_ASSETS_DIR) / "configuration.json";
    std::filesystem::path sqlite = "scores.db";
    bool postgres = false;
    std::string cert, key;
    server::ServiceLimits limits;
    int threads = 8;
    bool quiet = false;
};

// strtod must consume the whole text: "12.5" passes, while "20x" stops at the x and fails. Empty
// text needs its own test, because there end already points at the terminator.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// Works from left to right, so the last of a repeated option wins. On false, s may already hold
// the options read before the error.
bool Parse(int argc, char** argv, Settings& s, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, and the loop's own step then passes over it. The reference a
        // still names the option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        double n = 0;
        if (a == "--quiet") {
            s.quiet = true;
        } else if (a == "--postgres") {
            s.postgres = true;
        } else if (a == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (!value(v)) {
            // The value is fetched before the option's name is known, so the branches below can
            // rely on v. An unknown --foo in last place is thus reported as lacking a value, and
            // "--foo 1" as an unknown option.
            error = a.starts_with("--") ? a + " needs a value" : "unknown argument " + a;
            return false;
        } else if (a == "--host") {
            s.host = v;
        } else if (a == "--port") {
            // The range is tested before the cast, since converting a double outside int's range
            // is undefined. The last test rejects fractions: 80.5 becomes 80, which differs.
            if (!ParseNumber(v, n) || n < 0 || n > 65535 || n != static_cast<int>(n)) {
                error = "--port: not a port: " + v;
                return false;
            }
            s.port = static_cast<int>(n);
        } else if (a == "--port-file") {
            s.portFile = v;
        } else if (a == "--boards") {
            s.boards = v;
        } else if (a == "--sqlite") {
            s.sqlite = v;
        } else if (a == "--cert") {
            s.cert = v;
        } else if (a == "--key") {
            s.key = v;
        } else if (a == "--rate" || a == "--burst" || a == "--threads") {
            // Zero is allowed for --rate alone, where it means no limit; a fraction such as 0.5 is
            // one request every two seconds. --threads drops its fraction, so 2.9 gives 2.
            if (!ParseNumber(v, n) || n < 0 || (a != "--rate" && n < 1)) {
                error = a + ": not a usable number: " + v;
                return false;
            }
            if (a == "--rate") s.limits.rate.perSecond = n;
            if (a == "--burst") s.limits.rate.burst = n;
            if (a == "--threads") s.threads = static_cast<int>(n);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // True when exactly one of the two was given.
    if (s.cert.empty() != s.key.empty()) {
        error = "--cert and --key go together";
        return false;
    }
    return true;
}

bool WritePortFile(const std::filesystem::path& file, int port) {
    // Written whole, then renamed: a reader never sees half a number.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary);
        out << port << "\n";
        // A failed open also shows up here, as the stream is already in a failed state. The end of
        // the block closes the file before it is renamed.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    // SIGINT and SIGTERM stop the server cleanly: blocked in every thread (so set before any starts)
    // and waited for on one of their own, since stopping is not safe from a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask, including the writer thread that SqliteStore::Open starts. A
    // signal that comes during startup stays pending until the watcher below waits for it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Settings settings;
    std::string error;
    if (!Parse(argc, argv, settings, error)) {
        std::fprintf(stderr, "scrollbound-server: %s\n%s", error.c_str(), kUsage);
        // Exit code 2 means bad arguments, boards or environment; 1 means that the store,
        // certificate, port or port file failed.
        return 2;
    }
    server::Boards boards;
    if (!boards.Load(settings.boards, error)) {
        std::fprintf(stderr, "scrollbound-server: %s\n", error.c_str());
        return 2;
    }
    // Declared before service and http, so it is destroyed after them. With SQLite, its destructor
    // then commits what is still queued.
    std::unique_ptr<server::ScoreStore> store;
    std::string storeName;
    if (settings.postgres) {
        const char* connection = std::getenv("SCROLLBOUND_POSTGRES");
        if (!connection) {
            std::fprintf(stderr, "scrollbound-server: --postgres: SCROLLBOUND_POSTGRES is not set\n");
            return 2;
        }
        store = server::PostgresStore::Open(connection, error);
        storeName = "PostgreSQL";
    } else {
        store = server::SqliteStore::Open(settings.sqlite, error);
        storeName = "SQLite " + settings.sqlite.string();
    }
    if (!store) {
        std::fprintf(stderr, "scrollbound-server: %s\n", error.c_str());
        return 1;
    }
    server::LeaderboardService service(boards, *store, settings.limits);

    std::unique_ptr<httplib::Server> http;
    const bool https = !settings.cert.empty();
    if (https)
        http = std::make_unique<httplib::SSLServer>(settings.cert.c_str(), settings.key.c_str());
    else
        http = std::make_unique<httplib::Server>();
    if (!http->is_valid()) {
        std::fprintf(stderr, "scrollbound-server: the certificate or key cannot be used\n");
        return 1;
    }
    const int threads = settings.threads;
    // The server takes ownership of the pool returned here and deletes it.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Small requests only: a path, a few headers, no body. Slow or idle clients let go quickly.
    http->set_payload_max_length(0);
    // Replies are one small write each: sent at once, not held back for more.
    http->set_tcp_nodelay(true);
    http->set_read_timeout(5, 0);
    http->set_write_timeout(5, 0);
    // A worker stays with its connection between requests, so idle time and requests per
    // connection are bounded to free it for other clients.
    http->set_keep_alive_timeout(5);
    http->set_keep_alive_max_count(1000);
    const bool quiet = settings.quiet;
    // Answers every request itself: returning Handled ends routing, and no routes are registered.
    // Workers run it concurrently, so Handle is called from several threads at once.
    http->set_pre_routing_handler([&service, quiet](const httplib::Request& req, httplib::Response& res) {
        const auto start = std::chrono::steady_clock::now();
        bool secure = false;
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        // The ssl member exists only when the library is built with OpenSSL support; it is null on
        // a plain connection.
        secure = req.ssl != nullptr;
#endif
        const server::ServiceReply reply = service.Handle({req.method, req.target, req.remote_addr, secure});
        res.status = reply.status;
        res.set_content(reply.body, "text/plain; charset=utf-8");
        if (!quiet) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::fprintf(stderr, "%d %s %.1f ms\n", reply.status, reply.log.c_str(), ms);
        }
        return httplib::Server::HandlerResponse::Handled;
    });

    // Binding is separate from serving, so the real port is known in time for the port file. The
    // socket already listens once bound, so an early client queues until listen_after_bind accepts
    // it.
    int port = settings.port;
    if (port == 0) {
        port = http->bind_to_any_port(settings.host);
        if (port <= 0) port = -1;
    } else if (!http->bind_to_port(settings.host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::fprintf(stderr, "scrollbound-server: cannot listen on %s:%d\n", settings.host.c_str(),
                     settings.port);
        return 1;
    }
    if (!settings.portFile.empty() && !WritePortFile(settings.portFile, port)) {
        std::fprintf(stderr, "scrollbound-server: cannot write %s\n", settings.portFile.string().c_str());
        return 1;
    }
    std::fprintf(stderr, "scrollbound-server: %s://%s:%d/lb/, %zu boards, %s\n", https ? "https" : "http",
                 settings.host.c_str(), port, boards.Size(), storeName.c_str());

    // Detached, because if listening ended without a signal, a join would wait in sigwait with
    // nothing to wake it.
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http->stop();
    });
    watcher.detach();
    // Blocks until the watcher calls stop or listening fails.
    http->listen_after_bind();
    return 0;
}
