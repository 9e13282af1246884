/*
 * Plays a cinematic's music and waits for Continue to load the next scene.
 */
#include "game/map/PlaceholderCinematic.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

void PlaceholderCinematic::Start() {
    const PlayerData* profile = DataManager::PlayerData();
    // A missing profile counts as not muted. The player is initialized before the music starts, so
    // the mute setting is already in place.
    SoundPlayer::Initialize(profile && profile->soundMute);
    Sounds::Ensure();
    if (!music.empty()) SoundPlayer::PlayMusic(music, false);
}

void PlaceholderCinematic::Continue() {
    SceneTransit::LoadScene(nextScene);
}

SB_COMPONENT(PlaceholderCinematic) {
    t.Field("nextScene", &PlaceholderCinematic::nextScene);
    t.Field("music", &PlaceholderCinematic::music);
    t.Method("Continue", &PlaceholderCinematic::Continue);
}

} // namespace game
