#pragma once
// The front-end loop: what every front-end does the same around `App`, written once. A front-end
// is a `FrontEnd` (how it waits for input and turns it into commands, how it draws a scene, its
// services, its screen's shape); `runLoop` opens the session, steps and draws the frames, sleeps
// while nothing moves, reports focus, flushes the store when it quits and stops on a fault with one
// message. A host that owns the loop itself (the browser's page, one animation frame at a time)
// drives a `Loop` instead, with the same front-end.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/session.h"
#include "platform/scene_view.h"

namespace kestrum {

// The room the screen gives the game, in the front-end's units: the canvas takes its shape.
struct ScreenShape {
    float width = 0, height = 0;
};

// What one wait for input brought, once the front-end has turned it into commands.
struct Polled {
    bool quit = false;
    int status = 0;               // the exit status, when quitting
    std::string error{};          // why, when it quits on a fault of its own
    std::optional<bool> focus{};  // the focus was gained (true) or lost (false)
    bool busy = false;            // another frame is wanted at once (a drag under way)
    bool step = true;             // a frame follows; false where the front-end steps its own
};

class FrontEnd {
public:
    virtual ~FrontEnd();

    // What the session is given. Called once, before it opens.
    virtual HostServices services() = 0;
    // Before the session opens: what the front-end needs to start at all (a graphics library).
    virtual Status begin() { return {}; }
    // After the session opened, before its first screen starts (what the start-up's log lines and
    // shares need).
    virtual void prepare(Session& /*session*/) {}
    // After the first screen started: the display (a window of the layout's shape, a terminal).
    virtual Status open(Session& /*session*/) { return {}; }
    // The room the game has now; none where the canvas keeps the layout's shape.
    virtual std::optional<ScreenShape> screenShape() { return std::nullopt; }
    // How often frames come while something moves, in seconds.
    virtual double framePeriod() const { return 1.0 / 60.0; }
    // Waits for input at most `seconds` (less than 0: until some comes) and applies it.
    virtual Polled poll(double seconds) = 0;
    // Draws the scene of the frame just stepped.
    virtual void draw(const Scene& /*scene*/) {}
    // After the last flush, before the session closes: the display goes (the terminal is restored
    // before the message of a fault is written).
    virtual void close() {}
};

// One session driven by one front-end.
class Loop {
public:
    explicit Loop(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}
    ~Loop();

    // Opens the session and starts its first screen, then the front-end's display. On failure,
    // the message names the file and the fault.
    Status open(const LaunchOptions& options);
    // One frame at the clock's time: the screen's shape, the game's step, the drawing. A fault of
    // the game (an exception out of a screen or a routine) is thrown on: `runLoop` stops on it,
    // the browser's entry points at their boundary.
    Status frame();
    // The clock's time, in seconds.
    double now() const;
    void focus(bool focused);
    // Whether a frame is wanted without waiting for input: something moves, a press waits.
    bool animating() const;
    // How long a loop at rest may wait for input: until the game's next wake-up, or for ever (< 0).
    double restingWait() const;
    // What is pending reaches the store.
    void flush();
    // The last flush, then the display and the session go.
    void close();

    Session& session() { return *session_; }
    App& app() { return session_->app(); }
    bool opened() const { return session_ != nullptr; }

private:
    FrontEnd& frontEnd_;
    Clock* clock_ = nullptr;
    std::unique_ptr<Session> session_;
    SceneView view_;
};

// Runs the game in `frontEnd` until it quits; returns the exit status.
int runLoop(FrontEnd& frontEnd, const LaunchOptions& options);

// The front-ends of this build, by the name --frontend takes.
class FrontEndRegistry {
public:
    // Makes the front-end for a launch; null once it has said why it cannot.
    using Factory = std::function<std::unique_ptr<FrontEnd>(const LaunchOptions&)>;
    void add(std::string name, Factory make) { entries_.insert_or_assign(std::move(name), std::move(make)); }
    const Factory* find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& [name, make] : entries_) all.push_back(name);
        return all;
    }

private:
    std::map<std::string, Factory> entries_;
};

}  // namespace kestrum
