// scrollbound-server-load: a loopback load client for the leaderboard server. Threads with one
// keep-alive connection each send adds (random board, random player, rising scores) and then reads
// (random board, top 10 or top 100), each phase bounded in time and in count; it prints requests per
// second and the 50th and 99th percentile latencies of each phase.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Settings {
    int port = 0;
    int boards = 1000;
    int players = 100000;
    int threads = 8;
    long seedCount = 0;      // adds sent first, to fill the boards (bounded by 120 s)
    long addCount = 100000;  // the add phase sends at most this many
    long readCount = 200000; // the read phase at most this many
    double seconds = 20;     // and each phase lasts at most this long
};

struct Phase {
    long sent = 0, failed = 0;
    double seconds = 0;
    std::vector<double> latencies; // milliseconds
};

bool IsLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

Phase Run(const Settings& s, const std::string& host, bool adds, long limit, long first = 0,
          double seconds = 0) {
    std::atomic<long> next{first};
    limit += first;
    std::mutex mutex;
    Phase phase;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds > 0 ? seconds : s.seconds));
    std::vector<std::thread> workers;
    for (int t = 0; t < s.threads; ++t)
        workers.emplace_back([&, t] {
            httplib::Client client(host, s.port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // The server listens with a short backlog: 64 connections at once may wait for a SYN retry.
            client.set_connection_timeout(10);
            client.set_read_timeout(10);
            std::mt19937 random(static_cast<unsigned>(t) * 7919u + (adds ? 1u : 2u));
            std::vector<double> mine;
            long failed = 0;
            while (std::chrono::steady_clock::now() < deadline) {
                const long i = next++;
                if (i >= limit) break;
                // A player keeps one board (so 100,000 players spread over the boards), reads pick any.
                const long player = i % s.players;
                const int board = adds ? static_cast<int>(player * 7919 % s.boards)
                                       : static_cast<int>(random() % static_cast<unsigned>(s.boards));
                std::string path = "/lb/b" + std::to_string(board);
                if (adds) {
                    // Every player once in the first pass over them, then again with higher scores.
                    path += "-private/add/player-" + std::to_string(player) + "/" +
                            std::to_string(i / s.players * 1000 + static_cast<long>(random() % 1000));
                } else {
                    path += "-public/pipe/" + std::string(random() % 2 ? "10" : "100");
                }
                const auto sent = std::chrono::steady_clock::now();
                auto r = client.Get(path.c_str());
                mine.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                        .count());
                if (!r || r->status != 200) {
                    if (failed++ == 0)
                        std::fprintf(stderr, "first failure: %s\n",
                                     r ? ("status " + std::to_string(r->status) + " " + r->body).c_str()
                                       : httplib::to_string(r.error()).c_str());
                }
            }
            std::lock_guard lock(mutex);
            phase.latencies.insert(phase.latencies.end(), mine.begin(), mine.end());
            phase.failed += failed;
        });
    for (std::thread& w : workers)
        w.join();
    phase.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    phase.sent = static_cast<long>(phase.latencies.size());
    return phase;
}

void Report(const char* name, Phase& p) {
    std::sort(p.latencies.begin(), p.latencies.end());
    auto at = [&](double q) {
        return p.latencies.empty() ? 0.0
                                   : p.latencies[std::min(p.latencies.size() - 1,
                                                          static_cast<size_t>(q * p.latencies.size()))];
    };
    std::printf("%-5s %8ld requests %6.1f s %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms  failed %ld\n", name,
                p.sent, p.seconds, p.seconds > 0 ? p.sent / p.seconds : 0.0, at(0.50), at(0.99), p.failed);
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    std::string host = "127.0.0.1";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const double v = std::atof(argv[i + 1]);
        if (a == "--host")
            host = argv[i + 1];
        else if (a == "--port")
            s.port = static_cast<int>(v);
        else if (a == "--boards")
            s.boards = static_cast<int>(v);
        else if (a == "--players")
            s.players = static_cast<int>(v);
        else if (a == "--threads")
            s.threads = static_cast<int>(v);
        else if (a == "--adds")
            s.addCount = static_cast<long>(v);
        else if (a == "--seed")
            s.seedCount = static_cast<long>(v);
        else if (a == "--reads")
            s.readCount = static_cast<long>(v);
        else if (a == "--seconds")
            s.seconds = v;
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // Load goes to this machine only.
    if (!IsLoopbackHost(host) || s.port <= 0 || s.boards <= 0 || s.players <= 0 || s.threads <= 0 ||
        s.seconds <= 0 || s.seconds > 120) {
        std::fprintf(
            stderr,
            "usage: scrollbound-server-load --port N [--host 127.0.0.1] [--boards 1000] "
            "[--players 100000] [--threads 8] [--seed N] [--adds N] [--reads N] [--seconds S<=120]\n");
        return 2;
    }
    std::printf("%d boards, %d players, %d connections\n", s.boards, s.players, s.threads);
    if (s.seedCount > 0) {
        Phase seed = Run(s, host, true, s.seedCount, 0, 120);
        Report("seed", seed);
        if (seed.failed) return 1;
    }
    Phase adds = Run(s, host, true, s.addCount, s.seedCount);
    Report("add", adds);
    Phase reads = Run(s, host, false, s.readCount);
    Report("read", reads);
    return adds.failed + reads.failed == 0 ? 0 : 1;
}
