#pragma once
// A text counter that rolls to a new value over `duration` seconds of game time, grouping thousands
// with ",".
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class UINumberBar : public engine::Component {
public:
    float duration = 1;

    /// Stops any roll, shows `v1` at once, then rolls to `v2` unless it is -1.
    void SetValue(int v1, int v2);
    /// Rolls to `v2` from the value shown now (a running roll is replaced, so the counter never jumps
    /// back).
    void Change(int v2);
    engine::Routine TweenValue(int v2);
    /// The value the last roll ended on.
    int Settled() const { return v1; }
    /// The value on screen now.
    int Shown() const { return shown; }
    bool Rolling() const { return rolling; }

private:
    void Show(int value, const char* separator);
    int v1 = 0, shown = 0;
    bool rolling = false;
};

} // namespace game
