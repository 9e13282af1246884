/*
 * Stores and ranks scores through libpq, with one SQL statement per call. Open proves the
 * connection and creates the table before a store exists for the caller, and its connection
 * becomes the first in the pool. Add and Top each borrow a connection, run their statement without
 * holding the mutex and give the connection back whether or not it succeeded. The mutex guards the
 * idle list, and a borrowed connection belongs to its borrower alone.
 */
#include "server/PostgresStore.hpp"

#include <libpq-fe.h>

namespace server {

namespace {

// Can run at every start. The primary key is what the upsert's ON CONFLICT relies on, and the
// index has the same column order as the ranking query.
constexpr const char* kPostgresSchema =
    "CREATE TABLE IF NOT EXISTS scores("
    " board TEXT NOT NULL, player TEXT NOT NULL, score BIGINT NOT NULL, at BIGINT NOT NULL,"
    " PRIMARY KEY(board, player));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score DESC, at, player);";

// The strict comparison keeps the older time on a tie, and the earlier time ranks first. With 50
// stored at time 1000, another 50 at 2000 changes nothing, while 70 at 3000 replaces both score
// and time.
constexpr const char* kPostgresUpsert =
    "INSERT INTO scores(board, player, score, at) VALUES($1, $2, $3::bigint, $4::bigint)"
    " ON CONFLICT(board, player) DO UPDATE SET score = EXCLUDED.score, at = EXCLUDED.at"
    " WHERE EXCLUDED.score > scores.score";

constexpr const char* kPostgresTop =
    "SELECT player, score FROM scores WHERE board = $1 ORDER BY score DESC, at, player LIMIT $2::int";

// The server's notices (a table that already exists, a connection ended by a shutdown) would go to
// stderr between the service's own log lines; what matters comes back as a failed request.
PGconn* Quiet(PGconn* c) {
    if (c) PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

} // namespace

std::unique_ptr<PostgresStore> PostgresStore::Open(const std::string& connection, std::string& error) {
    std::unique_ptr<PostgresStore> store(new PostgresStore());
    store->connection_ = connection;
    PGconn* c = Quiet(PQconnectdb(connection.c_str()));
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        error = std::string("PostgreSQL: ") + PQerrorMessage(c);
        PQfinish(c);
        return nullptr;
    }
    PGresult* r = PQexec(c, kPostgresSchema);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) error = std::string("PostgreSQL: ") + PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) {
        PQfinish(c);
        return nullptr;
    }
    store->idle_.push_back(c);
    return store;
}

// Closes idle connections only, so every borrowed one must be back before the store is destroyed.
PostgresStore::~PostgresStore() {
    for (PGconn* c : idle_)
        PQfinish(c);
}

PGconn* PostgresStore::Borrow() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            PGconn* c = idle_.back();
            idle_.pop_back();
            // A connection that dropped while idle gets one reconnect; if that fails it is closed
            // and the request fails.
            if (PQstatus(c) != CONNECTION_OK) PQreset(c);
            if (PQstatus(c) == CONNECTION_OK) return c;
            PQfinish(c);
            return nullptr;
        }
    }
    // Connecting happens outside the lock, so a slow connect does not hold up other requests. The
    // new connection joins the pool when given back: three requests at once with one idle open two
    // more and leave three.
    PGconn* c = Quiet(PQconnectdb(connection_.c_str()));
    if (PQstatus(c) == CONNECTION_OK) return c;
    PQfinish(c);
    return nullptr;
}

void PostgresStore::GiveBack(PGconn* c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(c);
}

bool PostgresStore::Add(const std::string& board, const std::string& player, std::int64_t score) {
    PGconn* c = Borrow();
    if (!c) return false;
    const std::string scoreText = std::to_string(score), atText = std::to_string(NowMilliseconds());
    const char* values[4] = {board.c_str(), player.c_str(), scoreText.c_str(), atText.c_str()};
    PGresult* r = PQexecParams(c, kPostgresUpsert, 4, nullptr, values, nullptr, nullptr, 0);
    // An upsert skipped by its WHERE clause still reports PGRES_COMMAND_OK, so a score that is not
    // better counts as success.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    GiveBack(c);
    return ok;
}

std::optional<std::vector<StoredScore>> PostgresStore::Top(const std::string& board, int count) {
    PGconn* c = Borrow();
    if (!c) return std::nullopt;
    const std::string countText = std::to_string(count);
    const char* values[2] = {board.c_str(), countText.c_str()};
    PGresult* r = PQexecParams(c, kPostgresTop, 2, nullptr, values, nullptr, nullptr, 0);
    std::optional<std::vector<StoredScore>> out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        // Made even for zero rows, so an empty board differs from a failed query, which leaves the
        // result null.
        out.emplace();
        const int rows = PQntuples(r);
        out->reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i)
            out->push_back({PQgetvalue(r, i, 0), std::stoll(PQgetvalue(r, i, 1))});
    }
    PQclear(r);
    GiveBack(c);
    return out;
}

} // namespace server
