/*
 * Runs the game from a text script and reports its state as JSON, with no display. Lines reach
 * HeadlessScript::run from runHeadlessScript, which reads a stream to its end, or from poll, which
 * hands over one line per call; at the end of input both take their status from
 * HeadlessScript::finish. Commands act on the App directly or through Commands, and time advances
 * in stepFrame, which sets the manual clock and then steps the App. Commands such as key and
 * pointer step no frame, so a script follows them with frame or wait. dumpState gathers the
 * screen, object tree and host services into one JSON object.
 */
#include "frontends/headless/headless.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "frontends/frontend.h"
#include "platform/commands.h"
#include "platform/field_sink.h"
#include "platform/scene_view.h"
#include "platform/scroll_view.h"

namespace kestrum {

using nlohmann::json;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// A screen's fields as members of a JSON object (which keeps its keys in order, so that a dump
// reads the same whatever order the screen wrote them in).
class JsonFieldSink final : public FieldSink {
public:
    explicit JsonFieldSink(json& into) : into_(into) {}

    void null(std::string_view name) override { into_[std::string(name)] = nullptr; }
    void boolean(std::string_view name, bool value) override { into_[std::string(name)] = value; }
    void integer(std::string_view name, std::int64_t value) override { into_[std::string(name)] = value; }
    void text(std::string_view name, std::string_view value) override { into_[std::string(name)] = value; }
    // The nested object is filled through a sink over a local value and then moved into place, so
    // fill must not keep the sink it is given: it dies when this call returns. A name written
    // twice keeps its last value.
    void object(std::string_view name, const std::function<void(FieldSink&)>& fill) override {
        json inner = json::object();
        JsonFieldSink sink(inner);
        fill(sink);
        into_[std::string(name)] = std::move(inner);
    }
    void list(std::string_view name, const std::function<void(FieldList&)>& fill) override {
        json inner = json::array();
        JsonFieldList sink(inner);
        fill(sink);
        into_[std::string(name)] = std::move(inner);
    }

private:
    class JsonFieldList final : public FieldList {
    public:
        // Appends to an array owned by the caller, so the values keep the order in which the
        // screen wrote them, unlike the sorted keys of an object.
        explicit JsonFieldList(json& into) : into_(into) {}
        void null() override { into_.push_back(nullptr); }
        void boolean(bool value) override { into_.push_back(value); }
        void integer(std::int64_t value) override { into_.push_back(value); }
        void text(std::string_view value) override { into_.push_back(value); }

    private:
        json& into_;
    };

    json& into_;
};

// The match is exact, case included: "enter" gives no key. "Space" stands for Activate, which the
// caller builds in another way than the other keys.
std::optional<Command::Kind> keyNamed(std::string_view name) {
    using Kind = Command::Kind;
    static constexpr std::pair<std::string_view, Kind> keys[] = {
        {"Enter", Kind::Enter},     {"Backspace", Kind::Backspace}, {"Escape", Kind::Escape},
        {"Left", Kind::Left},       {"Right", Kind::Right},         {"Tab", Kind::Tab},
        {"BackTab", Kind::BackTab}, {"Space", Kind::Activate},      {"Up", Kind::Up},
        {"Down", Kind::Down},
    };
    for (const auto& [key, kind] : keys)
        if (key == name) return kind;
    return std::nullopt;
}

std::optional<Command::Kind> pointerNamed(std::string_view name) {
    using Kind = Command::Kind;
    if (name == "down") return Kind::PointerDown;
    if (name == "move") return Kind::PointerMove;
    if (name == "up") return Kind::PointerUp;
    if (name == "cancel") return Kind::PointerCancel;
    return std::nullopt;
}

// Floats as a person would write them: 1.3, not 1.2999999523162842.
json num(float value) {
    // Six significant digits are printed and read back as a double: the float 1.3 becomes "1.3"
    // and then the double nearest 1.3, so the float's own error never reaches the dump.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    return std::strtod(buffer, nullptr);
}

json vec(const Vec3& v) {
    return json::array({num(v.x), num(v.y), num(v.z)});
}

}  // namespace

