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
#include "engine/render/Sprite.hpp"
#include "game/shop/Shoping.hpp"

namespace engine {
class Canvas;
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class Curtain;
class ExpaBar;
struct Hero;
class UINumberBar;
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

    /// The shop's buttons and icons: prices in crystals on blue, in coins on green; the hero in play
    /// on the selected green with the mark.
    engine::AssetRef<engine::Sprite> buttonBlue{"sprites/ui/button_blue.svg"}, buttonGreen{"sprites/ui/button_green.svg"},
        buttonGreenSelected{"sprites/ui/button_green_selected.svg"}, iconMark{"sprites/ui/mark.svg"},
        iconCoins{"sprites/ui/coin.svg"}, iconCrystals{"sprites/ui/crystal.svg"};
    /// The shop's coin and crystal texts and the picture of the hero in play (each optional).
    engine::Handle<engine::Text> textCoins, textCrystals;
    /// The map's own counters, rolling up from 0 as the map opens and to the new sums after a
    /// purchase or a reward, and its experience bar, which levels the hero up on the map (optional).
    engine::Handle<UINumberBar> smoothCoinsBar, smoothCrystalsBar;
    engine::Handle<ExpaBar> expaBar;
    engine::Handle<engine::Image> avatar;
    /// The upgrade button's mark: up while a skill step can be bought (optional).
    engine::Handle<engine::Object> upgradeMark;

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

    /// Opens the shop on the section with this id.
    void OpenStoreSection(const std::string& sectionId);
    /// After a purchase or a reward: the experience bar fills to `expaPoints` earned within the hero
    /// level (0: left as it is), and the counters roll to the profile's coins and crystals.
    void OnChangeValues(int expaPoints);
    /// The icon of a currency.
    const engine::AssetRef<engine::Sprite>& GetIcon(Shoping::Currency currency) const;
    /// The hero's picture in `avatar`.
    void ShowAvatar(const Hero& hero);
    /// Shows or hides the upgrade mark.
    void UpgradetExclamationIconEnabled(bool enabled);
    bool UpgradeMarkShown() const;
    /// The hero has (or may have) new skill points: the open upgrade window shows them, and the mark
    /// follows. Run as the map starts and after each hero level-up on it.
    void SkillPointsReceived();
    /// The quests window's list is sorted again (a stage was reached on the map).
    void UpdateQuestsList();
    /// The text of `key` as a one-shot notice on the map's notice line.
    void OneShotPrintKey(const std::string& key);

    void LevelSignsInputEnabled(bool enabled);
    bool LevelSignsInput() const { return signsInput; }
    /// The map UI's touch routing.
    void InputEnabled(bool enabled);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTexts();
    engine::Handle<UIWindow> activeWindow;
    bool signsInput = true;
    engine::Handle<UIWindow> optionsWindow;
};

} // namespace game
