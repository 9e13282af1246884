#pragma once
// Scores in PostgreSQL, for a service that outgrows one machine: each add is its own committed
// statement (acknowledged after the server's commit, which syncs by default), each request borrows
// one connection of a pool that grows to the number of requests at once.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ScoreStore.hpp"

struct pg_conn;

namespace server {

class PostgresStore : public ScoreStore {
public:
    ~PostgresStore() override;

    /// Connects with a libpq connection string and makes the table; null with `error` set on failure
    /// (the connection string itself is never put in the error: it may hold a password).
    static std::unique_ptr<PostgresStore> Open(const std::string& connection, std::string& error);

    bool Add(const std::string& board, const std::string& player, std::int64_t score) override;
    std::optional<std::vector<StoredScore>> Top(const std::string& board, int count) override;

private:
    PostgresStore() = default;
    pg_conn* Borrow();
    void GiveBack(pg_conn* connection);

    std::string connection_;
    std::mutex mutex_;
    std::vector<pg_conn*> idle_;
};

} // namespace server
