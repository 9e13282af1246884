#pragma once
// A card of the information window showing one enemy of the enemy database (assets/enemies.json):
// its picture, its name in the current language (rewritten when the language changes) and its
// health, damage and experience.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "game/core/Configuration.hpp"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class LocalizedText;

class UIInfoEnemy : public engine::Component {
public:
    // --- authored
    int index = 0; ///< entry in the database (clamped into it)
    engine::Handle<engine::Image> picture;
    engine::Handle<LocalizedText> textName;
    engine::Handle<engine::Text> health, damage, expa;

    /// The database every card reads: assets/enemies.json, read once.
    static const EnemyDataBase& DataBase();
    /// The entry shown (null when the database is empty).
    const EnemyData* Entry() const;
    /// Puts the entry's picture, name and figures on the card.
    void Show();

    void Start() override;
    void OnDestroy() override;

private:
    void ShowName();
    int subscription = 0;
    const void* subscribedTo = nullptr; // the localiser subscribed to (it may be replaced)
};

} // namespace game
