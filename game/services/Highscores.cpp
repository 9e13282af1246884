/*
 * Turns score submissions and board reads into request paths and hands each to Send, which answers
 * from boards in process memory or issues an HTTP GET. In-memory answers and refused adds wait in
 * pending_ until Update delivers them, while HTTP replies arrive through the web client's
 * callback. The settings, the request count and the in-memory boards sit in one process-wide
 * BoardsState and so outlive the component; queued replies belong to the component and go with it.
 */
#include "game/services/Highscores.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/web/WebClient.hpp"
#include "game/core/Configuration.hpp"
#include "game/services/SocialMotor.hpp"
#include "wire/BoardWire.hpp"

namespace game {

SB_COMPONENT(Highscores) {}

namespace {

// No rank is stored: a board is kept sorted, so an entry's position gives it.
struct LocalEntry {
    std::string user;
    std::int64_t score = 0;
};

// A build that talks to a real service defines its address (ending in "/lb/"), e.g. with
// -DSB_LEADERBOARD_URL='"http://host/lb/"' in CMAKE_CXX_FLAGS.
#ifdef SB_LEADERBOARD_URL
constexpr const char* kBuildBaseUrl = SB_LEADERBOARD_URL;
#else
constexpr const char* kBuildBaseUrl = "";
#endif

// The environment's SCROLLBOUND_LEADERBOARD_URL, when set, stands over the build's address, so one
// build can be pointed at a server of one's own ("" keeps the boards in memory).
std::string DefaultBaseUrl() {
    if (const char* env = std::getenv("SCROLLBOUND_LEADERBOARD_URL")) return env;
    return kBuildBaseUrl;
}

constexpr double kConnectTimeoutSeconds = 4, kTotalTimeoutSeconds = 8;

struct BoardsState {
    bool initialized = false;
    Highscores* instance = nullptr;
    std::string baseUrl = DefaultBaseUrl();
    double connectTimeout = kConnectTimeoutSeconds, totalTimeout = kTotalTimeoutSeconds;
    int requests = 0;
    // The in-memory service: boards by private code, and which private code a public one reads.
    std::map<std::string, std::vector<LocalEntry>, std::less<>> boards;
    std::map<std::string, std::string, std::less<>> readCodes;
};
// Built on the first call, which is also when the environment is read. A later change of the
// variable counts only after Reset.
BoardsState& Boards() {
    static BoardsState s;
    return s;
}

using wire::ParseDecimal;
using wire::Split;
using wire::Unhex;

// Reverses Escape: "a%20b" gives 2 * 16 + 0 = 32, a space. A '%' without two hex digits after it
// is kept as it stands, so "50%" comes back unchanged.
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && Unhex(s[i + 1]) >= 0 && Unhex(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(Unhex(s[i + 1]) * 16 + Unhex(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Answers one request path as the service would: add → empty reply, pipe → the board's lines.
bool AnswerLocally(std::string_view path, std::string& body) {
    // "CODE/add/bob/50" gives four parts and "CODE/pipe/10" three. Escape writes '/' as "%2F", so
    // a user id cannot add a part of its own.
    const auto parts = Split(path, '/');
    BoardsState& s = Boards();
    if (parts.size() == 4 && parts[1] == "add") {
        std::int64_t score = 0;
        // Parsed before the board is looked up, because the lookup creates a missing board and a
        // bad score must not leave an empty one behind.
        if (!ParseDecimal(parts[3], score)) return false;
        auto& board = s.boards[std::string(parts[0])];
        const std::string user = Unescape(parts[2]);
        auto it =
            std::find_if(board.begin(), board.end(), [&](const LocalEntry& e) { return e.user == user; });
        // One entry per user, holding the best score: after 50, an add of 30 leaves 50 and an add
        // of 70 raises it.
        if (it == board.end())
            board.push_back({user, score});
        else
            it->score = std::max(it->score, score);
        // Stability keeps ties in their earlier order: a new player with 50 is appended last and
        // so ranks behind those who already had 50.
        std::stable_sort(board.begin(), board.end(),
                         [](const LocalEntry& a, const LocalEntry& b) { return a.score > b.score; });
        body.clear();
        return true;
    }
    if (parts.size() == 3 && parts[1] == "pipe") {
        int count = 0;
        if (!ParseDecimal(parts[2], count) || count < 0) return false;
        body.clear();
        auto code = s.readCodes.find(parts[0]);
        // A code not yet seen, or a board without scores, is an empty board and not a failure: the
        // reply is a success with no lines.
        if (code == s.readCodes.end()) return true;
        auto board = s.boards.find(code->second);
        if (board == s.boards.end()) return true;
        for (int i = 0; i < count && i < static_cast<int>(board->second.size()); ++i) {
            const LocalEntry& e = board->second[static_cast<size_t>(i)];
            // Writes lines such as "bob|120|0||", of which ParseReply reads the first two fields.
            // The rank is not sent, since the order of the lines carries it.
            body += e.user + "|" + std::to_string(e.score) + "|0||\n";
        }
        return true;
    }
    return false;
}

} // namespace

// The flag is set even when there is no world yet. In that case neither the client nor the senders
// are made, and a later call with a world makes both.
void Highscores::Initialize() {
    Boards().initialized = true;
    Instance();
    SocialMotor::Install();
}

bool Highscores::IsInitialized() {
    return Boards().initialized;
}

// The object is kept across world loads, so one client normally serves the whole run. Once it is
// destroyed, OnDestroy clears the pointer and the next call makes a new one.
Highscores* Highscores::Instance() {
    BoardsState& s = Boards();
    if (s.instance) return s.instance;
    engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    engine::Object* o = w->CreateObject("Highscores");
    w->DontDestroyOnLoad(o);
    s.instance = o->AddComponent<Highscores>();
    return s.instance;
}

// Only the registered client clears the pointer, so destroying another component of this type
// leaves the live one in place.
void Highscores::OnDestroy() {
    // Replies still queued go with the client, as transfers of a closed client would.
    if (Boards().instance == this) Boards().instance = nullptr;
}

// Read at each Send, so a change affects the next request and not those already under way.
void Highscores::SetBaseUrl(std::string url) {
    Boards().baseUrl = std::move(url);
}

const std::string& Highscores::BaseUrl() {
    return Boards().baseUrl;
}

void Highscores::SetTimeouts(double connectSeconds, double totalSeconds) {
    Boards().connectTimeout = connectSeconds;
    Boards().totalTimeout = totalSeconds;
}

bool Highscores::MaySendPrivateCode(std::string_view url) {
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return out;
    };
    const std::string u = lower(url);
    if (u.starts_with("https://")) return true;
    if (!u.starts_with("http://")) return false;
    // The host ends at the first '/', or at the port's ':' (after a bracketed IPv6 address).
    std::string_view rest = std::string_view(u).substr(7);
    rest = rest.substr(0, rest.find('/'));
    if (rest.find('@') != std::string_view::npos) return false; // user info hides the real host
    std::string_view host = rest;
    if (host.starts_with("[")) {
        // Without a closing ']' find gives npos, and npos + 1 wraps to 0: the host becomes empty
        // and is refused.
        host = host.substr(0, host.find(']') + 1);
        return host == "[::1]";
    }
    host = host.substr(0, host.find(':'));
    if (host == "localhost") return true;
    // A dotted IPv4 address in 127.0.0.0/8: four numbers, the first 127.
    const auto parts = Split(host, '.');
    if (parts.size() != 4 || parts[0] != "127") return false;
    for (std::string_view part : parts) {
        int n = -1;
        // At most three digits and no value above 255, so a part of 256 or 0001 refuses the whole
        // address.
        if (part.size() > 3 || !ParseDecimal(part, n) || n > 255) return false;
    }
    return true;
}

int Highscores::RequestsSent() {
    return Boards().requests;
}

// Returns a copy. Ranks simply count up, so two equal scores get different ranks, as they do in
// ParseReply.
std::vector<HighScore> Highscores::LocalBoard(const std::string& publicCode) {
    std::vector<HighScore> out;
    BoardsState& s = Boards();
    auto code = s.readCodes.find(publicCode);
    if (code == s.readCodes.end()) return out;
    auto board = s.boards.find(code->second);
    if (board == s.boards.end()) return out;
    int rank = 1;
    for (const LocalEntry& e : board->second)
        out.push_back({e.user, e.score, rank++});
    return out;
}

// The client, the initialized flag and replies already queued stay, so completions of earlier
// in-memory requests still run. Send fills readCodes again as boards are used.
void Highscores::Reset() {
    BoardsState& s = Boards();
    s.boards.clear();
    s.readCodes.clear();
    s.baseUrl = DefaultBaseUrl();
    s.connectTimeout = kConnectTimeoutSeconds;
    s.totalTimeout = kTotalTimeoutSeconds;
    s.requests = 0;
}

std::string Highscores::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a negative char would make c >> 4 a negative index into kHex.
    // UTF-8 text is escaped byte by byte, so C3 A9 becomes "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// Only the user id is escaped; the private code goes into the path exactly as configured.
std::string Highscores::AddPath(const Leaderboard& board, std::string_view userID, std::int64_t score) {
    return board.privateCode + "/add/" + Escape(userID) + "/" + std::to_string(score);
}

std::string Highscores::ReadPath(const Leaderboard& board, int count) {
    return board.publicCode + "/pipe/" + std::to_string(count);
}

// "ann|90", an empty line and "bob|70" give ann rank 1 and bob rank 2: ranks count accepted
// entries, not lines. One malformed line discards the whole result, so callers never get a partial
// board.
std::optional<std::vector<HighScore>> Highscores::ParseReply(std::string_view text, int count) {
    std::vector<HighScore> scores;
    for (std::string_view line : Split(text, '\n')) {
        // Tested before the line is parsed, so a malformed line after the first `count` entries
        // does no harm, and a count of 0 gives an empty board.
        if (static_cast<int>(scores.size()) >= count) break;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto fields = Split(line, '|');
        HighScore h;
        if (fields.size() < 2 || !ParseDecimal(fields[1], h.value)) return std::nullopt;
        h.userID = std::string(fields[0]);
        h.rank = static_cast<int>(scores.size()) + 1;
        scores.push_back(std::move(h));
    }
    return scores;
}

void Highscores::Send(const Leaderboard& board, std::string path, bool carriesPrivateCode,
                      std::function<void(bool ok, const std::string& body)> reply) {
    BoardsState& s = Boards();
    // Boards in memory are keyed by private code, but a read names only the public one. Noting the
    // pair on every send lets AnswerLocally find the board, whichever request comes first.
    s.readCodes[board.publicCode] = board.privateCode;
    if (s.baseUrl.empty()) {
        ++s.requests;
        std::string body;
        const bool ok = AnswerLocally(path, body);
        // Queued and not called here, so the completion never runs inside the caller's own call,
        // just as with a real download.
        pending_.push_back({ok, std::move(body), std::move(reply)});
        return;
    }
    if (carriesPrivateCode && !MaySendPrivateCode(s.baseUrl)) {
        // A write code sent in the clear could be read on the way: the add fails without leaving.
        // The log line names neither the code nor the address.
        engine::Log("Highscores: scores are sent only over HTTPS or to this machine");
        // A refused add is not counted as a request, but its completion still runs from Update,
        // with ok false.
        pending_.push_back({false, {}, std::move(reply)});
        return;
    }
    ++s.requests;
    engine::WebRequestOptions options;
    options.connectTimeoutSeconds = s.connectTimeout;
    options.timeoutSeconds = s.totalTimeout;
    options.maxBodyBytes = kMaxReplyBytes;
    // The life token ties the callback to this component, so a reply that arrives after its
    // destruction is dropped.
    engine::WebClient::Instance().Get(
        s.baseUrl + path, options,
        [reply = std::move(reply)](const engine::WebResponse& r) {
            if (reply) reply(r.ok, r.body);
        },
        LifeToken());
}

void Highscores::Update() {
    if (pending_.empty()) return;
    // Replies queued by a completion wait for the next frame.
    delivering_.swap(pending_);
    // Looping over pending_ itself would break when a completion calls Send, since push_back may
    // move the elements during the loop.
    for (Pending& p : delivering_)
        if (p.reply) p.reply(p.ok, p.body);
    // The next swap hands this vector to pending_; left filled, it would deliver the old replies
    // again.
    delivering_.clear();
}

// The result is ignored, so onComplete does not tell whether the score arrived. Without a client
// it runs inside this call, otherwise later.
void Highscores::SubmitScore(const Leaderboard& board, const std::string& userID, std::int64_t score,
                             std::function<void()> onComplete) {
    Highscores* client = Instance();
    if (!client) {
        if (onComplete) onComplete();
        return;
    }
    client->Send(board, AddPath(board, userID, score), true,
                 [onComplete = std::move(onComplete)](bool, const std::string&) {
                     if (onComplete) onComplete();
                 });
}

void Highscores::LoadScores(const Leaderboard& board, int count, LoadCompletion onComplete) {
    Highscores* client = Instance();
    if (!client) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    client->Send(board, ReadPath(board, count), false,
                 [count, onComplete = std::move(onComplete)](bool ok, const std::string& body) {
                     if (!onComplete) return;
                     if (!ok) return onComplete(nullptr);
                     const auto scores = ParseReply(body, count);
                     // The pointer refers to a local vector and is valid only during the
                     // completion, so a receiver that needs the entries later must copy them. An
                     // empty board gives an empty vector, a failure null.
                     onComplete(scores ? &*scores : nullptr);
                 });
}

} // namespace game
