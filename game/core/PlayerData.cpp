/*
 * Holds the player's progress, derives hero figures from it and converts it to and from the saved
 * text. Saving runs ToJson, ToJsonText and Encode; loading runs Decode and FromJson, the same
 * steps backwards. When a configuration is given, FromJson ends with FitTo, which brings the
 * loaded lists and numbers in line with it. Hero figures are computed on each call from the skill
 * counters, the chosen hero and a configuration, so nothing derived has to be stored.
 */
#include "game/core/PlayerData.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/Base64.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/JsonFields.hpp"
#include "game/core/Localizator.hpp"

namespace game {

// ---- AchievmentsData ----------------------------------------------------------------------------

AchievmentsData::AchievmentsData(const Configuration& config) {
    // Each list gets as many quest states as the configuration has quests for it.
    for (int i = 0; i < Configuration::kQuestLists; ++i)
        ByIndex(i) = AchievmentState(config.AchievementList(i).size());
}

// The index is clamped first, so a negative one gives the first list and one that is too large
// gives the last.
AchievmentState& AchievmentsData::ByIndex(int index) {
    switch (std::clamp(index, 0, Configuration::kQuestLists - 1)) {
    case 0:
        return main;
    case 1:
        return mobs;
    case 2:
        return coins;
    case 3:
        return time;
    case 4:
        return bricks;
    default:
        return levels;
    }
}

const AchievmentState& AchievmentsData::ByIndex(int index) const {
    // The cast is sound because the other overload only picks a member and changes nothing.
    return const_cast<AchievmentsData*>(this)->ByIndex(index);
}

// ---- PlayerData ---------------------------------------------------------------------------------

PlayerData::PlayerData(const Configuration& config) {
    language = Localizator::GetSystemLanguageCode();
    worlds.reserve(config.worlds.size());
    for (const auto& w : config.worlds) {
        worlds.emplace_back(w.id, w.levelsCount);
        worlds.back().keyName = w.keyName;
    }
    OwnHero(config.GetHero(kDefaultHero));
    achievments = AchievmentsData(config);
}

// The lists only grow here: worlds, levels, quest states and bag slots beyond what the
// configuration asks for are kept, so a smaller configuration does not erase progress.
void PlayerData::FitTo(const Configuration& config) {
    for (size_t i = 0; i < config.worlds.size(); ++i) {
        const World& cw = config.worlds[i];
        if (i >= worlds.size()) {
            worlds.emplace_back(cw.id, cw.levelsCount);
            worlds.back().keyName = cw.keyName;
            continue;
        }
        World& w = worlds[i];
        // An id of 0 counts as unset. It is filled in before the loop below, which passes the id
        // on to each new level.
        if (w.id == 0) w.id = cw.id;
        w.keyName = cw.keyName;
        w.levelsCount = std::max(w.levelsCount, cw.levelsCount);
        // Level numbers start at 1 and continue the list: with three levels present and a count of
        // five, this adds numbers 4 and 5.
        while (w.levels.size() < w.levelsCount)
            w.levels.emplace_back(w.id, static_cast<std::uint8_t>(w.levels.size() + 1));
    }
    for (int i = 0; i < Configuration::kQuestLists; ++i) {
        AchievmentState& s = achievments.ByIndex(i);
        const size_t quests = config.AchievementList(i).size();
        if (s.rewarded.size() < quests) s.rewarded.resize(quests, 0);
        // The inner max keeps the upper bound at 0 when there are no quests, since clamp needs a
        // range that is not reversed. Four quests allow 0 to 3.
        s.level = std::clamp(s.level, 0, std::max(0, static_cast<int>(quests) - 1));
    }
    if (bag.size() < static_cast<size_t>(BoostItems::kCount)) bag.resize(BoostItems::kCount, 0);
    if (level < 1) level = 1;
    // World numbers start at 1 and are stored in eight bits, hence the cap of 255. With three
    // worlds, a stored 7 becomes 3 and a stored 0 becomes 1.
    if (!worlds.empty())
        currentWorldId = static_cast<std::uint8_t>(
            std::clamp<int>(currentWorldId, 1, static_cast<int>(std::min<size_t>(worlds.size(), 255))));
    // A profile that owns no hero receives the default one, unless the configuration has no heroes
    // to give.
    if (ownedHeroCodes.empty() && !config.playerHeroes.empty()) OwnHero(config.GetHero(kDefaultHero));
}

void PlayerData::LevelUp() {
    // Stops at 65535, where a 16-bit counter would wrap round to 0.
    if (level < std::numeric_limits<std::uint16_t>::max()) ++level;
}

World& PlayerData::GetWorldById(int worldId) {
    if (worlds.empty()) worlds.emplace_back(1, 1); // only a profile never fitted to a configuration
    // The number is a position, not a search for a matching id: 2 gives worlds[1], 0 or less gives
    // the first world and a number that is too large gives the last. The returned reference is
    // invalidated when the worlds list grows.
    return worlds[static_cast<size_t>(std::clamp(worldId - 1, 0, static_cast<int>(worlds.size()) - 1))];
}

Level& PlayerData::GetLevelByID(int worldId, int levelId) {
    // Callers count levels from 1 while GetLevel is given an index from 0.
    return GetWorldById(worldId).GetLevel(levelId - 1);
}

int PlayerData::totalScore() const {
    // The first term is widened so that the additions cannot overflow int before the clamp below.
    // A sixth of the time in game counts towards the score.
    const long long sum =
        static_cast<long long>(expaPoints) + collectedCoins + brokenBricks + killedEnemies + timeInGame / 6;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {
// The overloads without an argument use the configuration held by DataManager. Before one exists
// they fall back to a default-built one, so the figures can be asked for at any time.
const Configuration& CurrentConfiguration() {
    static const Configuration defaults;
    const Configuration* c = DataManager::GetConguration();
    return c ? *c : defaults;
}
float SkillValue(const Configuration& config, std::string_view id, std::uint16_t points) {
    return config.GetSkill(id).GetCurrentValue(points);
}
} // namespace

int PlayerData::healthPoints(const Configuration& c) const {
    // The skill's value is cut to a whole number before it is added: a value of 2.9 adds 2. The
    // float figures below keep their fractions.
    return c.GetHero(heroId).extraHealth + static_cast<int>(SkillValue(c, "health_points", spHealthPoints));
}
int PlayerData::initialPprojectiles(const Configuration& c) const {
    return c.GetHero(heroId).extraProjectiles +
           static_cast<int>(SkillValue(c, "initial_projectiles", spProjectiles));
}
float PlayerData::attackSpeed(const Configuration& c) const {
    return SkillValue(c, "attack_speed", spAttackSpeed) + c.GetHero(heroId).extraAttackSpeed;
}
float PlayerData::jumpForce(const Configuration& c) const {
    return SkillValue(c, "jump_force", spJumpForce) + c.GetHero(heroId).extraJumpForce;
}
float PlayerData::moveSpeed(const Configuration& c) const {
    return SkillValue(c, "move_speed", spMoveSpeed) + c.GetHero(heroId).extraMoveSpeed;
}
int PlayerData::healthPoints() const {
    return healthPoints(CurrentConfiguration());
}
int PlayerData::initialPprojectiles() const {
    return initialPprojectiles(CurrentConfiguration());
}
float PlayerData::attackSpeed() const {
    return attackSpeed(CurrentConfiguration());
}
float PlayerData::jumpForce() const {
    return jumpForce(CurrentConfiguration());
}
float PlayerData::moveSpeed() const {
    return moveSpeed(CurrentConfiguration());
}

int PlayerData::skillPointsSpent() const {
    return spHealthPoints + spProjectiles + spAttackSpeed + spJumpForce + spMoveSpeed;
}

// Each level above the first grants one point, so level 5 with three points spent leaves 1. The
// balance is not stored: raising a skill counter is what spends a point.
int PlayerData::skillPoints() const {
    return level - 1 - skillPointsSpent();
}

void PlayerData::OwnHero(const Hero& hero) {
    ownedHeroCodes.push_back(hero.ownedCode);
}

// Heroes are matched by their ownedCode, so changing a code in the configuration would make saved
// profiles lose that hero.
bool PlayerData::IsOwned(const Hero& hero) const {
    return std::find(ownedHeroCodes.begin(), ownedHeroCodes.end(), hero.ownedCode) != ownedHeroCodes.end();
}

// ---- Stored form --------------------------------------------------------------------------------

namespace {

nlohmann::ordered_json StateJson(const AchievmentState& s) {
    return {{"level", s.level}, {"rewarded", s.rewarded}};
}

// The states are checked after the whole list is read, and the error names the list rather than
// the single entry.
void ReadState(JsonFields& f, AchievmentState& s) {
    f.Read("level", s.level);
    f.ReadList("rewarded", s.rewarded);
    for (auto v : s.rewarded)
        if (v > 2) f.Fail(f.PathOf("rewarded"), "quest states are 0, 1 or 2");
}

} // namespace

// The keys written here must match those read in FromJson, or a value is lost between save and
// load. The ordered type keeps the fields in the order they are added.
nlohmann::ordered_json PlayerData::ToJson() const {
    nlohmann::ordered_json a = nlohmann::ordered_json::object();
    // kKeys and ByIndex are paired by index, here and in FromJson, so both must list the quest
    // lists in the same order.
    for (int i = 0; i < Configuration::kQuestLists; ++i)
        a[std::string(AchievmentsData::kKeys[static_cast<size_t>(i)])] = StateJson(achievments.ByIndex(i));
    nlohmann::ordered_json w = nlohmann::ordered_json::array();
    for (const auto& world : worlds)
        w.push_back(world.ToJson());
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["heroId"] = heroId;
    j["ownedHeroCodes"] = ownedHeroCodes;
    j["level"] = level;
    j["expaPoints"] = expaPoints;
    j["spHealthPoints"] = spHealthPoints;
    j["spProjectiles"] = spProjectiles;
    j["spAttackSpeed"] = spAttackSpeed;
    j["spJumpForce"] = spJumpForce;
    j["spMoveSpeed"] = spMoveSpeed;
    j["coins"] = coins;
    j["crystals"] = crystals;
    j["currentWorldId"] = currentWorldId;
    j["brokenBricks"] = brokenBricks;
    j["killedEnemies"] = killedEnemies;
    j["collectedCoins"] = collectedCoins;
    j["launchedProjectiles"] = launchedProjectiles;
    j["deaths"] = deaths;
    j["timeInGame"] = timeInGame;
    j["bag"] = bag;
    j["achievments"] = std::move(a);
    j["worlds"] = std::move(w);
    j["firstLaunch"] = firstLaunch;
    j["language"] = language;
    j["soundMute"] = soundMute;
    j["cinematic"] = cinematic;
    j["sensitivity01"] = sensitivity01;
    j["saveTime"] = saveTime;
    return j;
}

// An indent of -1 gives the compact form on a single line.
std::string PlayerData::ToJsonText() const {
    // Strings come from parsed documents or code; replacing bad UTF-8 keeps a save from throwing.
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string PlayerData::Encode() const {
    return Base64::Encode(ToJsonText());
}

PlayerData PlayerData::FromJson(const nlohmann::json& doc, const Configuration* config,
                                const std::string& file) {
    // The document is read over a fresh profile, so that fields it lacks have a starting value.
    PlayerData p = config ? PlayerData(*config) : PlayerData();
    JsonFields f(file, doc, "");
    f.Read("heroId", p.heroId);
    f.ReadList("ownedHeroCodes", p.ownedHeroCodes);
    f.Read("level", p.level);
    f.Read("expaPoints", p.expaPoints);
    f.Read("spHealthPoints", p.spHealthPoints);
    f.Read("spProjectiles", p.spProjectiles);
    f.Read("spAttackSpeed", p.spAttackSpeed);
    f.Read("spJumpForce", p.spJumpForce);
    f.Read("spMoveSpeed", p.spMoveSpeed);
    f.Read("coins", p.coins);
    f.Read("crystals", p.crystals);
    f.Read("currentWorldId", p.currentWorldId);
    f.Read("brokenBricks", p.brokenBricks);
    f.Read("killedEnemies", p.killedEnemies);
    f.Read("collectedCoins", p.collectedCoins);
    f.Read("launchedProjectiles", p.launchedProjectiles);
    f.Read("deaths", p.deaths);
    f.Read("timeInGame", p.timeInGame);
    f.ReadList("bag", p.bag);
    // Repeated from FitTo because that runs only with a configuration; without one, a short bag
    // must still get all its slots.
    if (p.bag.size() < static_cast<size_t>(BoostItems::kCount)) p.bag.resize(BoostItems::kCount, 0);
    f.ReadRecord("achievments", [&](JsonFields& af) {
        for (int i = 0; i < Configuration::kQuestLists; ++i)
            af.ReadRecord(AchievmentsData::kKeys[static_cast<size_t>(i)],
                          [&](JsonFields& sf) { ReadState(sf, p.achievments.ByIndex(i)); });
    });
    f.ReadRecords("worlds", p.worlds, [](JsonFields& wf, World& w, size_t i) { w.Read(wf, i); });
    f.Read("firstLaunch", p.firstLaunch);
    f.Read("language", p.language);
    f.Read("soundMute", p.soundMute);
    f.Read("cinematic", p.cinematic);
    f.Read("sensitivity01", p.sensitivity01);
    f.Read("saveTime", p.saveTime);
    // Fitting comes last because it corrects the values just read, such as a world number beyond
    // the list.
    if (config) p.FitTo(*config);
    return p;
}

// Undoes Encode: trims the text, decodes the Base64 and parses the JSON. A failure in either
// decoding step throws a LoadError that names the file, before any profile is built.
PlayerData PlayerData::Decode(std::string_view text, const Configuration* config, const std::string& file) {
    // Editors and tools add a final newline or spaces around the text; they are not part of it.
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    // Text of nothing but blanks becomes an empty view, because substr at npos would throw. For
    // two spaces, "abcd" and a newline, first is 2 and the last character is at 5, which gives a
    // length of 4.
    text = first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    auto bytes = Base64::Decode(text);
    if (!bytes) throw engine::LoadError(file, "", "not Base64 text");
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded()) throw engine::LoadError(file, "", "not a JSON document");
    return FromJson(doc, config, file);
}

} // namespace game
