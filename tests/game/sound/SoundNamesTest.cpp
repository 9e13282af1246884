// Every sound and music the game's templates and scenes name has a clip that decodes to real
// sound. The sound fields are found through the registry (any component field holding a Sound, a
// list of them or a Music), so a sound added to a component later is caught here until its
// templates give it a clip.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Registry.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

enum class Kind { SOUND, SOUND_LIST, MUSIC };

// Field name -> kind, per component type name (bases included).
using SoundFields = std::map<std::string, std::map<std::string, Kind>>;

bool ReadsAs(const engine::FieldInfo& f, engine::Component& c, const Json& value) {
    engine::LoadContext ctx;
    std::vector<std::function<void()>> deferred;
    ctx.file = "probe";
    ctx.deferred = &deferred;
    try {
        f.read(c, value, ctx);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

SoundFields FindSoundFields() {
    // The probe's clip is no file: only the shape of each field is probed here, not its clips.
    engine::StrictAssetsScope shapesOnly(false);
    SoundFields out;
    for (const engine::TypeInfo* t : engine::Registry::All()) {
        if (!t->create) continue;
        std::unique_ptr<engine::Component> c = t->create();
        for (const engine::TypeInfo* k = t; k; k = k->base)
            for (const engine::FieldInfo& f : k->fields) {
                const Json v = f.write(*c);
                if (v.is_object() && v.contains("clip") && v.contains("volume") && v.size() == 2) {
                    out[t->name][f.name] = Kind::SOUND;
                } else if (v.is_object() && v.contains("audioClip")) {
                    out[t->name][f.name] = Kind::MUSIC;
                } else if (v.is_array()) {
                    // An empty list does not tell its element: a list of sounds takes a sound record,
                    // gives it back, and refuses a field a sound does not have.
                    const Json sound = Json::array({{{"clip", "probe.ogg"}, {"volume", 0.25}}});
                    if (ReadsAs(f, *c, sound) && f.write(*c) == sound &&
                        !ReadsAs(f, *c, Json::array({{{"notAField", 1}}})))
                        out[t->name][f.name] = Kind::SOUND_LIST;
                    ReadsAs(f, *c, v);
                }
            }
    }
    return out;
}

struct Use {
    std::string clip; // empty: none given
    std::string where;
};

Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}

bool TemplateHasComponent(const std::string& tmpl, const std::string& type) {
    const fs::path p = game::testing::AssetsPath() / tmpl;
    if (!fs::exists(p)) return false;
    const Json j = ReadJson(p);
    for (const Json& c : j.value("components", Json::array()))
        if (c.value("type", "") == type) return true;
    return j.contains("template") && TemplateHasComponent(j["template"].get<std::string>(), type);
}

void CollectValue(Kind kind, const Json& v, const std::string& where, std::vector<Use>& uses) {
    auto clipOf = [](const Json& rec, const char* key) {
        if (rec.is_string()) return rec.get<std::string>();
        if (rec.is_object() && rec.contains(key) && rec[key].is_string()) return rec[key].get<std::string>();
        return std::string();
    };
    if (kind == Kind::SOUND_LIST) {
        if (!v.is_array() || v.empty()) uses.push_back({"", where + " (an empty list)"});
        else
            for (size_t i = 0; i < v.size(); ++i) uses.push_back({clipOf(v[i], "clip"), where + "[" + std::to_string(i) + "]"});
    } else {
        uses.push_back({clipOf(v, kind == Kind::MUSIC ? "audioClip" : "clip"), where});
    }
}

void WalkTemplateNode(const Json& node, const std::string& where, const SoundFields& fields, std::vector<Use>& uses) {
    const std::string base = node.contains("template") ? node["template"].get<std::string>() : "";
    for (const Json& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        auto it = fields.find(type);
        if (it == fields.end()) continue;
        // A component merged into the same one of a template keeps the template's values.
        const bool defines = base.empty() || !TemplateHasComponent(base, type);
        for (const auto& [name, kind] : it->second) {
            const std::string at = where + " " + type + "." + name;
            if (c.contains(name)) CollectValue(kind, c[name], at, uses);
            else if (defines) uses.push_back({"", at + " (not given)"});
        }
    }
    const Json children = node.value("children", Json::array());
    for (size_t i = 0; i < children.size(); ++i)
        WalkTemplateNode(children[i], where + "/" + children[i].value("name", std::to_string(i)), fields, uses);
}

void WalkScene(const Json& map, const std::string& file, const SoundFields& fields, std::vector<Use>& uses) {
    std::map<std::string, Kind> byName;
    for (const auto& [type, fs] : fields)
        for (const auto& [name, kind] : fs) {
            byName[name] = kind;
            byName[type + "." + name] = kind;
        }
    for (const Json& layer : map.value("layers", Json::array()))
        for (const Json& o : layer.value("objects", Json::array()))
            for (const Json& p : o.value("properties", Json::array())) {
                auto it = byName.find(p.value("name", ""));
                if (it != byName.end())
                    CollectValue(it->second, p["value"], file + " object " + std::to_string(o.value("id", 0)) + " " + it->first, uses);
            }
}

class SoundNames : public game::testing::StartupFixture {};

TEST_F(SoundNames, EveryNamedSoundAndMusicHasAClipOfRealSound) {
    const SoundFields fields = FindSoundFields();
    // The probe must see the kinds it looks for, or the walk below proves nothing.
    ASSERT_TRUE(fields.count("Sounds") && fields.at("Sounds").count("jump") && fields.at("Sounds").count("axeHit"));
    ASSERT_EQ(fields.at("Sounds").at("jump"), Kind::SOUND_LIST);
    ASSERT_EQ(fields.at("Sounds").at("axeHit"), Kind::SOUND);
    ASSERT_TRUE(fields.count("MapManager") && fields.at("MapManager").count("music"));
    ASSERT_EQ(fields.at("MapManager").at("music"), Kind::MUSIC);

    const fs::path assets = game::testing::AssetsPath();
    std::vector<Use> uses;
    for (const auto& e : fs::recursive_directory_iterator(assets / "templates"))
        if (e.path().extension() == ".json")
            WalkTemplateNode(ReadJson(e.path()), fs::relative(e.path(), assets).string(), fields, uses);
    for (const auto& e : fs::recursive_directory_iterator(assets / "scenes"))
        if (e.path().extension() == ".tmj") WalkScene(ReadJson(e.path()), fs::relative(e.path(), assets).string(), fields, uses);
    ASSERT_GT(uses.size(), 30u);

    // Decode for real on SDL's dummy driver, so an unreadable or silent file shows.
    engine::Audio::Shutdown();
    engine::Audio::AllowDummyDriver(true);
    struct Restore {
        ~Restore() {
            engine::Audio::Shutdown();
            engine::Audio::AllowDummyDriver(false);
        }
    } restore;
    const bool mixing = engine::Audio::EnsureOpen();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (mixing) Mix_QuerySpec(&freq, &format, &channels);

    std::set<std::string> checked;
    for (const Use& u : uses) {
        SCOPED_TRACE(u.where);
        ASSERT_FALSE(u.clip.empty()) << u.where << ": no clip";
        if (!checked.insert(u.clip).second) continue;
        const fs::path file = assets / u.clip;
        ASSERT_TRUE(fs::exists(file)) << u.where << ": " << u.clip << " does not exist";
        std::shared_ptr<engine::AudioClip> clip;
        ASSERT_NO_THROW(clip = engine::AudioClip::Load(file, u.clip));
        EXPECT_GT(clip->Length(), 0.03f) << u.clip;
        if (!mixing) continue;
        ASSERT_NE(clip->Chunk(), nullptr) << u.clip;
        ASSERT_EQ(SDL_AUDIO_BITSIZE(format), 16) << "the check below reads 16-bit samples";
        const auto* s = reinterpret_cast<const int16_t*>(clip->Chunk()->abuf);
        const size_t n = clip->Chunk()->alen / 2;
        int peak = 0;
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(s[i])));
        EXPECT_GT(peak, 3000) << u.clip << " is (nearly) silent";
    }
}

} // namespace
} // namespace game
