/*
 * Turns JSON files into the configuration and enemy records, then answers look-ups on them. A load
 * goes from FindAsset through ParseFile to FromJson, where JsonFields walks the document and the
 * Fields tables map keys to members. A file that can't be found, read or parsed ends in a
 * LoadError. The look-ups are lenient instead: they clamp an index, fall back to a first or blank
 * record, or return null. The same level table also writes levels back out, and small rules for
 * score, skills and the boost bag sit beside the records they work on.
 */
#include "game/core/Configuration.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/Resources.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/JsonFields.hpp"
#include "game/core/PlayerData.hpp"

namespace game {

// ---- Level, World -------------------------------------------------------------------------------

Level::Level(std::uint8_t worldId, std::uint8_t levelId)
    : name(std::to_string(worldId) + "-" + std::to_string(levelId)), world(worldId), level(levelId) {}

// Each whole second under par is worth 10 points. Level 2-5 has par 250, so a time of 100.7 counts
// as 100 and gives a bonus of 1500; with 10 coins, 5 enemies, 1 chest and 20 expaPoints the total
// is 1500 + 30 + 100 + 100 + 100 = 1830. A time over par gives no bonus and takes nothing away.
int Level::score() const {
    if (!completed) return 0;
    const long long par = world * 100LL + level * 10LL;
    // Truncation towards zero of a time that may be huge or not a number.
    long long whole = 0;
    // Casting a float that is not finite or is out of the integer's range is undefined, hence the
    // test and the clamp before the cast.
    if (std::isfinite(time)) whole = static_cast<long long>(std::clamp(time, -1e9f, 1e9f));
    const long long bonus = 10 * std::max(0LL, par - whole);
    const long long total = coins * 3LL + enemies * 20LL + chests * 100LL + expaPoints * 5LL + bonus;
    // The sum is kept in long long and capped here, so a huge total can't wrap to a negative
    // score.
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

// Saturates at both ends of the 16-bit field: 65530 plus 10 stays at 65535, and a negative amount
// stops at 0. The sum is widened first so that a large `points` can't overflow int.
void Level::AddExpaPoints(int points) {
    expaPoints = static_cast<std::uint16_t>(
        std::clamp<long long>(expaPoints + static_cast<long long>(points), 0, 65535));
}

// Levels are numbered from 1, so the level at index 0 of world 2 is named "2-1".
World::World(std::uint8_t worldId, std::uint8_t count) : id(worldId), levelsCount(count) {
    levels.reserve(count);
    for (int i = 0; i < count; ++i)
        levels.emplace_back(worldId, static_cast<std::uint8_t>(i + 1));
}

namespace {
Level& BlankLevel() {
    // Handed out only for a world without levels; reset so a caller's edits do not leak.
    static Level blank;
    // There is one shared blank, so a reference from an earlier call sees its contents wiped by
    // the next call.
    blank = Level(0, 0);
    return blank;
}
} // namespace

// Takes a zero-based index and clamps it: with 5 levels, 7 gives the last and -1 the first. The
// bound is the smaller of levelsCount and the real list, so listed levels beyond levelsCount are
// not reachable here.
Level& World::GetLevel(int i) {
    const int n = std::min<int>(levelsCount, static_cast<int>(levels.size()));
    if (n <= 0) return BlankLevel();
    return levels[static_cast<size_t>(std::clamp(i, 0, n - 1))];
}

const Level& World::GetLevel(int i) const {
    // The cast is sound because the other overload changes nothing in the world; it only picks a
    // reference.
    return const_cast<World*>(this)->GetLevel(i);
}

// ---- Hero, Skill, premieres, enemies, boosts ----------------------------------------------------

std::array<float, 5> Hero::GetExtraSkillsAsArray() const {
    return {static_cast<float>(extraHealth), static_cast<float>(extraProjectiles), extraAttackSpeed,
            extraJumpForce, extraMoveSpeed};
}

// Inverts the triangular numbers: level L is reached at L * (L + 1) / 2 points, so levels 1, 2 and
// 3 begin at 1, 3 and 6. For 3 points, sqrt(6.25) + 0.5 is 3, less 1 gives level 2; for 2 points
// the floor gives level 1. At each threshold the root is an exact half, so the floor does not slip
// down a level.
int Skill::GetLevel(std::uint16_t skillPoints) {
    return static_cast<int>(std::floor(std::sqrt(2.0 * skillPoints + 0.25) + 0.5)) - 1;
}

// The full step between two levels, not what is left of a partly paid one: level 2 begins at 3
// points and level 3 at 6, so the cost is 3 for both 3 and 4 points.
int Skill::GetCostToUpgrade(std::uint16_t skillPoints) {
    return GetLevel(skillPoints) + 1;
}

float Skill::GetCurrentValue(std::uint16_t skillPoints) const {
    const float v = initialValue + static_cast<float>(GetLevel(skillPoints)) * increment;
    // std::clamp needs its upper bound to be no less than its lower one, so a negative maxValue is
    // raised to 0 and the result is then 0.
    return std::clamp(v, 0.0f, std::max(0.0f, maxValue));
}

// The scene name is handed out in every case, but the player's progress only rises, so watching an
// earlier cinematic again does not bring later ones back.
void CinematicPremiere::GetTicket(PlayerData& playerData, std::string& outSceneName) const {
    outSceneName = sceneName;
    if (playerData.cinematic < order) playerData.cinematic = order;
}

// Goes through the shared localiser, so the name follows it; before one exists the missing-text
// marker is returned.
std::string EnemyData::GetName() const {
    if (const Localizator* loc = DataManager::Localizator()) return loc->GetString(keyName);
    return std::string(Localizator::kMissing);
}

std::string BoostItems::GetKeyDesc(Type type) {
    switch (type) {
    case Type::HealingPotion:
        return "boost_health_desc";
    case Type::HammersPack:
        return "boost_hammers_desc";
    case Type::Savepoint:
        return "boost_checkpoint_desc";
    }
    // Reached only by a value that is none of the cases above; the key is then empty.
    return {};
}

// A bag shorter than the type's index counts as holding none, so a profile with a short bag needs
// no repair before it is read.
int BoostItems::GetQuantityInPlayerBag(const PlayerData& playerData, Type type) {
    const auto i = static_cast<size_t>(type);
    return i < playerData.bag.size() ? playerData.bag[i] : 0;
}

void BoostItems::AddQuantityInPlayerBag(PlayerData& playerData, Type type, int quantity) {
    const auto i = static_cast<size_t>(type);
    if (i >= static_cast<size_t>(kCount)) return;
    // Grown to the full count before the write, with zeros for the new slots, since the bag may be
    // shorter than the set of types.
    if (playerData.bag.size() < static_cast<size_t>(kCount)) playerData.bag.resize(kCount, 0);
    const long long sum = static_cast<long long>(playerData.bag[i]) + quantity;
    // Each slot is one byte, so the sum saturates: 250 plus 10 gives 255, and taking 5 from 2
    // gives 0. A caller that spends items must check the quantity first, as a shortfall is not
    // reported.
    playerData.bag[i] = static_cast<std::uint8_t>(std::clamp<long long>(sum, 0, 255));
}

// Works on the current profile; without one the quantity is 0.
int BoostItems::GetQuantityInPlayerBag(Type type) {
    const PlayerData* p = DataManager::PlayerData();
    return p ? GetQuantityInPlayerBag(*p, type) : 0;
}

void BoostItems::AddQuantityInPlayerBag(Type type, int quantity) {
    // With no profile loaded the change is dropped silently.
    if (PlayerData* p = DataManager::PlayerData()) AddQuantityInPlayerBag(*p, type, quantity);
}

// ---- Reading ------------------------------------------------------------------------------------

namespace {

nlohmann::json ParseFile(const std::filesystem::path& file) {
    auto text = engine::ReadFile(file);
    if (!text) throw engine::LoadError(file.string(), "", "cannot read the file");
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte position can lie past the end when the text stops too early, so it is
        // held to the text's size before it is used as an iterator offset.
        const auto upto = std::min<size_t>(e.byte, text->size());
        const auto line = 1 + std::count(text->begin(), text->begin() + static_cast<long>(upto), '\n');
        throw engine::LoadError(file.string(), "line " + std::to_string(line), "not valid JSON");
    }
}

// A record's plain fields, each a JSON key and the member it fills, listed once: the one reader (and
// writer) of every record below. Keys that are missing leave their members as they were.
template <class T, class... M> class Fields {
public:
    constexpr explicit Fields(std::pair<const char*, M T::*>... fields) : fields_(fields...) {}
    void Read(JsonFields& f, T& record) const {
        // The comma fold visits the pairs from left to right, so fields are read in the order the
        // table lists them.
        std::apply([&](const auto&... m) { (f.Read(m.first, record.*m.second), ...); }, fields_);
    }
    nlohmann::ordered_json Write(const T& record) const {
        // An ordered object keeps the table's order in the output, where a plain json object would
        // sort the keys.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        std::apply([&](const auto&... m) { ((out[m.first] = record.*m.second), ...); }, fields_);
        return out;
    }
    /// Reads each item of JsonFields::ReadRecords.
    auto Records() const {
        // The returned reader holds a pointer to this table, so the table must outlive it. The
        // tables below have static storage; a temporary Fields would leave the pointer dangling.
        return [this](JsonFields& f, T& record, size_t) { Read(f, record); };
    }

private:
    std::tuple<std::pair<const char*, M T::*>...> fields_;
};
// Lets the tables below be declared without template arguments. T is deduced from all the pairs,
// so one table can't mix members of two records.
template <class T, class... M> Fields(std::pair<const char*, M T::*>...) -> Fields<T, M...>;

// Gives each pair the exact type the Fields constructor expects, with T and M deduced from the
// member pointer.
template <class T, class M> constexpr std::pair<const char*, M T::*> Key(const char* key, M T::*member) {
    return {key, member};
}

// Used for both reading and writing, so an entry added here is stored and restored at once, and a
// renamed key no longer picks up values saved under the old one. The score is absent because it is
// computed from these fields.
constexpr Fields kLevelFields{Key("name", &Level::name),
                              Key("world", &Level::world),
                              Key("level", &Level::level),
                              Key("enemies", &Level::enemies),
                              Key("coins", &Level::coins),
                              Key("chests", &Level::chests),
                              Key("expaPoints", &Level::expaPoints),
                              Key("time", &Level::time),
                              Key("completed", &Level::completed)};
// FromJson checks that ownedCode differs between heroes, so a new hero needs its own number.
constexpr Fields kHeroFields{Key("id", &Hero::id),
                             Key("playerPrefab", &Hero::playerPrefab),
                             Key("avatar", &Hero::avatar),
                             Key("head", &Hero::head),
                             Key("extraHealth", &Hero::extraHealth),
                             Key("extraProjectiles", &Hero::extraProjectiles),
                             Key("extraAttackSpeed", &Hero::extraAttackSpeed),
                             Key("extraJumpForce", &Hero::extraJumpForce),
                             Key("extraMoveSpeed", &Hero::extraMoveSpeed),
                             Key("ownedCode", &Hero::ownedCode)};
constexpr Fields kStageFields{Key("untilLevel", &ExpaSystem::Stage::untilLevel),
                              Key("addendum", &ExpaSystem::Stage::addendum)};
constexpr Fields kSkillFields{Key("id", &Skill::id), Key("keyIncrementDesc", &Skill::keyIncrementDesc),
                              Key("initialValue", &Skill::initialValue), Key("increment", &Skill::increment),
                              Key("maxValue", &Skill::maxValue)};
constexpr Fields kAchievementFields{Key("keyName", &Achievement::keyName),
                                    Key("keyDescription", &Achievement::keyDescription),
                                    Key("quantifiableConditional", &Achievement::quantifiableConditional),
                                    Key("experience", &Achievement::experience),
                                    Key("coins", &Achievement::coins),
                                    Key("crystals", &Achievement::crystals)};
constexpr Fields kFontFields{Key("lang", &SpecificFont::lang), Key("font", &SpecificFont::font)};
// A cinematic whose world is 0 is not tied to a level: CinematicPremiereShowing skips it.
constexpr Fields kCinematicFields{
    Key("sceneName", &CinematicPremiere::sceneName), Key("order", &CinematicPremiere::order),
    Key("world", &CinematicPremiere::world), Key("level", &CinematicPremiere::level)};
constexpr Fields kLeaderboardFields{Key("id", &Leaderboard::id),
                                    Key("privateCode", &Leaderboard::privateCode),
                                    Key("publicCode", &Leaderboard::publicCode)};
constexpr Fields kEnemyFields{Key("keyName", &EnemyData::keyName), Key("picture", &EnemyData::picture),
                              Key("health", &EnemyData::health), Key("damage", &EnemyData::damage),
                              Key("expa", &EnemyData::expa)};

// Called after the list has been read, so a missing key and an empty list are treated alike.
void RequireNotEmpty(const JsonFields& f, std::string_view key, size_t size, const char* what) {
    if (size == 0) f.Fail(f.PathOf(key), std::string("needs at least one ") + what);
}

} // namespace

void Level::Read(JsonFields& f) {
    // Keys missing from the JSON keep what the level already held, which is why World::Read sets
    // the name and numbers first.
    kLevelFields.Read(f, *this);
}

nlohmann::ordered_json Level::ToJson() const {
    return kLevelFields.Write(*this);
}

// The world's id defaults to its place in the list plus one and may be replaced by the file's own.
// It has to be settled before the levels are read, because each level is built from it.
void World::Read(JsonFields& f, size_t index) {
    id = static_cast<std::uint8_t>(std::min<size_t>(index + 1, 255));
    f.Read("keyName", keyName);
    f.Read("id", id);
    const bool hasCount = f.Read("levelsCount", levelsCount);
    levels.clear();
    f.ReadRecords("levels", levels, [this](JsonFields& lf, Level& l, size_t li) {
        // Seeds the record from its position, so the third entry of world 2 is level "2-3" even
        // when it lists nothing but coins.
        l = Level(id, static_cast<std::uint8_t>(std::min<size_t>(li + 1, 255)));
        l.Read(lf);
    });
    // Without a stated count the listed levels set it. With a count of 5 and 3 listed, the loop
    // below adds levels 4 and 5; listed levels beyond a stated count are kept in the list.
    if (!hasCount && !levels.empty())
        levelsCount = static_cast<std::uint8_t>(std::min<size_t>(levels.size(), 255));
    // Levels not listed yet are there with zero totals.
    while (levels.size() < levelsCount)
        levels.emplace_back(id, static_cast<std::uint8_t>(levels.size() + 1));
}

// Writes the keys that World::Read takes, so the result can be read back by it.
nlohmann::ordered_json World::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& l : levels)
        list.push_back(l.ToJson());
    return {{"keyName", keyName}, {"id", id}, {"levelsCount", levelsCount}, {"levels", std::move(list)}};
}

