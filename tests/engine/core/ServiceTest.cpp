// A world's services: one per type and world, made on first use, gone with the world after every
// component, newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace engine {
namespace {

std::vector<std::string> gServiceLog;

// Needs the world: registers a system, as module services do.
struct Ticker {
    explicit Ticker(World& w) : world(&w) {
        w.AddSystem(Phase::PreUpdate, [this] { ++ticks; });
    }
    ~Ticker() { gServiceLog.push_back(world->FindService<Ticker>() ? "Ticker found itself" : "Ticker gone"); }
    World* world;
    int ticks = 0;
};

// Takes no world.
struct Plain {
    ~Plain() { gServiceLog.push_back("Plain gone"); }
    int value = 7;
};

// Makes a Plain while it is being built, so the Plain must outlive it.
struct Dependent {
    explicit Dependent(World& w) : world(&w), plain(&w.Service<Plain>()) {}
    ~Dependent() {
        gServiceLog.push_back(world->FindService<Plain>() == plain ? "Dependent saw Plain" : "Plain went first");
    }
    World* world;
    Plain* plain;
};

class Holder : public Component {
public:
    ~Holder() override {
        gServiceLog.push_back(world().FindService<Plain>() ? "component, Plain alive" : "component late");
    }
};
SB_COMPONENT(Holder) {}

TEST(ServiceTest, MadeOnceOnFirstUseAndRunsTheSystemsItRegisters) {
    World w;
    EXPECT_EQ(w.FindService<Ticker>(), nullptr);
    Ticker& t = w.Service<Ticker>();
    EXPECT_EQ(&w.Service<Ticker>(), &t);
    EXPECT_EQ(w.FindService<Ticker>(), &t);
    EXPECT_EQ(t.world, &w);
    EXPECT_EQ(w.Service<Plain>().value, 7);
    w.Frame(0.016f);
    w.Frame(0.016f);
    EXPECT_EQ(t.ticks, 2);
}

TEST(ServiceTest, EachWorldHasItsOwn) {
    {
        World a;
        a.Service<Plain>().value = 1;
    }
    // Often at the old one's address: nothing of the old world's service may be found.
    World b;
    EXPECT_EQ(b.FindService<Plain>(), nullptr);
    EXPECT_EQ(b.Service<Plain>().value, 7);
}

TEST(ServiceTest, GoAfterEveryComponentNewestFirst) {
    gServiceLog.clear();
    {
        World w;
        w.CreateObject("holder")->AddComponent<Holder>();
        w.Service<Ticker>();
        w.Service<Dependent>(); // makes Plain inside, so Plain is older than Dependent
    }
    EXPECT_EQ(gServiceLog, (std::vector<std::string>{"component, Plain alive", "Dependent saw Plain", "Plain gone",
                                              "Ticker gone"}));
}

} // namespace
} // namespace engine
