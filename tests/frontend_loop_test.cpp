// The front-end loop that every front-end runs: focus, the screen's shape, sleeping while nothing
// moves, the last flush and faults, driven here by a front-end that plays a script of polls.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "frontends/common/loop.h"
#include "harness.h"

namespace kestrum {
namespace {

// Each poll runs the next step of its script against the session; past the end, it quits.
class ScriptedFrontEnd final : public FrontEnd {
public:
    using Step = std::function<Polled(Session&)>;
    explicit ScriptedFrontEnd(std::vector<Step> steps) : steps_(std::move(steps)) {}

    HostServices services() override { return {clock, clipboard, urls, kHeadlessFrontEnd}; }
    // Keeps the session for the later polls and for close, and notes the canvas's shape at this
    // moment, before any poll has run.
    Status open(Session& s) override {
        session = &s;
        landscapeAtStart = s.app().layout()->landscape;
        return {};
    }
    std::optional<ScreenShape> screenShape() override { return shape; }
    // Records the wait the loop asked for and moves the manual clock one sixtieth of a second
    // whatever that wait was, so a wait without limit returns at once and no test really sleeps.
    Polled poll(double seconds) override {
        waits.push_back(seconds);
        clock.set(clock.now() + 1.0 / 60.0);
        // The wait is already recorded by now, so the quitting poll counts too: a script of four
        // steps leaves five waits.
        if (next_ >= steps_.size()) return {.quit = true};
        // The index moves on before the step runs, so a step that throws has still been used up.
        return steps_[next_++](*session);
    }
    void draw(const Scene& scene) override {
        ++draws;
        landscapeDrawn = scene.landscape;
    }
    void close() override {
        closed = true;
        // The session is null when the run ended before open was called; nothing is then pending.
        // Otherwise it must still be alive here, as its store is read.
        pendingAtClose = session && session->store().dirty();
    }

