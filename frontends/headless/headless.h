#pragma once
// The headless front-end: no drawing; one command a line from a script or standard input, a
// virtual clock of exactly 1/60 s per frame, and one JSON object on standard output per `dump`.
//
//   press NAME        select the live object NAME and call its bound operation
//   type LETTERS      for each letter: press its key, then step one frame
//   frame [N]         step N frames (default 1)
//   wait SECONDS      step frames until SECONDS have passed
//   focus on|off      report a focus change
//   date YYYY-MM-DD [HH:MM]   set the local date of the clock (midnight passing while the game is
//                     open), and its time of day (00:00 unless given), which runs on with the frames
//   defi CODE         open a friend's challenge, as a link "#defi=CODE" would, then one frame
//   archive           open « Jours passés », then one frame: the dumps' "pastDays" lists the days
//                     before today, newest first (number, date, state), while it is open
//   day N             open past day N as its own grid, then one frame; today or a later day is
//                     refused with a notice
//   tab, backtab      move the keyboard focus to the next or previous control (Tab, Shift+Tab)
//   activate          press the focused control (Enter or Space), at once
//   key NAME          one key as a player's keyboard sends it: Enter, Backspace, Escape, Left,
//                     Right, Up, Down, Tab, BackTab or Space (platform/commands.h decides what it does;
//                     a press it makes reaches the game at the next frame)
//   keys LETTERS      the letters typed within one frame, in order (the press queue places them
//                     one a frame)
//   pointer KIND X Y  a pointer down, move, up or cancel at canvas position X Y
//   scale NAME X      set the x and y local scale of NAME
//   snap NAME INDEX   swipe the scroll view whose items are the children of NAME to item INDEX
//   dump              print the state as one JSON line ("cursor": the tile the next letter
//                     fills; "focused": the control the keyboard focus is on)
//   quit              stop (also at the end of input)
//
// Blank lines and lines starting with # are skipped. An unknown or malformed command, or a name
// that no object has, stops the run with exit status 2. A run whose last writes could not reach
// the store (read-only, disk full) ends with status 1; the message came when the writes failed.

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/app.h"
#include "platform/commands.h"

namespace kestrum {

struct HeadlessWorld {
    App& app;
    ManualClock& clock;
    Clipboard& clipboard;
    RecordingUrlOpener& urls;
    ShareFacility& share;
    AdService& ads;
    Log& log;
    Commands& commands;
};

// Runs the script one line at a time.
class HeadlessScript {
public:
    HeadlessScript(HeadlessWorld& world, std::ostream& out, std::ostream& err)
        : world_(world), out_(out), err_(err) {}
    // Runs one line; the exit status once the script ends there (`quit`, a fault in it).
    std::optional<int> run(std::string line);
    // The status at the end of the script: its last writes reach the store, or 1.
    static int finish(HeadlessWorld& world);

private:
    HeadlessWorld& world_;
    std::ostream& out_;
    std::ostream& err_;
    int number_ = 0;
};

// Runs commands until the end of input or `quit`; returns the exit status.
int runHeadlessScript(HeadlessWorld& world, std::istream& in, std::ostream& out, std::ostream& err);

// The current screen's fields as a JSON object (empty without a screen).
nlohmann::json screenFields(const App& app);

// The state of the world as the `dump` command prints it.
nlohmann::json dumpState(HeadlessWorld& world);

// Steps one frame of exactly 1/60 s.
Status stepFrame(HeadlessWorld& world);

}  // namespace kestrum
