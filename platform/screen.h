#pragma once
// Screens and their controllers. The host calls a controller at three kinds of moment, all on one
// thread: once when its screen starts, once per frame, and when a control bound to one of its
// operations is pressed. A bound operation learns which control was pressed from the name of the
// object the UI has selected.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/ads.h"
#include "platform/field_sink.h"
#include "platform/kept_objects.h"
#include "platform/layout.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/settings_file.h"
#include "platform/share.h"
#include "platform/store.h"

namespace kestrum {

// Everything a screen may use beyond its own tree. Owned by the front-end's set-up.
struct Platform {
    Clock& clock;
    SettingsStore& store;
    TextResources& resources;
    // What the run keeps across screens and starts (the game's word lists, each loaded once).
    KeptObjects& kept;
    Log& log;
    Clipboard& clipboard;
    UrlOpener& urls;
    ShareFacility& share;
    AdService& ads;
    const GameSettings& settings;
    bool editor = false;  // running inside the editor: sharing only copies
    // The system asks for light colours; false where the front-end cannot tell.
    bool systemLight = false;
    // The link the game was opened with, after its "#" (a page address's fragment, or the command
    // line's); "" once a screen has taken it, or for none.
    std::string openedLink = {};
    // What opens the lines the platform writes to stderr ("name: message"), the program's name as
    // the game's start-up gives it; none when "".
    std::string programName = {};
};

// What a controller may ask of the host that runs it.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // Takes effect after the current call and frame; the screen left is ended and freed then (only
    // the current screen is ever loaded).
    virtual void switchScreen(const std::string& name) = 0;
    // Draws this screen and the later ones in the palette `name` of the palettes file beside the
    // layouts; fails, changing nothing, when there is no such palette.
    virtual Status usePaletteNamed(const std::string& name) = 0;
};

class Screen {
public:
    struct Context {
        UiTree& ui;
        const Layout& layout;
        Platform& platform;
        ScreenHost& host;
        Routines& routines;
        const std::string& layoutPath;  // the layout file, as messages name it
    };

    explicit Screen(const Context& context)
        : ui(context.ui),
          layout(context.layout),
          platform(context.platform),
          host(context.host),
          routines(context.routines),
          layoutPath(context.layoutPath) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Start-up; an error ends the game's start-up with its message.
    virtual Status start() = 0;
    // The per-frame step.
    virtual void update() = 0;
    virtual void onFocus(bool /*hasFocus*/) {}
    // The object that the next typed letter fills, or null; the host asks after every call.
    virtual UiObject* typingCursor() const { return nullptr; }
    // Whether the row being typed holds letters the player typed (the arrows then leave the
    // grid's size alone, so a row is never thrown away by a stray arrow); the host asks after
    // every call.
    virtual bool rowUnderWay() const { return false; }
    // How long the screen may sleep before something it shows changes by itself (a date, a
    // countdown), in seconds; none when nothing does. A front-end at rest wakes for it.
    virtual std::optional<double> secondsToNextChange() const { return std::nullopt; }
    // The controller's fields under their own names, for the headless front-end's dumps.
    virtual void dumpFields(FieldSink& out) const = 0;

    bool hasOperation(std::string_view name) const { return operations_.find(name) != operations_.end(); }
    void invoke(std::string_view name);

protected:
    void bindOperation(std::string name, std::function<void()> operation) {
        operations_.insert_or_assign(std::move(name), std::move(operation));
    }
    // The name of the object the UI has selected: the control just pressed.
    std::string selectedName() const { return ui.selected() ? ui.selected()->name() : std::string(); }
    void log(std::string_view line) { platform.log.write(line); }
    void log(std::string&& line) { platform.log.write(std::move(line)); }
    void log(const char* line) { platform.log.write(line); }

    UiTree& ui;
    const Layout& layout;
    Platform& platform;
    ScreenHost& host;
    Routines& routines;
    const std::string layoutPath;

private:
    std::map<std::string, std::function<void()>, std::less<>> operations_;
};

// The words of the house advertisement, which the game gives: the platform lays the panel out
// and colours it from the palette, but says nothing of its own.
struct HouseAdvertisement {
    std::string title;       // large, at the top: the game's name
    std::string text;        // below the title
    std::string closeLabel;  // the close button's text and accessible name
};

// Screens by name: the layout file each loads, and how to make its controller; and the house
// advertisement's words.
class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<Screen>(const Screen::Context&)>;
    struct Entry {
        std::string layoutFile;  // relative to the resource directory
        Factory make;
    };
    void add(std::string name, Entry entry) { entries_.insert_or_assign(std::move(name), std::move(entry)); }
    const Entry* find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // The screen a launch opens when it names none.
    void setDefaultScreen(std::string name) { defaultScreen_ = std::move(name); }
    const std::string& defaultScreen() const { return defaultScreen_; }
    void setAdvertisement(HouseAdvertisement advertisement) { advertisement_ = std::move(advertisement); }
    const HouseAdvertisement& advertisement() const { return advertisement_; }

private:
    std::map<std::string, Entry, std::less<>> entries_;
    std::string defaultScreen_;
    HouseAdvertisement advertisement_;
};

}  // namespace kestrum