Configuration Configuration::FromJson(const nlohmann::json& doc, const std::string& file) {
    Configuration c;
    JsonFields f(file, doc, "");
    f.SetRejectUnknown(true);
    // A document without a version is taken as version 1.
    int version = 1;
    f.Read("version", version);
    if (version != 1) f.Fail("/version", "unsupported format version " + std::to_string(version));

    f.ReadRecords("worlds", c.worlds, [](JsonFields& wf, World& w, size_t i) {
        w.Read(wf, i);
        // Tested after the world is read, so a world that lists its levels but gives no count
        // passes with the count derived from the list.
        if (w.levelsCount == 0) wf.Fail(wf.PathOf("levelsCount"), "a world needs at least one level");
        // Read here because World::Read does not know this key. A boss level of 0 passes the
        // check; 6 in a world of 5 levels fails.
        if (wf.Read("bossLevel", w.bossLevel) && w.bossLevel > w.levelsCount)
            wf.Fail(wf.PathOf("bossLevel"), "the world has " + std::to_string(w.levelsCount) + " levels");
    });
    RequireNotEmpty(f, "worlds", c.worlds.size(), "world");
    f.ReadList("worldMapSceneNames", c.worldMapSceneNames);
    f.ReadRecords("playerHeroes", c.playerHeroes, kHeroFields.Records());
    RequireNotEmpty(f, "playerHeroes", c.playerHeroes.size(), "hero");
    std::set<int> codes;
    // insert reports false for a code already in the set, so the error points at the later of the
    // two heroes.
    for (size_t i = 0; i < c.playerHeroes.size(); ++i)
        if (!codes.insert(c.playerHeroes[i].ownedCode).second)
            f.Fail("/playerHeroes/" + std::to_string(i) + "/ownedCode", "ownedCode used by another hero");
    f.Read("startBasic", c.startBasic);
    f.ReadRecords("expaStages", c.expaStages, kStageFields.Records());
    f.ReadRecords("skills", c.skills, kSkillFields.Records());
    RequireNotEmpty(f, "skills", c.skills.size(), "skill");
    // One reader serves all six lists. AchievementList numbers them 0 to 5 in this same order.
    auto quests = kAchievementFields.Records();
    f.ReadRecords("mainAchievements", c.mainAchievements, quests);
    f.ReadRecords("mobsAchievements", c.mobsAchievements, quests);
    f.ReadRecords("coinsAchievements", c.coinsAchievements, quests);
    f.ReadRecords("timeAchievements", c.timeAchievements, quests);
    f.ReadRecords("bricksAchievements", c.bricksAchievements, quests);
    f.ReadRecords("levelsAchievements", c.levelsAchievements, quests);
    f.Read("supportedLanguages", c.supportedLanguages);
    f.ReadRecords("specificFonts", c.specificFonts, kFontFields.Records());
    f.Read("healingPower", c.healingPower);
    f.Read("hammersPack", c.hammersPack);
    f.ReadRecords("cinematics", c.cinematics, kCinematicFields.Records());
    // Boot takes the front of this list on a first launch without testing it, so this check must
    // stay.
    RequireNotEmpty(f, "cinematics", c.cinematics.size(), "cinematic (the first-launch one)");
    f.Read("secondsBetweenAd", c.secondsBetweenAd);
    f.Read("secondsBetweenAdReborn", c.secondsBetweenAdReborn);
    f.ReadRecords("leaderboards", c.leaderboards, kLeaderboardFields.Records());
    // Comes after the last read: the read of a new field belongs above it, or its key would be
    // refused as unknown.
    f.RejectUnknown();
    return c;
}