Status stepFrame(HeadlessWorld& world) {
    // The time is computed from the frame number instead of being added up, so rounding errors do
    // not pile up over a long run. With 59 as the current number the next frame falls at 60/60,
    // one second.
    const double now = static_cast<double>(world.app.frameNumber() + 1) * kFrameSeconds;
    // The clock is set before the frame runs, so anything that reads it during the frame sees the
    // same time as the one passed to App::frame.
    world.clock.set(now);
    return world.app.frame(now);
}

json screenFields(const App& app) {
    json fields = json::object();
    JsonFieldSink sink(fields);
    if (app.screen()) app.screen()->dumpFields(sink);
    return fields;
}

json dumpState(HeadlessWorld& world) {
    App& app = world.app;
    json state;
    state["frame"] = app.frameNumber();
    // Rounded to the microsecond, so 1/60 s reads 0.016667 instead of a long binary fraction.
    state["time"] = std::round(app.time() * 1e6) / 1e6;
    state["screen"] = app.screenName();
    state["fields"] = screenFields(app);
    json objects = json::array();
    // Without a tree the list stays an empty array, so the dump still has its "objects" member.
    if (UiTree* tree = app.tree()) {
        tree->forEach([&](UiObject& o) {
            json entry;
            entry["name"] = o.name();
            // A parent that has no parent itself is the root, and is not named: its direct
            // children report null, and deeper objects report their parent's name.
            entry["parent"] = o.parent() && o.parent()->parent() ? json(o.parent()->name()) : json(nullptr);
            entry["active"] = o.active();
            entry["live"] = o.live();
            entry["text"] = o.text ? json(o.text->text) : json(nullptr);
            entry["sprite"] = o.image ? json(o.image->sprite) : json(nullptr);
            entry["role"] = std::string(roleName(o.role));
            entry["state"] =
                o.colourState ? json(std::string(colourStateName(*o.colourState))) : json(nullptr);
            if (o.hint) entry["hint"] = true;
            // Most objects say their stored accessible name. A tile that has a cell gets its name
            // built here from its position, letter and colour state, with White standing in for a
            // missing state. An empty result is dumped as null.
            std::string says = o.accessibleName;
            if (o.role == Role::Tile && o.cell)
                says = tileName(app.layout()->tileNames, *o.cell, o.text ? o.text->text : "",
                                o.colourState.value_or(ColourState::White),
                                o.hint ? TileColour::Hint : TileColour::Result);
            entry["accessible"] = says.empty() ? json(nullptr) : json(says);
            entry["position"] = vec(o.position);
            entry["scale"] = vec(o.scale);
            entry["bound"] =
                o.button && !o.button->operation.empty() ? json(o.button->operation) : json(nullptr);
            objects.push_back(std::move(entry));
        });
    }
    state["objects"] = objects;
    const UiTree* tree = app.tree();
    const UiObject* cursor = tree ? tree->typingCursor() : nullptr;
    // The focus as the scene view shows it: gone when a panel opened over it.
    SceneView view;
    const Scene* scene = app.layout() ? &view.read(*app.layout()) : nullptr;
    // A negative index means that nothing is focused. Otherwise the node's handle is resolved in
    // the tree, which gives the live object whose name is dumped.
    const int focusedNode = scene ? scene->focused() : -1;
    const UiObject* focused = focusedNode >= 0
                                  ? tree->resolve(scene->nodes[static_cast<std::size_t>(focusedNode)].handle)
                                  : nullptr;
    state["cursor"] = cursor ? json(cursor->name()) : json(nullptr);
    state["focused"] = focused ? json(focused->name()) : json(nullptr);
    state["clipboard"] = world.clipboard.get();
    state["urls"] = world.urls.opened;
    json shares = json::array();
    for (const ShareRequest& r : world.share.requests())
        shares.push_back({{"subject", r.subject}, {"text", r.text}, {"title", r.title}});
    state["shares"] = shares;
    const AdCounts& ads = world.ads.counts();
    state["ads"] = {{"requests", ads.requests}, {"loaded", world.ads.currentLoaded()}, {"shown", ads.shown}};
    state["log"] = world.log.drain();
    return state;
}

