#pragma once
// The controller of a running level (GameMaster::Instance while a level is open). For now only what
// the hero needs: the death line, the camera follower to freeze, the delay before the failed state,
// the end of the level, damage to the hero and head hits on tiles.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class PlayerController;

class GameMaster : public engine::Component {
public:
    enum class State { Playing, Completed, Failed };

    static GameMaster* Instance;

    // --- authored
    /// Seconds between the hero's death and LevelFailed.
    float showTime = 2;
    /// The death line when the scene gives none (map property "cameraBottom" overrides it).
    float bottomBound = -10;
    /// The camera follower the hero freezes at its death (none until the camera has one).
    engine::Handle<engine::Component> activeCamera;

    /// Called for each head hit on a tile (the brick rules hook in here); none: the hit only stops.
    std::function<void(engine::Vec2 hitPoint, engine::Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy)>
        onBreakTile;

    /// Falling below this y is falling out of the level.
    float cameraBottomBound() const { return bottomBound; }
    /// A numbered level ("2-5"); development scenes are not.
    bool isItNormalLevel() const { return levelNumber_ != 0; }
    int WorldNumber() const { return worldNumber_; }
    int LevelNumber() const { return levelNumber_; }
    /// The hero of this level (the first PlayerController in the scene), or null.
    PlayerController* PlayerHero();
    State state() const { return state_; }

    /// A development level brings the hero back at its last safe place; a numbered one stops time.
    void LevelFailed();
    /// Stops time and marks the level completed.
    void LevelComplete();
    /// Hurts the hero unless it is protected.
    void HitPlayer(float damage);
    /// The hero's head (or an axe) hit a tile from below.
    void BreakTile(engine::Vec2 hitPoint, engine::Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy);
    /// Parses "W-L" scene names; anything else is a development level (0, 0).
    static void IdentifyLevel(const std::string& sceneName, int& world, int& level);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<PlayerController> player_;
    int worldNumber_ = 0, levelNumber_ = 0;
    State state_ = State::Playing;
};

} // namespace game
