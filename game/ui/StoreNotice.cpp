/*
 * Takes pending notices from DataManager one at a time and keeps each on the strip until its time
 * is up. An empty shown_ doubles as the hidden state, which works because a composed line holds at
 * least the space before the notice.
 */
#include "game/ui/StoreNotice.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"

namespace game {

SB_COMPONENT(StoreNotice) {
    t.Field("strip", &StoreNotice::strip);
    t.Field("text", &StoreNotice::text);
    t.Field("secondsShown", &StoreNotice::secondsShown);
}

void StoreNotice::Awake() {
    if (auto* s = strip.Get()) s->SetActive(false);
}

void StoreNotice::Update() {
    const double now = engine::Time::UnscaledNow();
    if (!shown_.empty() && now < hideAt_) return;
    std::string next;
    if (!DataManager::TakeStoreNotice(next)) {
        if (!shown_.empty()) {
            shown_.clear();
            if (auto* s = strip.Get()) s->SetActive(false);
        }
        return;
    }
    const Localizator* loc = DataManager::Localizator();
    shown_ = (loc ? loc->GetString("store_problem") : std::string("Saved game problem:")) + " " + next;
    // With secondsShown at 6, a notice put up at 10 s holds the strip until 16 s; one that arrives
    // at 12 s waits in DataManager until then.
    hideAt_ = now + secondsShown;
    if (auto* t = text.Get()) t->SetText(shown_);
    if (auto* s = strip.Get()) s->SetActive(true);
}

} // namespace game