// Returning no value means that the script goes on; a value ends the run with that status. It is 2
// for a fault in the script, 1 when a frame fails, and whatever finish gives for quit. The line is
// taken by value because it is trimmed here.
std::optional<int> HeadlessScript::run(std::string line) {
    // Counted before blank lines and comments are skipped, so the number in a message is the
    // line's place in the script.
    ++number_;
    const int number = number_;
    HeadlessWorld& world = world_;
    std::ostream& out = out_;
    std::ostream& err = err_;
    auto fail = [&](const std::string& why) {
        err << "kestrum: script line " << number << ": " << why << "\n";
        return 2;
    };
    // Stops at the first frame that fails, prints its message and returns false, which the callers
    // turn into status 1. A count of zero steps nothing and succeeds.
    auto frames = [&](long count) -> bool {
        for (long i = 0; i < count; ++i) {
            if (Status s = stepFrame(world); !s) {
                err << "kestrum: " << s.message() << "\n";
                return false;
            }
        }
        return true;
    };
    // An object that is not live or has no operation earns a message but returns 0, so the script
    // carries on. An unknown name is a fault in the script and returns 2.
    auto press = [&](const std::string& name) -> int {
        switch (world.app.press(name)) {
            case App::Press::Pressed:
                return 0;
            case App::Press::NotLive:
                err << "kestrum: script line " << number << ": \"" << name << "\" is not live; not pressed\n";
                return 0;
            case App::Press::NoOperation:
                err << "kestrum: script line " << number << ": \"" << name
                    << "\" has no bound operation; not pressed\n";
                return 0;
            case App::Press::Unknown:
                return fail("no object is named \"" + name + "\"");
        }
        return 0;
    };

    // getline leaves the carriage return of a CRLF line in place; it would otherwise become part
    // of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return std::nullopt;
    std::istringstream words(line.substr(first));
    std::string command;
    words >> command;
    std::string rest;
    // The remainder is kept as one string with its inner spaces, so object names may contain them.
    // When the command stands alone the read fails and rest stays empty, which the commands below
    // test for.
    std::getline(words >> std::ws, rest);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();

    if (command == "press") {
        if (rest.empty()) return fail("press needs an object name");
        if (int rc = press(rest); rc != 0) return rc;
    } else if (command == "type") {
        if (rest.empty()) return fail("type needs letters");
        // A letter's key is looked up as the object named by that single character. "type AB C"
        // presses A, B and C and steps three frames; a key that is not live still takes its frame.
        for (char c : rest) {
            if (c == ' ') continue;
            if (int rc = press(std::string(1, c)); rc != 0) return rc;
            if (!frames(1)) return 1;
        }
    } else if (command == "frame") {
        long count = 1;
        if (!rest.empty()) {
            char* end = nullptr;
            count = std::strtol(rest.c_str(), &end, 10);
            // Trailing characters, as in "12x", a negative count or one above ten million are
            // refused before any frame is stepped.
            if (*end != '\0' || count < 0 || count > 10'000'000) return fail("frame takes a count of frames");
        }
        if (!frames(count)) return 1;
    } else if (command == "wait") {
        char* end = nullptr;
        double seconds = std::strtod(rest.c_str(), &end);
        // An empty argument needs its own test, since strtod then stops at the terminator as if
        // all had been read. Writing !(seconds >= 0) refuses NaN as well as negative values, and
        // the upper limit keeps the conversion to a frame count in range.
        if (rest.empty() || *end != '\0' || !(seconds >= 0) || seconds > 1e6)
            return fail("wait takes a number of seconds");
        // Rounds up to whole frames: 0.11 s is 6.6 frames and steps 7. The small subtraction keeps
        // a quotient that lands a hair above a whole number from costing one more frame, so 0.1 s
        // steps 6.
        if (!frames(static_cast<long>(std::ceil(seconds / kFrameSeconds - 1e-9)))) return 1;
    } else if (command == "date") {
        // An optional time of day after the date: "2026-12-24 18:48" leaves 5 h 12 of it.
        const std::size_t space = rest.find(' ');
        // Without a space, find returns npos and substr takes the whole argument as the date.
        const std::optional<LocalDate> date = parseIsoDate(rest.substr(0, space));
        int secondsIntoDay = 0;
        if (space != std::string::npos) {
            const std::string time = rest.substr(space + 1);
            int hours = -1, minutes = -1;
            char extra = 0;
            // The %c has to find nothing: a sixth character would make the count 3. The length
            // test refuses short forms such as "7:05". "18:48" gives 18 * 3600 + 48 * 60 = 67680
            // seconds into the day.
            if (std::sscanf(time.c_str(), "%2d:%2d%c", &hours, &minutes, &extra) != 2 || time.size() != 5 ||
                hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
                return fail("date takes a date YYYY-MM-DD and a time HH:MM");
            secondsIntoDay = hours * 3600 + minutes * 60;
        }
        if (!date) return fail("date takes a date YYYY-MM-DD and a time HH:MM");
        // This changes the clock alone and steps no frame, so the game can notice the new day when
        // a later command steps one.
        world.clock.setToday(*date, secondsIntoDay);
    } else if (command == "defi") {
        // As the link "#defi=CODE" would open it; the screen takes it on the next frame.
        if (rest.empty()) return fail("defi takes a challenge code");
        world.app.openLink("defi=" + rest);
        if (!frames(1)) return 1;
    } else if (command == "archive") {
        // « Jours passés », as its control opens it; the dumps list its days while it is open.
        if (!rest.empty()) return fail("archive takes no argument");
        world.app.openLink("archive");
        if (!frames(1)) return 1;
    } else if (command == "day") {
        // Past day N, as « Jours passés » opens it (a day not yet past is refused with a notice).
        if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string::npos)
            return fail("day takes a day number");
        // The argument is at most nine digits by now, so its value stays below 2^31. Whether that
        // day may be opened is left to the screen.
        world.app.openLink("day=" + rest);
        if (!frames(1)) return 1;
    } else if (command == "focus") {
        if (rest == "on") {
            world.app.focus(true);
        } else if (rest == "off") {
            world.app.focus(false);
        } else {
            return fail("focus takes on or off");
        }
    } else if (command == "tab" || command == "backtab") {
        if (!rest.empty()) return fail(command + " takes no argument");
        // Focus moves through the same commands as a real keyboard, and no frame is stepped.
        world.commands.apply(Command::key(command == "tab" ? Command::Kind::Tab : Command::Kind::BackTab));
    } else if (command == "activate") {
        if (!rest.empty()) return fail("activate takes no argument");
        // The focused control is pressed at once, as this command always did.
        if (world.commands.apply(Command::activate()) == Plan::Does::Nothing)
            err << "kestrum: script line " << number << ": nothing is focused; not pressed\n";
        world.app.deliverPress();
    } else if (command == "key") {
        const std::optional<Command::Kind> kind = keyNamed(rest);
        if (!kind) return fail("key takes Enter, Backspace, Escape, Left, Right, Tab, BackTab or Space");
        world.commands.apply(*kind == Command::Kind::Activate ? Command::activate() : Command::key(*kind));
    } else if (command == "keys") {
        if (rest.empty()) return fail("keys needs letters");
        // Letters are checked and applied one at a time, so those before a bad character have
        // already been applied when the line fails. No frame runs between them, unlike with type.
        for (char c : rest) {
            if (c == ' ') continue;
            if (c < 'A' || c > 'Z') return fail("keys takes the letters A to Z");
            world.commands.apply(Command::typed(c));
        }
    } else if (command == "pointer") {
        std::istringstream args(rest);
        std::string what;
        double x = 0, y = 0;
        const std::optional<Command::Kind> kind = (args >> what) ? pointerNamed(what) : std::nullopt;
        // Reading up to the end of the argument refuses a fourth word, so "pointer up 10 20 30" is
        // a fault and applies nothing.
        if (!kind || !(args >> x >> y) || !(args >> std::ws).eof() || !std::isfinite(x) || !std::isfinite(y))
            return fail("pointer takes down, move, up or cancel and a canvas position X Y");
        // The pointer's clock is the frames' (milliseconds).
        world.commands.apply(
            Command::pointer(*kind, static_cast<float>(x), static_cast<float>(y), world.app.time() * 1000.0));
    } else if (command == "scale" || command == "snap") {
        // Split at the last space, because the name may hold spaces too: "scale Big Panel 1.5"
        // sets the object "Big Panel" to 1.5.
        std::size_t space = rest.find_last_of(' ');
        if (space == std::string::npos) return fail(command + " takes a name and a number");
        std::string name = rest.substr(0, space);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        std::string number_text = rest.substr(space + 1);
        char* end = nullptr;
        double value = std::strtod(number_text.c_str(), &end);
        if (*end != '\0' || number_text.empty() || !std::isfinite(value))
            return fail(command + " takes a name and a number");
        UiTree* tree = world.app.tree();
        UiObject* object = tree ? tree->findAny(name) : nullptr;
        if (!object) return fail("no object is named \"" + name + "\"");
        if (command == "scale") {
            // The z scale is left as it was.
            object->scale.x = object->scale.y = static_cast<float>(value);
        } else {
            UiObject* view = scrollViewOf(*tree, name);
            if (!view) return fail("\"" + name + "\" is not the content of a scroll view");
            // Items count from 0, so with 5 items the indices 0 to 4 pass, while 5 and 2.5 are
            // refused. The range is tested on the double, before the cast to int could overflow.
            if (value < 0 || value != std::floor(value) || value >= scrollItemCount(*tree, *view))
                return fail("\"" + name + "\" has no item " + number_text);
            snapScrollView(*view, static_cast<int>(value));
        }
    } else if (command == "dump") {
        if (!rest.empty()) return fail("dump takes no argument");
        // An indent of -1 keeps the object on one line, and the replace handler substitutes
        // malformed UTF-8 where the default would throw. The flush that follows lets a program
        // reading through a pipe see the dump before the next command.
        out << dumpState(world).dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
        out.flush();
    } else if (command == "quit") {
        return finish(world);
    } else {
        return fail("unknown command \"" + command + "\"");
    }
    return std::nullopt;
}

