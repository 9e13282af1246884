/*
 * Scores are written by one thread and read by many. Add queues a request held on its caller's
 * stack and sleeps on a future, while the writer thread commits queued requests in batches and
 * wakes each caller with the outcome. Top skips the queue and borrows a pooled connection for one
 * query. One mutex guards the queue and stop flag, another the pool. Destruction drains the queue
 * before it closes the connections.
 */
#include "server/SqliteStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <future>

namespace server {

namespace {

// The index holds the columns Top reads in the order Top sorts by, so a ranking comes straight off
// it without a sort.
constexpr const char* kSqliteSchema =
    "CREATE TABLE IF NOT EXISTS scores("
    " board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL,"
    " PRIMARY KEY(board, player)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score DESC, at, player);";

// With 500 stored, adding 300 or another 500 changes nothing but still ends in SQLITE_DONE, so Add
// returns true and the first 500 keeps its time. Adding 700 replaces score and time.
constexpr const char* kSqliteUpsert =
    "INSERT INTO scores(board, player, score, at) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, at = excluded.at"
    " WHERE excluded.score > scores.score";

constexpr const char* kSqliteTop =
    "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, at, player LIMIT ?2";

// Adds committed in one transaction at most; a bound keeps one sync's wait short.
constexpr size_t kMaxBatch = 512;

// SQLITE_OPEN_NOMUTEX drops SQLite's own lock on the connection, so two threads must not use one
// at once; Reader therefore lends each connection to a single Top.
sqlite3* OpenConnection(const std::filesystem::path& file, bool create, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = file.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        return nullptr;
    }
    // Readers and the writer meet only at WAL checkpoints; a short wait rides them out.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok && error) *error = message ? message : "SQLite error";
    sqlite3_free(message);
    return ok;
}

} // namespace

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Lives on the stack of the thread inside Add, so its references and the queued pointer are good
// only until done is set.
struct SqliteStore::PendingAdd {
    const std::string& board;
    const std::string& player;
    std::int64_t score;
    std::int64_t at;
    std::promise<bool> done;
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->file_ = file;
    store->writer_ = OpenConnection(file, true, error);
    if (!store->writer_) return nullptr;
    std::string why;
    // WAL with FULL syncs the log at every commit: an acknowledged score survives a kill and a
    // power cut alike.
    if (!Exec(store->writer_, "PRAGMA journal_mode=WAL", &why) ||
        !Exec(store->writer_, "PRAGMA synchronous=FULL", &why) || !Exec(store->writer_, kSqliteSchema, &why)) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    // Started last: the setup above has writer_ to itself, and after an earlier return the
    // destructor finds no thread to join.
    store->writerThread_ = std::thread([s = store.get()] { s->WriteLoop(); });
    return store;
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writerThread_.joinable()) writerThread_.join();
    for (sqlite3* db : allReaders_)
        sqlite3_close(db);
    sqlite3_close(writer_);
}

bool SqliteStore::Add(const std::string& board, const std::string& player, std::int64_t score) {
    // The time is taken before queueing, so waiting for the writer does not cost a player the tie.
    PendingAdd add{board, player, score, NowMilliseconds(), {}};
    std::future<bool> done = add.done.get_future();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        queue_.push_back(&add);
    }
    wake_.notify_one();
    return done.get();
}

void SqliteStore::WriteLoop() {
    std::deque<PendingAdd*> batch;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return; // stopping, nothing left to write
            // With 600 adds waiting, this round takes 512 and the next one the other 88.
            while (!queue_.empty() && batch.size() < kMaxBatch) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        const bool ok = Commit(batch);
        // set_value lets Add return and destroy its PendingAdd, so the pointers in batch must not
        // be followed after this.
        for (PendingAdd* add : batch)
            add->done.set_value(ok);
        batch.clear();
    }
}

// All or nothing: one failed step rolls back the whole batch, and each caller in it gets false.
bool SqliteStore::Commit(std::deque<PendingAdd*>& batch) {
    if (!Exec(writer_, "BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(writer_, kSqliteUpsert, -1, &statement, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < batch.size(); ++i) {
        const PendingAdd& a = *batch[i];
        // SQLITE_STATIC means SQLite does not copy the text; it stays alive because its owner is
        // blocked in Add.
        sqlite3_bind_text(statement, 1, a.board.data(), static_cast<int>(a.board.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, a.player.data(), static_cast<int>(a.player.size()), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 3, a.score);
        sqlite3_bind_int64(statement, 4, a.at);
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    if (ok && Exec(writer_, "COMMIT")) return true;
    Exec(writer_, "ROLLBACK");
    return false;
}

// The open runs outside the lock so that it holds up no other reader. Connections are kept for
// reuse, so the pool grows with the number of simultaneous Tops.
sqlite3* SqliteStore::Reader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!readers_.empty()) {
            sqlite3* db = readers_.back();
            readers_.pop_back();
            return db;
        }
    }
    std::string error;
    sqlite3* db = OpenConnection(file_, false, error);
    if (!db) return nullptr;
    std::lock_guard lock(readersMutex_);
    allReaders_.push_back(db);
    return db;
}

void SqliteStore::GiveBack(sqlite3* db) {
    std::lock_guard lock(readersMutex_);
    readers_.push_back(db);
}

std::optional<std::vector<StoredScore>> SqliteStore::Top(const std::string& board, int count) {
    sqlite3* db = Reader();
    if (!db) return std::nullopt;
    sqlite3_stmt* statement = nullptr;
    std::optional<std::vector<StoredScore>> out;
    if (sqlite3_prepare_v2(db, kSqliteTop, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, board.data(), static_cast<int>(board.size()), SQLITE_STATIC);
        sqlite3_bind_int(statement, 2, count);
        out.emplace();
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            out->push_back(
                {std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0))),
                 sqlite3_column_int64(statement, 1)});
        }
        // An error midway drops the rows already read, so a partial ranking is not taken for a
        // whole one. An empty board gives an empty list instead.
        if (step != SQLITE_DONE) out.reset();
    }
    sqlite3_finalize(statement);
    GiveBack(db);
    return out;
}

} // namespace server
