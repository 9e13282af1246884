#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/AtomicFile.hpp"
#include "game/core/PlayerData.hpp"
#include "platform/cloud/CloudServices.hpp"

namespace game {
namespace {

using platform::CloudServices;

// Under the address sanitizer every fork copies its large shadow mappings; fewer rounds keep the
// test quick there while the plain build covers the full count.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 100;
#else
constexpr int kRounds = 250;
#endif

class ProfileDurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("sb-durable-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    bool StartAndLoad(CloudServices& c) {
        std::optional<bool> result;
        c.onInitializeComplete = [&] { c.LoadFromCloud(); };
        c.onCloudLoadComplete = [&](bool ok) { result = ok; };
        c.Initialize(true, true, false);
        for (int frame = 0; frame < 3 && !result; ++frame)
            c.Pump();
        return result.value_or(false);
    }
    std::filesystem::path dir;
};

// A writer killed at any moment leaves the previous or the new profile, never a torn one.
TEST_F(ProfileDurabilityTest, ProfileSurvivesAWriterKilledAtRandomMoments) {
    PlayerData base;
    base.worlds.assign(6, World(1, 10)); // a profile of realistic size
    const auto started = std::chrono::steady_clock::now();
    {
        CloudServices c(dir);
        ASSERT_TRUE(StartAndLoad(c));
        c.SetString("profile", base.Encode());
        c.SaveToCloud();
    }
    // Kill moments are spread over a few saves' time, whatever this disk's speed.
    const auto saveUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    std::mt19937 rng(12345);
    std::uniform_int_distribution<long> delayUs(0, std::clamp<long>(2 * saveUs, 200, 5000));
    int lastSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The writer: saves ever newer profiles until it is killed, telling after each one.
            ::close(pipeFds[0]);
            CloudServices c(dir);
            c.Initialize(true, true, false);
            PlayerData p = base;
            char tick = 'r';
            if (::write(pipeFds[1], &tick, 1) != 1) ::_exit(1);
            for (int k = 1;; ++k) {
                p.coins = lastSeen + k;
                c.SetString("profile", p.Encode());
                c.SaveToCloud();
                c.Pump();
                tick = 's';
                if (::write(pipeFds[1], &tick, 1) != 1) ::_exit(1);
            }
        }
        ::close(pipeFds[1]);
        char tick = 0;
        // Every tenth round lets one save through first, so the profile surely moves on.
        bool heard = ::read(pipeFds[0], &tick, 1) == 1; // the writer is ready
        if (heard && round % 10 == 0) heard = ::read(pipeFds[0], &tick, 1) == 1;
        if (heard) ::usleep(static_cast<useconds_t>(delayUs(rng)));
        // Kill before any check, so that a failing round leaves no writer behind.
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(heard) << "round " << round;

        CloudServices reader(dir);
        ASSERT_TRUE(StartAndLoad(reader)) << "round " << round;
        PlayerData loaded;
        ASSERT_NO_THROW(loaded = PlayerData::Decode(reader.GetString("profile"))) << "round " << round;
        ASSERT_GE(loaded.coins, lastSeen) << "round " << round;
        if (round % 10 == 0) {
            ASSERT_GT(loaded.coins, lastSeen) << "round " << round;
        }
        lastSeen = loaded.coins;
        // Temporary files of killed writers are not values; nothing else may appear.
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const auto name = e.path().filename().string();
            ASSERT_EQ(name.find(".bad-"), std::string::npos) << name;
            if (name.find(".tmp") != std::string::npos) std::filesystem::remove(e.path());
        }
    }
}

} // namespace
} // namespace game
