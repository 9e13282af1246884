/*
 * Routes store failures to one handler shared by the whole process, or to the log while none is
 * installed; the function-local static constructs it on first use, whichever caller comes first.
 */
#include "engine/storage/StoreProblems.hpp"

#include "engine/core/Log.hpp"

namespace engine {
namespace {
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
} // namespace

void ReportStoreProblem(const std::string& line) {
    if (auto& h = Handler()) {
        h(line);
        return;
    }
    Log(line);
}

std::function<void(const std::string&)> SetStoreProblemHandler(std::function<void(const std::string&)> handler) {
    auto old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

} // namespace engine
