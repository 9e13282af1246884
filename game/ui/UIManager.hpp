#pragma once
// The window controller of a world map (UIManager::Instance while one lives): at most one of its
// windows is open at a time, and the level signs take no taps while one is.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneInstance.hpp"

namespace engine {
class Canvas;
}

namespace game {

class Curtain;
class UIWindow;

class UIManager : public engine::Component {
public:
    static inline engine::SceneInstance<UIManager> Instance;

    // --- authored
    engine::Handle<Curtain> curtain;
    float fadeDuration = 1;
    std::vector<engine::Handle<UIWindow>> windows;
    /// Made under this object on first use, then kept in `windows` (none: the button only clicks).
    engine::TemplateRef windowOptionsPrefab;

    /// Switches the level signs' taps (set by the map; none: only remembered).
    std::function<void(bool enabled)> levelSignsInput;

    /// The last window with this id, or null.
    UIWindow* FindWindow(const std::string& windowId) const;
    /// Closes the open window at once and opens this one animated; null (and nothing changes) for an
    /// unknown id or the window already open.
    UIWindow* OpenWindow(const std::string& windowId);
    void OpenWindow2(const std::string& windowId) { OpenWindow(windowId); }
    /// Closes the window animated; the signs take taps again once it has closed, if no other window
    /// has opened meanwhile.
    void CloseWindow(const std::string& windowId);
    UIWindow* ActiveWindow() const { return activeWindow.Get(); }
    /// Opens the options window, making it from its template on first use.
    void OpenOptionsWindow();

    void LevelSignsInputEnabled(bool enabled);
    bool LevelSignsInput() const { return signsInput; }
    /// The map UI's touch routing.
    void InputEnabled(bool enabled);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<UIWindow> activeWindow;
    bool signsInput = true;
    engine::Handle<UIWindow> optionsWindow;
};

} // namespace game
