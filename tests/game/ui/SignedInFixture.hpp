#pragma once
// A UI world with the player "Ann" signed in to the cloud layer and the leaderboards empty: where the
// boards' lists and windows are tested.
#include <memory>

#include "game/core/DataManager.hpp"
#include "game/services/Highscores.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game::testing {

class SignedInFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Highscores::Reset();
        cloud = std::make_unique<platform::CloudServices>(dir / "cloud", "Ann");
        cloud->Initialize(false, true, false);
        cloud->Pump();
        DataManager::SetCloud(cloud.get());
    }
    void TearDown() override {
        UiFixture::TearDown();
        cloud.reset();
        Highscores::Reset();
    }

    std::unique_ptr<platform::CloudServices> cloud;
};

} // namespace game::testing
