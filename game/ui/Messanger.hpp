#pragma once
// The message strip: Print slides a line in, holds it and slides it out (on real time). A message that
// arrives while the strip is busy goes to a copy of the strip stacked paddingBetween above the last
// one; copies remove themselves when done. A message the stack already shows (not yet sliding out)
// makes no copy: that strip holds it timeShow longer (three level-ups at once read as one banner,
// not three alike). OneShotPrint pops up a short notice (at most one per oneShotDelayTime seconds).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Text;
}

namespace game {

class Messanger : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    engine::Vec2 posShow{}, posHidden{};
    float paddingBetween = 2;
    float timeShow = 3;
    float tweenDuration = 0.2f;
    /// Template of the one-shot notices; empty: none are shown.
    engine::TemplateRef oneShotPrefab;
    float oneShotDelayTime = 0.5f;

    /// The strip or copy placed last in the current stack, or null.
    static inline engine::SceneInstance<Messanger> last;

    void Print(const std::string& message);
    void OneShotPrint(const std::string& message);
    /// The current language's own font, or the strip's font at creation.
    void CheckSpecificFont();

    /// 0 idle (hidden), 1 sliding in or shown, 2 sliding out.
    int State() const { return state; }
    bool IsCopy() const { return isCopy; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PrintInSubmission(const std::string& message);
    void SetMessage(const std::string& message);
    void SetPosition(engine::Vec2 p);
    engine::Routine Tween(engine::Vec2 pos0, engine::Vec2 pos1, bool destroyOnDone);

    /// The strip of the current stack that shows `message` and is not sliding out, or null.
    Messanger* Showing(const std::string& message) const;

    int state = 0;
    bool isCopy = false;
    float held = 0; // seconds the shown message has been held
    double lastCallOneShotTime = -1e9;
    std::string defaultFont;
    int subscription = 0;
    const void* subscribedTo = nullptr;
};

} // namespace game
