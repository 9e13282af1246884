/*
 * Parses the JSON settings into a local `Data` and moves it into the one static instance only
 * after every check has passed, so a failed load leaves the earlier settings in force. The lookups
 * and setters work directly on that static instance. Until a load succeeds they see built-in
 * defaults, with layer 0 named "Default" and all layers meeting.
 */
#include "engine/core/Project.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"

namespace engine {

Project::Data& Project::State() {
    static Data d = [] {
        Data x;
        x.layers[0] = "Default";
        x.matrix.fill(0xffffffffu);
        return x;
    }();
    return d;
}

void Project::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LoadError(file.string(), "", "cannot open the project settings");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(file.string(), "byte " + std::to_string(e.byte), "malformed JSON");
    }
    // A key absent from the file gets the member default of `Data`, not the value of an earlier
    // load. The matrix needs its own fill because its member default of zero would mean that no
    // layers meet.
    Data d;
    d.matrix.fill(0xffffffffu);
    auto fail = [&](const std::string& place, const std::string& msg) { throw LoadError(file.string(), place, msg); };
    if (j.contains("layers")) {
        auto& l = j["layers"];
        if (!l.is_array() || l.size() > 32) fail("/layers", "expected a list of at most 32 names");
        for (size_t i = 0; i < l.size(); ++i) {
            if (!l[i].is_string()) fail("/layers/" + std::to_string(i), "expected a name");
            d.layers[i] = l[i].get<std::string>();
        }
    }
    // `fail` always throws, so the -1 is never returned and a result can index the matrix
    // directly. If two layers share a name, the lower index wins.
    auto index = [&](const nlohmann::json& n, const std::string& place) {
        if (n.is_string())
            for (int i = 0; i < 32; ++i)
                if (!d.layers[static_cast<size_t>(i)].empty() && d.layers[static_cast<size_t>(i)] == n.get<std::string>()) return i;
        fail(place, "unknown layer " + n.dump());
        return -1;
    };
    if (j.contains("ignore")) {
        auto& pairs = j["ignore"];
        if (!pairs.is_array()) fail("/ignore", "expected a list of layer pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            auto place = "/ignore/" + std::to_string(i);
            if (!pairs[i].is_array() || pairs[i].size() != 2) fail(place, "expected [layer, layer]");
            int a = index(pairs[i][0], place), b = index(pairs[i][1], place);
            // Both rows are cleared because `LayersMeet(a, b)` reads only row a. For layers 2 and
            // 5, row 2 loses bit 5 and row 5 loses bit 2; a layer paired with itself stops meeting
            // itself.
            d.matrix[static_cast<size_t>(a)] &= ~(1u << b);
            d.matrix[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }
    // A missing key keeps the default list, while a present one replaces it entirely, even when
    // empty.
    auto strings = [&](const char* key, std::vector<std::string>& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_array()) fail(std::string("/") + key, "expected a list of names");
        out.clear();
        for (size_t i = 0; i < j[key].size(); ++i) {
            if (!j[key][i].is_string()) fail(std::string("/") + key + "/" + std::to_string(i), "expected a name");
            out.push_back(j[key][i].get<std::string>());
        }
    };
    strings("sortingLayers", d.sortingLayers);
    strings("tags", d.tags);
    strings("separateTileProperties", d.separateTiles);
    if (j.contains("fixedStep")) {
        if (!j["fixedStep"].is_number() || j["fixedStep"].get<float>() <= 0) fail("/fixedStep", "expected seconds > 0");
        d.fixedStep = j["fixedStep"].get<float>();
    }
    if (j.contains("referenceResolution")) {
        auto& r = j["referenceResolution"];
        if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number())
            fail("/referenceResolution", "expected [width, height]");
        d.referenceResolution = {r[0].get<float>(), r[1].get<float>()};
    }
    d.loaded = true;
    State() = std::move(d);
}

// `loaded` is set only at the end of a successful `Load`, so after an exception the next call
// tries again.
void Project::EnsureLoaded() {
    if (!State().loaded) Load(AssetsDir() / "project.json");
}

// An empty name gives -1 rather than matching the first unnamed slot.
int Project::LayerIndex(std::string_view name) {
    auto& d = State();
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && d.layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// The index wraps into 0..31: 32 reads layer 0 and -1 reads layer 31.
const std::string& Project::LayerName(int layer) { return State().layers[static_cast<size_t>(layer & 31)]; }

// Writes both directions to keep the matrix symmetric. The change lives in memory only, and the
// next successful `Load` replaces it.
void Project::SetLayersMeet(int a, int b, bool meet) {
    auto& m = State().matrix;
    auto set = [&](int x, int y) {
        if (meet) m[static_cast<size_t>(x & 31)] |= 1u << (y & 31);
        else m[static_cast<size_t>(x & 31)] &= ~(1u << (y & 31));
    };
    set(a, b);
    set(b, a);
}

int Project::SortingLayerIndex(std::string_view name) {
    auto& s = State().sortingLayers;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return static_cast<int>(i);
    return 0;
}

} // namespace engine
