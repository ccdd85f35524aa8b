/*
 * Drives coroutines through a hand-set clock and checks in which frame their steps run and when
 * their frames are destroyed. A test creates a Routine, which runs nothing yet, and passes it to
 * Routines::start, which runs it up to its first wait. Each call of frame() then sets the time and
 * steps, so a wait that has run out resumes there. The coroutines write their steps into a Trace
 * owned by the test, and a Guard among their locals reports the end of the coroutine frame.
 */
#include "platform/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrum {
namespace {

struct Trace {
    std::vector<std::string> steps;
    bool destroyed = false;
};

// A local of the coroutine lives in its frame, so this destructor runs whether the routine
// finishes, throws or is dropped while it waits.
struct Guard {
    Trace* trace;
    ~Guard() { trace->destroyed = true; }
};

Routine stepped(Trace& trace, double seconds) {
    Guard guard{&trace};
    trace.steps.push_back("first");
    co_await waitSeconds(seconds);
    trace.steps.push_back("second");
    co_await waitSeconds(seconds);
    trace.steps.push_back("third");
}

// Steps frames of 1/60 s on the given routines.
void frame(Routines& routines, std::uint64_t& n) {
    ++n;
    routines.setNow(static_cast<double>(n) / 60.0, n);
    routines.step();
}

Routine failing(Trace& trace) {
    Guard guard{&trace};
    trace.steps.push_back("first");
    // The zero wait moves the throw out of start() and into the next frame's step, which is where
    // the test expects the error.
    co_await waitSeconds(0);
    throw std::runtime_error("broken step");
}

// A step that throws ends its routine: the error reaches the frame's caller once, the routine is
// gone (its frame destroyed), and the routines beside it go on.
TEST(Routines, ARoutineThatThrowsIsRemovedBeforeItsErrorGoesUp) {
    Trace broken, other;
    Routines routines;
    std::uint64_t n = 0;
    routines.setNow(0, 0);
    routines.start(failing(broken));
    routines.start(stepped(other, 0.1f));
    EXPECT_THROW(frame(routines, n), std::runtime_error);
    EXPECT_TRUE(broken.destroyed);
    EXPECT_EQ(routines.running(), 1u);
    // Together with the throwing frame these make 13, enough for the waits that end at frames 6
    // and 12.
    for (int i = 0; i < 12; ++i) EXPECT_NO_THROW(frame(routines, n)) << "frame " << i;
    EXPECT_EQ(other.steps, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(Routines, FirstStepRunsInsideTheStartingCall) {
    Trace trace;
    Routines routines;
    Routine r = stepped(trace, 0.1);
    EXPECT_TRUE(trace.steps.empty()) << "created unstarted";
    routines.start(std::move(r));
    EXPECT_EQ(trace.steps, std::vector<std::string>{"first"});
}

TEST(Routines, LaterStepsRunOnTheFirstFrameAfterTheWait) {
    Trace trace;
    Routines routines;
    std::uint64_t n = 0;
    routines.setNow(0, 0);
    // As a double, 0.1f is about 0.1000000015, slightly more than 6/60, yet the step is due at
    // frame 6. A strict comparison in doubles would make it a frame late.
    routines.start(stepped(trace, 0.1f));  // single precision, as the game passes it
    for (int i = 1; i <= 5; ++i) {
        frame(routines, n);
        EXPECT_EQ(trace.steps.size(), 1u) << "frame " << i;
    }
    frame(routines, n);  // 6/60 s = 0.1 s
    EXPECT_EQ(trace.steps.size(), 2u);
    // The second wait counts from the step at frame 6, so frames 7 to 11 leave it waiting and
    // frame 12 ends it.
    for (int i = 0; i < 5; ++i) frame(routines, n);
    EXPECT_EQ(trace.steps.size(), 2u);
    frame(routines, n);
    EXPECT_EQ(trace.steps.size(), 3u);
    EXPECT_EQ(routines.running(), 0u);
    EXPECT_TRUE(trace.destroyed);
}

TEST(Routines, AZeroWaitStillYieldsToTheNextFrame) {
    Trace trace;
    Routines routines;
    std::uint64_t n = 0;
    routines.start(stepped(trace, 0));
    EXPECT_EQ(trace.steps.size(), 1u);
    frame(routines, n);
    EXPECT_EQ(trace.steps.size(), 2u);
}

// Reference parameters stay references in the coroutine frame, so the flag and the counter must
// live as long as the routine can still be resumed.
Routine untilFlag(const bool& flag, int& after) {
    co_await waitUntil([&flag] { return flag; });
    ++after;
}

TEST(Routines, ConditionIsEvaluatedOncePerFrame) {
    bool flag = false;
    int after = 0;
    Routines routines;
    std::uint64_t n = 0;
    routines.start(untilFlag(flag, after));
    frame(routines, n);
    EXPECT_EQ(after, 0);
    flag = true;
    EXPECT_EQ(after, 0) << "not before the next frame";
    frame(routines, n);
    EXPECT_EQ(after, 1);
}

TEST(Routines, RoutinesEndWithTheirOwner) {
    Trace trace;
    {
        Routines routines;
        // Ten seconds never pass here, so the routine is still suspended when the block destroys
        // its owner.
        routines.start(stepped(trace, 10));
        EXPECT_FALSE(trace.destroyed);
    }
    EXPECT_TRUE(trace.destroyed);
    EXPECT_EQ(trace.steps, std::vector<std::string>{"first"});
}

// Waits one frame, then starts a routine from inside its own step.
Routine starter(Routines& routines, Trace& inner, int& started) {
    co_await waitSeconds(0);
    ++started;
    // This start happens while step() is running, so it changes the set of routines in the middle
    // of a pass.
    routines.start(stepped(inner, 0));
}

TEST(Routines, ARoutineStartedDuringStepsWaitsForALaterFrame) {
    Routines routines;
    std::uint64_t n = 0;
    // Others before it, so that the start grows the list the step is walking.
    Trace before;
    for (int i = 0; i < 3; ++i) routines.start(stepped(before, 10));
    Trace inner;
    int started = 0;
    routines.start(starter(routines, inner, started));
    EXPECT_EQ(started, 0);
    frame(routines, n);
    EXPECT_EQ(started, 1) << "the starter's second step ran in this frame";
    EXPECT_EQ(inner.steps, std::vector<std::string>{"first"})
        << "the new routine's first step runs inside the start, and its zero wait lasts to the next frame";
    frame(routines, n);
    EXPECT_EQ(inner.steps, (std::vector<std::string>{"first", "second"}));
    frame(routines, n);
    EXPECT_EQ(inner.steps.size(), 3u);
}

}  // namespace
}  // namespace kestrum
