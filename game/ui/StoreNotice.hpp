#pragma once
// The saved game's notices, above every scene: a failed save or load is shown on a strip at the top
// of the screen the moment it happens, one after the other, each for `secondsShown` (real time, so a
// paused or finished level shows them too). The program makes one at start-up and keeps it.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class StoreNotice : public engine::Component {
public:
    /// The strip shown while a notice is up (hidden otherwise) and its line.
    engine::Handle<engine::Object> strip;
    engine::Handle<engine::Text> text;
    float secondsShown = 6;

    /// The notice on the strip now; empty while hidden.
    const std::string& Shown() const { return shown_; }

    void Awake() override;
    void Update() override;

private:
    std::string shown_;
    double hideAt_ = 0;
};

} // namespace game
