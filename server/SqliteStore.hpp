#pragma once
// Scores in one SQLite file, in WAL mode with full syncs: a score is acknowledged only after the
// transaction that holds it is on disk, so a killed server keeps every score it answered for.
// One writer thread commits the adds waiting at that moment together (one sync for many players);
// reads run on a small pool of their own connections, beside the writer.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "server/ScoreStore.hpp"

struct sqlite3;

namespace server {

class SqliteStore : public ScoreStore {
public:
    ~SqliteStore() override;

    /// Opens (creating if needed) the database file; null with `error` set on failure.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string& error);

    bool Add(const std::string& board, const std::string& player, std::int64_t score) override;
    std::optional<std::vector<StoredScore>> Top(const std::string& board, int count) override;

private:
    struct PendingAdd;
    SqliteStore() = default;
    void WriteLoop();
    bool Commit(std::deque<PendingAdd*>& batch);
    sqlite3* Reader();
    void GiveBack(sqlite3* db);

    std::filesystem::path file_;
    sqlite3* writer_ = nullptr;
    std::thread writerThread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<PendingAdd*> queue_;
    bool stopping_ = false;

    std::mutex readersMutex_;
    std::vector<sqlite3*> readers_, allReaders_;
};

} // namespace server