int HeadlessScript::finish(HeadlessWorld& world) {
    // The flush comes first so that a failure of the last writes is counted in the status.
    world.app.flush();
    return world.app.storeFailing() ? 1 : 0;
}

int runHeadlessScript(HeadlessWorld& world, std::istream& in, std::ostream& out, std::ostream& err) {
    HeadlessScript script(world, out, err);
    std::string line;
    // A quit or a fault returns its status from inside the loop; input that simply ends goes
    // through finish below.
    while (std::getline(in, line))
        if (const std::optional<int> status = script.run(line)) return *status;
    return HeadlessScript::finish(world);
}

namespace {

// The headless front-end: its poll is one line of the script, which steps its own frames on a
// clock of its own.
class HeadlessFrontEnd final : public FrontEnd {
public:
    explicit HeadlessFrontEnd(const LaunchOptions& options)
        : clock_(options.startTick), scriptPath_(options.script) {
        if (options.date) clock_.setToday(*options.date);
    }

    HostServices services() override { return {clock_, clipboard_, urls_, kHeadlessFrontEnd}; }

    // Must run before poll, which uses the script and world built here. A script path of "-" means
    // standard input, so no file is opened. The order matters: the world refers to the commands,
    // and the script to the world. The world also refers to the session's App and services, so the
    // session has to outlive its use.
    Status open(Session& session) override {
        if (scriptPath_ != "-") {
            file_.open(scriptPath_);
            if (!file_) return Error{scriptPath_ + ": cannot be read"};
        }
        commands_ = std::make_unique<Commands>(session.app());
        world_ = std::make_unique<HeadlessWorld>(HeadlessWorld{session.app(), clock_, clipboard_, urls_,
                                                               session.share(), session.ads(), session.log(),
                                                               *commands_});
        script_ = std::make_unique<HeadlessScript>(*world_, std::cout, std::cerr);
        return {};
    }

    // The wait time is ignored, since reading a line blocks until one comes. A line that goes on
    // returns step = false, because the script's commands have already stepped the frames they
    // wanted. At the end of input the status comes from finish, as for quit.
    Polled poll(double) override {
        std::string line;
        if (!std::getline(scriptPath_ == "-" ? std::cin : file_, line))
            return {.quit = true, .status = HeadlessScript::finish(*world_)};
        if (const std::optional<int> status = script_->run(line)) return {.quit = true, .status = *status};
        return {.step = false};
    }

private:
    ManualClock clock_;
    MemoryClipboard clipboard_;
    RecordingUrlOpener urls_;
    std::string scriptPath_;
    std::ifstream file_;
    // Declared in the order of their dependence, so destruction runs backwards: the script goes
    // before the world it refers to, and the world before the commands.
    std::unique_ptr<Commands> commands_;
    std::unique_ptr<HeadlessWorld> world_;
    std::unique_ptr<HeadlessScript> script_;
};

}  // namespace

std::unique_ptr<FrontEnd> makeHeadlessFrontEnd(const LaunchOptions& options) {
    return std::make_unique<HeadlessFrontEnd>(options);
}

}  // namespace kestrum