    ManualClock clock{0};
    MemoryClipboard clipboard;
    RecordingUrlOpener urls;
    std::optional<ScreenShape> shape;
    Session* session = nullptr;
    std::vector<double> waits;
    int draws = 0;
    // pendingAtClose starts true, so a test can see false only if close has run.
    bool landscapeAtStart = false, landscapeDrawn = false, closed = false, pendingAtClose = true;

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

struct LoopGame {
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    std::string dataDir = fixture.dir() + "/data";
    // Builds a new set of options on each call, so a test can change one field without touching
    // the others.
    LaunchOptions options() const {
        LaunchOptions o;
        o.resources = fixture.dir();
        o.dataDir = dataDir;
        o.screen = "SampleScene";
        o.logFile = dataDir + ".log";
        return o;
    }
};

TEST(FrontEndLoop, FocusComesAtStartAndAtEveryChangeAndTheLastWritesReachTheStore) {
    LoopGame game;
    std::vector<bool> focusSeen;
    ScriptedFrontEnd frontEnd({
        [&](Session& session) {
            // Each step sees the focus that the poll before it reported; this first one sees what
            // the loop gave at the start. The reports false then true thus give true, false, true.
            focusSeen.push_back(session.app().focused());
            return Polled{.focus = false};
        },
        [&](Session& session) {
            focusSeen.push_back(session.app().focused());
            return Polled{.focus = true};
        },
        [&](Session& session) {
            focusSeen.push_back(session.app().focused());
            session.store().setInt("loopTest", 7);  // a write no frame has committed
            return Polled{.quit = true, .status = 3};
        },
    });
    EXPECT_EQ(runLoop(frontEnd, game.options()), 3) << "the front-end's exit status";
    EXPECT_EQ(focusSeen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(frontEnd.closed);
    EXPECT_FALSE(frontEnd.pendingAtClose) << "the store was flushed before the display closed";
    EXPECT_EQ(frontEnd.draws, 2) << "a frame drawn after each poll that does not quit";
}

// The first frame comes at once; at rest the loop waits for input as long as it takes; while a
// drag or the game moves, no longer than what is left of the frame.
TEST(FrontEndLoop, ItSleepsWhileNothingMovesAndKeepsThePaceWhileSomethingDoes) {
    LoopGame game;
    ScriptedFrontEnd frontEnd({
        [](Session&) { return Polled{}; },
        [](Session&) { return Polled{.busy = true}; },  // a drag under way
        [](Session& session) {
            EXPECT_EQ(session.app().press("A"), App::Press::Pressed);  // a press waits for the next frame
            return Polled{};
        },
        [](Session&) { return Polled{}; },
    });
    ASSERT_EQ(runLoop(frontEnd, game.options()), 0);
    // Guards the indexing below. waits[i] is asked for before step i runs, so it reflects what
    // step i - 1 left: waits[2] follows the drag and waits[3] the press.
    ASSERT_GE(frontEnd.waits.size(), 4u);
    const double period = frontEnd.framePeriod();
    EXPECT_GE(frontEnd.waits[0], 0) << "the first frame at once";
    EXPECT_LE(frontEnd.waits[0], period);
    // A negative wait means no limit. The step before it reported nothing busy and touched
    // nothing.
    EXPECT_LT(frontEnd.waits[1], 0) << "at rest: until input comes";
    EXPECT_GE(frontEnd.waits[2], 0) << "a drag: the next frame within the period";
    EXPECT_LE(frontEnd.waits[2], period);
    EXPECT_GE(frontEnd.waits[3], 0) << "a press waiting: the next frame within the period";
}

TEST(FrontEndLoop, TheCanvasTakesTheScreensShapeBeforeTheFirstScreenAndAtEveryFrame) {
    LoopGame game;
    // The script is built before the front-end it belongs to, so the step reaches it through this
    // pointer, which must be set before the loop runs.
    ScriptedFrontEnd* self = nullptr;
    ScriptedFrontEnd frontEnd({
        [&](Session&) {
            self->shape = ScreenShape{1000, 2000};  // turned upright
            return Polled{};
        },
    });
    self = &frontEnd;
    frontEnd.shape = ScreenShape{2000, 1000};
    // The script's one step turns the shape and is followed by a draw; the next poll quits, so the
    // last scene drawn is the upright one.
    ASSERT_EQ(runLoop(frontEnd, game.options()), 0);
    EXPECT_TRUE(frontEnd.landscapeAtStart) << "the first screen starts in the screen's shape";
    EXPECT_FALSE(frontEnd.landscapeDrawn) << "the last frame drawn in the new shape";
}

TEST(FrontEndLoop, AFaultEndsTheRunWithOneMessageAfterTheDisplayClosed) {
    LoopGame game;
    ScriptedFrontEnd frontEnd({
        [](Session&) { return Polled{}; },
        [](Session& session) -> Polled {
            // Leaves a write uncommitted just before the throw, so that the flush checked below
            // has something to save.
            session.store().setInt("loopTest", 7);
            throw std::runtime_error("the routine broke");
        },
    });
    ::testing::internal::CaptureStderr();
    const int status = runLoop(frontEnd, game.options());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // The whole of stderr is compared, so a second message or any other line would fail the test.
    EXPECT_EQ(said, "kestrum: the game stopped on a fault: the routine broke\n");
    EXPECT_TRUE(frontEnd.closed);
    EXPECT_FALSE(frontEnd.pendingAtClose) << "flushed as on any quit";
}

TEST(FrontEndLoop, ASessionThatCannotOpenSaysWhyOnceAndClosesTheDisplay) {
    LoopGame game;
    // An empty script would quit at its first poll, but that poll would be recorded in waits,
    // which is how the last check knows that none was made.
    ScriptedFrontEnd frontEnd({});
    LaunchOptions options = game.options();
    options.screen = "NoSuchScreen";
    ::testing::internal::CaptureStderr();
    const int status = runLoop(frontEnd, options);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "kestrum: no screen is named \"NoSuchScreen\"\n");
    EXPECT_TRUE(frontEnd.closed);
    EXPECT_TRUE(frontEnd.waits.empty()) << "no input is waited for";
}

}  // namespace
}  // namespace kestrum
