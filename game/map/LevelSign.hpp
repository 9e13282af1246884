#pragma once
// A level's sign on a world map: drifts inside a small square around its start position, pausing at
// each bounce; shows a lock while locked and the level number and the earned stars while unlocked. A
// tap opens the level window when unlocked, else a one-shot notice ("locked", or "coming" for a level
// whose scene does not exist yet).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct Level;

class LevelSign : public engine::Component {
public:
    // --- authored
    /// Drifting speed, units per second.
    float speed = 0.2f;
    /// Half the side of the square the sign drifts in.
    float boxSize = 0.5f;
    /// Pause in seconds after touching an edge of the square.
    float suspendTime = 0.5f;
    /// Level number of the sign (1-based).
    int level = 1;
    /// The lock picture, shown while locked.
    engine::Handle<engine::SpriteRenderer> latch;
    /// The board picture; takes `bossSprite` on a boss level.
    engine::Handle<engine::SpriteRenderer> board;
    std::string bossSprite = "sprites/maps/sign_boss.svg";
    /// The star pictures, left to right; star i is full when the level's share earns it.
    std::vector<engine::Handle<engine::SpriteRenderer>> stars;
    std::string starFull = "sprites/maps/star.svg";
    std::string starEmpty = "sprites/maps/star_empty.svg";
    /// Folder of the digit pictures "0.svg" .. "9.svg".
    std::string digitsFolder = "sprites/maps/digits/";

    // --- runtime
    engine::Vec3 center{};
    engine::Vec3 velocity{};
    /// The digit sprites of the level number (children whose names are one character long).
    std::vector<engine::SpriteRenderer*> numbers;
    bool moving = true;
    bool inputEnabled = true;
    bool unlocked = false;
    /// The level's scene exists; a sign without one never opens.
    bool available = true;

    /// Sets the state and the pictures: the lock shown exactly when locked, the digits exactly when
    /// unlocked.
    void Unlocked(bool value);
    bool Locked() const { return !unlocked; }
    /// Shows the stars earned by `played` against the configured `total` (none until completed),
    /// and the boss board when `boss`.
    void ShowResult(const Level& played, const Level& total, bool boss);
    /// Stars for a result: 0 until completed, else 1 + one per third of the completion share.
    static int StarsFor(const Level& played, const Level& total);
    int StarsShown() const { return starsShown_; }

    /// The tap handler: opens the level window, or prints why not.
    void Tap();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnWorldTap() override { Tap(); }

private:
    void MakeDigits();
    engine::Routine Suspend();
    int starsShown_ = 0;
};

} // namespace game
