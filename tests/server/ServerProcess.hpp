#pragma once
// The server program (SB_SERVER_EXE) run by a test on 127.0.0.1, on a port the system picks, its log
// kept in a file of the test's folder; and plain GETs to it.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace server::testing {

class ServerProcess {
public:
    /// Starts the server with its database in `dir`; Port() is 0 when it did not come up in time.
    ServerProcess(const std::filesystem::path& dir, std::vector<std::string> args = {}) : dir_(dir) {
        const std::filesystem::path portFile = dir / "port";
        std::filesystem::remove(portFile);
        std::vector<std::string> argv = {SB_SERVER_EXE,
                                         "--port",
                                         "0",
                                         "--port-file",
                                         portFile.string(),
                                         "--sqlite",
                                         (dir / "scores.db").string(),
                                         "--quiet"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, (dir / "server.log").c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (posix_spawn(&pid_, raw[0], &files, nullptr, raw.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        for (int i = 0; i < 1000 && pid_ > 0 && port_ == 0; ++i) {
            std::ifstream in(portFile);
            if (!(in >> port_)) port_ = 0;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() { Stop(SIGTERM); }

    /// Sends `signal` and waits for the process; returns its wait status.
    int Stop(int signal) {
        if (pid_ <= 0) return 0;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/lb/"; }
    std::string Log() const {
        std::stringstream s;
        s << std::ifstream(dir_ / "server.log").rdbuf();
        return s.str();
    }

    /// One GET on a fresh connection: the status (0 when no reply came) and body.
    std::pair<int, std::string> Get(const std::string& path) const {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(2);
        client.set_read_timeout(5);
        auto r = client.Get(path.c_str());
        return r ? std::pair{r->status, r->body} : std::pair{0, std::string()};
    }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace server::testing
