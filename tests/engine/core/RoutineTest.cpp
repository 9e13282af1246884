// Routines and delayed calls against the frame loop, at time scale 1 and 0.
#include <gtest/gtest.h>

#include "engine/core/LoadError.hpp"
#include "engine/core/World.hpp"
#include "tests/AllocationCounter.hpp"

namespace engine {
namespace {

struct Host : Component {};

// One row of the table below. The body receives the test's counter by reference and writes its
// progress there, so expected is the last value written within the given number of frames.
struct RoutineCase {
    const char* name;
    std::function<Routine(int&)> body;
    float timeScale;
    int frames;   // frames of 1/60 s run after the start
    int expected; // how far the routine got
};
void PrintTo(const RoutineCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineTable : public ::testing::TestWithParam<RoutineCase> {};

// Starting the routine already runs it up to its first wait, which is why rows with 0 frames are
// meaningful. The frames then resume it, and the counter shows where it stopped.
TEST_P(RoutineTable, ReachesTheExpectedStep) {
    const auto& c = GetParam();
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    // The scale is set through Time and not through the world, so each row sets its own and does
    // not depend on the test before it.
    Time::SetScale(c.timeScale);
    int step = 0;
    h->StartRoutine(c.body(step));
    // Fifteen frames make up 0.25 s and fourteen only 0.233 s, which is what the two
    // quarter-second rows separate.
    for (int i = 0; i < c.frames; ++i) w.Frame(1 / 60.0f);
    EXPECT_EQ(step, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineTable,
    ::testing::Values(
        RoutineCase{"runs to its first wait at once", [](int& s) -> Routine { s = 1; co_await NextFrame(); s = 2; }, 1, 0, 1},
        RoutineCase{"next frame resumes in the next frame", [](int& s) -> Routine { co_await NextFrame(); s = 1; }, 1, 1, 1},
        RoutineCase{"negative wait lasts one frame", [](int& s) -> Routine { co_await WaitSeconds(-1); s = 1; }, 1, 1, 1},
        RoutineCase{"zero wait is not instant", [](int& s) -> Routine { co_await WaitSeconds(0); s = 1; }, 1, 0, 0},
        RoutineCase{"0.25 s is not over after 14 frames", [](int& s) -> Routine { co_await WaitSeconds(0.25f); s = 1; }, 1, 14, 0},
        RoutineCase{"0.25 s is over after 15 frames", [](int& s) -> Routine { co_await WaitSeconds(0.25f); s = 1; }, 1, 15, 1},
        RoutineCase{"scaled wait stops at time scale 0", [](int& s) -> Routine { co_await WaitSeconds(0.1f); s = 1; }, 0, 120, 0},
        RoutineCase{"real wait runs at time scale 0", [](int& s) -> Routine { co_await WaitRealSeconds(0.1f); s = 1; }, 0, 7, 1},
        RoutineCase{"a condition is polled at time scale 0",
                    [](int& s) -> Routine { co_await WaitUntil([] { return Time::FrameCount() >= 3; }); s = 1; }, 0, 3, 1},
        RoutineCase{"no fixed steps at time scale 0", [](int& s) -> Routine { co_await NextFixedStep(); s = 1; }, 0, 30, 0},
        RoutineCase{"fixed step wait", [](int& s) -> Routine { co_await NextFixedStep(); s = 1; }, 1, 2, 1},
        RoutineCase{"nested routine runs to its end first",
                    [](int& s) -> Routine {
                        // The first frame sets 10 and the second sets 20. The outer routine goes
                        // on in that same second frame and adds 1, hence 21 after two frames.
                        auto inner = [](int& x) -> Routine { co_await NextFrame(); x = 10; co_await NextFrame(); x = 20; };
                        co_await inner(s);
                        s += 1;
                    },
                    1, 2, 21}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // everything else is replaced. Row names must still differ after that, or registering the
        // suite fails.
        std::string n = info.param.name;
        for (auto& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RoutineTest, StopOneStopAllAndEndOfFrame) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int a = 0, b = 0, e = 0;
    // Counts once on starting and once per frame, so after n frames an unstopped counter stands at
    // n + 1.
    auto counter = [](int& n) -> Routine { for (;;) { ++n; co_await NextFrame(); } };
    RoutineId ida = h->StartRoutine(counter(a));
    h->StartRoutine(counter(b));
    // The lambda object is gone after this statement while the routine lives on. Passing e as a
    // parameter keeps the reference in the routine's own frame; a capture would be left dangling.
    h->StartRoutine([](int& n) -> Routine { co_await EndOfFrame(); n = static_cast<int>(Time::FrameCount()); }(e));
    w.Frame(0.01f);
    EXPECT_EQ(e, 1);
    h->StopRoutine(ida);
    w.Frame(0.01f);
    // a counted at the start and in the first frame, then was stopped by its id. b ran on and
    // reached 3, so stopping one routine leaves its neighbour alone.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    h->StopAllRoutines();
    w.Frame(0.01f);
    EXPECT_EQ(b, 3);
    // One routine was stopped by id, one by StopAllRoutines, and the end-of-frame one finished by
    // itself. None may stay on the world's books.
    EXPECT_EQ(w.RoutineCount(), 0u);
}

TEST(RoutineTest, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    World w;
    Object* o = w.CreateObject("H");
    auto* h = o->AddComponent<Host>();
    int after = 0;
    // World, object and counter are parameters for the same reason as above: they must live in the
    // routine's frame, not in the temporary lambda.
    h->StartRoutine([](World& world, Object* self, int& n) -> Routine {
        co_await NextFrame();
        world.Destroy(self);
        // The object is still used after Destroy, so it has to stay valid until the running
        // routine has given up control. Deactivating it as well must not break the routine that is
        // executing.
        self->SetActive(false);
        co_await NextFrame();
        n = 1;
    }(w, o, after));
    // More frames than the second wait needs, so a routine that had survived would have set the
    // counter.
    for (int i = 0; i < 4; ++i) w.Frame(0.01f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(w.RoutineCount(), 0u);
}

TEST(RoutineTest, InvokeOnScaledTimeAndCancel) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int once = 0, rep = 0;
    h->Invoke([&] { ++once; }, 0.1f, "once");
    h->InvokeRepeating([&] { ++rep; }, 0, 0.05f, "rep");
    EXPECT_TRUE(h->IsInvoking("rep"));
    // Steps of 1/64 s are exact in binary and add up without rounding. Six give 0.094 s and seven
    // 0.109 s, so the 0.1 s calls fall due in the last one.
    for (int i = 0; i < 7; ++i) w.Frame(1 / 64.0f); // 0.109 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 3); // at 0, 0.05 and 0.1
    Time::SetScale(0);
    for (int i = 0; i < 60; ++i) w.Frame(1 / 60.0f);
    EXPECT_LE(rep, 3);
    // Time has to run again before the cancel is judged; at scale 0 the counter would stand still
    // whether or not the cancel worked.
    Time::SetScale(1);
    h->CancelInvoke("rep");
    int before = rep;
    for (int i = 0; i < 60; ++i) w.Frame(1 / 60.0f);
    EXPECT_EQ(rep, before);
    // Without a name the question covers every delayed call: "once" has already fired and "rep"
    // was cancelled.
    EXPECT_FALSE(h->IsInvoking());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

Routine Fade(int& steps) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitSeconds(0.02f);
        ++steps;
    }
}

Routine Flash(int& steps) {
    co_await NextFrame();
    co_await Fade(steps); // a nested routine has a frame of its own
}

// Effects start short routines all through play (an after-image's fade, a blink): once routines of
// those sizes have run, starting and ending more of them allocates nothing.
TEST(RoutineAllocation, StartingAndEndingRoutinesInSteadyPlayAllocatesNothing) {
    // Set explicitly, since the waits in Fade would never end at a scale of 0.
    Time::SetScale(1);
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int steps = 0;
    // Starts a Fade each frame and a Flash every third, so routines of both sizes overlap, with
    // some ending while others begin.
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            h->StartRoutine(Fade(steps));
            if (i % 3 == 0) h->StartRoutine(Flash(steps));
            w.Frame(1 / 60.0f);
        }
    };
    // The warm-up lets any reused storage grow to the full overlap before counting starts. The
    // counter must therefore be created after this call.
    play(60);
    const int warm = steps;
    test::AllocationCounter allocations;
    play(120);
    EXPECT_EQ(allocations.Stop(), 0);
    // The 120 frames start 120 Fades and 40 Flashes of three steps each, about 480 in all. Without
    // this check, routines that never ran would pass as free of allocations.
    EXPECT_GT(steps, warm + 300) << "the routines ran";
}

// A routine that throws ends the run as the same error in Update does: the frame that resumed it
// throws, and a routine awaiting the one that threw does not go on as if it had finished.
TEST(RoutineError, AnErrorReachesTheFrameAndStopsTheCallers) {
    Time::SetScale(1);
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int step = 0;
    // The first wait matters: it makes the throw happen inside a later frame and not inside
    // StartRoutine.
    auto inner = [](int& s) -> Routine {
        co_await NextFrame();
        s = 1;
        throw LoadError("templates/x.json", "/a", "broken");
    };
    // This lambda captures, and its routine reads the capture after resuming. That works because
    // both lambdas are named locals that outlive the frames run below.
    auto outer = [&inner](int& s) -> Routine {
        co_await inner(s);
        s = 2;
    };
    h->StartRoutine(outer(step));
    try {
        w.Frame(1 / 60.0f);
        ADD_FAILURE() << "the error did not reach the frame";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), "templates/x.json");
    }
    EXPECT_EQ(step, 1);
    for (int i = 0; i < 3; ++i) w.Frame(1 / 60.0f); // the routine is gone; play goes on
    EXPECT_EQ(step, 1);

    // Thrown before the first wait, it reaches whoever started the routine.
    auto early = []() -> Routine {
        throw LoadError("scenes/y.tmj", "", "broken");
        // Never reached, but it makes the lambda a coroutine. Without it the error would be thrown
        // by the plain call early(), before StartRoutine was involved.
        co_return;
    };
    EXPECT_THROW(h->StartRoutine(early()), LoadError);
    // A start that failed must leave nothing behind that a later frame would resume or throw
    // again.
    w.Frame(1 / 60.0f);
}

} // namespace
} // namespace engine
