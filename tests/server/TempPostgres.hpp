#pragma once
// A PostgreSQL server of its own in a test's folder: a fresh cluster listening on a Unix socket in the
// folder only (no TCP port), stopped and removed with the object. Run as root, the server runs as the
// postgres user, which will not run as root. Where PostgreSQL is not installed (scripts/setup --bench
// installs it), Installed() is empty and the tests that need it are skipped.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace server::testing {

class TempPostgres {
public:
    /// The newest installed server's bin folder, or empty.
    static std::filesystem::path Installed() {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
            if (std::filesystem::exists(e.path() / "bin" / "initdb")) found.push_back(e.path() / "bin");
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
        });
        return found.empty() ? std::filesystem::path() : found.back();
    }

    /// Makes and starts the cluster under `dir`; Connection() is empty when that failed (Error() says why).
    explicit TempPostgres(const std::filesystem::path& dir)
        : bin_(Installed()), data_(dir / "pg"), socket_(dir / "sock") {
        if (bin_.empty()) {
            error_ = "PostgreSQL is not installed";
            return;
        }
        std::filesystem::create_directories(data_);
        std::filesystem::create_directories(socket_);
        if (::getuid() == 0) {
            const passwd* pg = ::getpwnam("postgres");
            if (!pg || ::chown(data_.c_str(), pg->pw_uid, pg->pw_gid) != 0 ||
                ::chown(socket_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
                error_ = "no postgres user to run the server as";
                return;
            }
            as_ = "runuser -u postgres -- ";
        }
        if (!Run("initdb -D '" + data_.string() + "' -A trust -U postgres")) {
            error_ = "initdb failed";
            return;
        }
        if (!Start()) {
            error_ = "the server did not start: " + socket_.string() + "/log";
            return;
        }
        connection_ = "host=" + socket_.string() + " dbname=postgres user=postgres connect_timeout=5";
    }
    ~TempPostgres() {
        if (running_) Stop();
    }
    TempPostgres(const TempPostgres&) = delete;
    TempPostgres& operator=(const TempPostgres&) = delete;

    const std::string& Connection() const { return connection_; }
    const std::string& Error() const { return error_; }

    bool Start() {
        running_ = Run("pg_ctl -D '" + data_.string() + "' -w -t 30 -l '" + (socket_ / "log").string() +
                       "' -o \"-c listen_addresses='' -c unix_socket_directories='" + socket_.string() +
                       "'\" start");
        return running_;
    }
    /// Stops at once, as a crash would (the server recovers from its log at the next start).
    bool Stop() {
        running_ = false;
        return Run("pg_ctl -D '" + data_.string() + "' -w -m immediate stop");
    }

private:
    bool Run(const std::string& command) const {
        return std::system((as_ + (bin_ / "").string() + command + " >/dev/null 2>&1").c_str()) == 0;
    }

    std::filesystem::path bin_, data_, socket_;
    std::string as_, connection_, error_;
    bool running_ = false;
};

} // namespace server::testing