Configuration Configuration::Load(const std::filesystem::path& file) {
    // The path goes along as text so that errors in the contents can name the file.
    return FromJson(ParseFile(file), file.string());
}

namespace {
std::filesystem::path FindAsset(std::string_view resourcePath) {
    auto file = engine::Resources::Find(resourcePath);
    if (!file)
        throw engine::LoadError((engine::Resources::AssetsDir() / std::string(resourcePath)).string(), "",
                                "no such resource");
    return *file;
}
} // namespace

Configuration Configuration::LoadAsset(std::string_view resourcePath) {
    return Load(FindAsset(resourcePath));
}

EnemyDataBase EnemyDataBase::LoadAsset(std::string_view resourcePath) {
    return Load(FindAsset(resourcePath));
}

// Unlike the configuration, an empty enemy list is accepted here.
EnemyDataBase EnemyDataBase::FromJson(const nlohmann::json& doc, const std::string& file) {
    EnemyDataBase db;
    JsonFields f(file, doc, "");
    f.SetRejectUnknown(true);
    int version = 1;
    f.Read("version", version);
    f.ReadRecords("enemies", db.enemies, kEnemyFields.Records());
    f.RejectUnknown();
    return db;
}

EnemyDataBase EnemyDataBase::Load(const std::filesystem::path& file) {
    return FromJson(ParseFile(file), file.string());
}

// ---- Look-ups -----------------------------------------------------------------------------------

Level& Configuration::GetLevelByID(int worldId, int levelId) {
    if (worlds.empty()) return BlankLevel();
    // Ids count from 1 and are matched by position, not against World::id: (2, 5) gives the fifth
    // level of the second world. With 3 worlds, world 9 gives the third and world 0 the first.
    const int w = std::clamp(worldId - 1, 0, static_cast<int>(worlds.size()) - 1);
    return worlds[static_cast<size_t>(w)].GetLevel(levelId - 1);
}

const Level& Configuration::GetLevelByID(int worldId, int levelId) const {
    return const_cast<Configuration*>(this)->GetLevelByID(worldId, levelId);
}

// An unknown id gives the first hero, and an empty list a static blank, so the returned reference
// is valid in both cases. A caller that must know whether the id exists has to compare the
// returned id.
const Hero& Configuration::GetHero(std::string_view id) const {
    static const Hero none;
    for (const auto& h : playerHeroes)
        if (h.id == id) return h;
    return playerHeroes.empty() ? none : playerHeroes.front();
}

// Falls back as GetHero does: the first skill for an unknown id, a static blank for an empty list.
const Skill& Configuration::GetSkill(std::string_view id) const {
    static const Skill none;
    for (const auto& s : skills)
        if (s.id == id) return s;
    return skills.empty() ? none : skills.front();
}

// The first match in list order wins. One with order 3 shows to a player at 2 but not at 3, so
// once GetTicket has raised the profile's value it no longer shows. The pointer leads into this
// configuration's list and lives no longer than it.
const CinematicPremiere* Configuration::CinematicPremiereShowing(const Level& level,
                                                                 std::uint8_t playerOrder) const {
    for (const auto& p : cinematics)
        if (p.world != 0 && p.world == level.world && p.level == level.level && playerOrder < p.order)
            return &p;
    return nullptr;
}

// Null for an unknown id, with no fallback to the first board as for heroes and skills, so callers
// must test the result.
const Leaderboard* Configuration::GetLeaderboard(std::string_view id) const {
    for (const auto& l : leaderboards)
        if (l.id == id) return &l;
    return nullptr;
}

const std::vector<Achievement>& Configuration::AchievementList(int index) const {
    static const std::vector<Achievement> none;
    switch (index) {
    case 0:
        return mainAchievements;
    case 1:
        return mobsAchievements;
    case 2:
        return coinsAchievements;
    case 3:
        return timeAchievements;
    case 4:
        return bricksAchievements;
    case 5:
        return levelsAchievements;
    default:
        // An index outside 0 to 5 yields an empty list, which a caller can loop over without a
        // test.
        return none;
    }
}

const std::string& Configuration::WorldMapSceneName(int worldId) const {
    static const std::string none;
    // Bounded by the shorter of the two lists: with 3 worlds but 2 scene names, world 3 gets the
    // second name.
    const int n = static_cast<int>(std::min(worlds.size(), worldMapSceneNames.size()));
    // With no worlds the first scene name still serves, and with no names the result is an empty
    // string.
    if (n <= 0) return worldMapSceneNames.empty() ? none : worldMapSceneNames.front();
    return worldMapSceneNames[static_cast<size_t>(std::clamp(worldId - 1, 0, n - 1))];
}

} // namespace game
