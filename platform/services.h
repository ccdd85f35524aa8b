#pragma once
// What the platform offers a screen besides its UI tree: time, the clipboard, the URL opener, the
// share facility, the log, text resources and whether the game runs inside the editor. Front-ends
// provide the clipboard and the URL opener; the rest is shared.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrum {

struct LocalDate {
    int day = 1, month = 1, year = 2000;
    // "dd-MM-yyyy", as the saved grids store it.
    std::string format() const;
};

// The date `days` days after `date` (before it, for a negative count).
LocalDate addDays(LocalDate date, int days);

// "YYYY-MM-DD" as a date of the calendar (leap years counted); none for anything else.
std::optional<LocalDate> parseIsoDate(std::string_view text);

// Time as a front-end samples it once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;               // seconds since the game started
    virtual std::uint32_t tickCount() const = 0;  // milliseconds, for seeding the draw
    virtual LocalDate today() const = 0;
    // Seconds since local midnight, 0 to 86 399.
    virtual int secondsIntoDay() const = 0;
    // Seconds until the local date changes, as the time zone counts them: a day with a clock
    // change is shorter or longer than 86 400 s. At least 1.
    virtual int secondsToMidnight() const = 0;
};

// The seconds from `now` until the local date changes, in the process's time zone (TZ).
int secondsToLocalMidnight(std::time_t now);
// The local date and time of day at `now`, in the process's time zone.
LocalDate localDateAt(std::time_t now);
int localSecondsIntoDayAt(std::time_t now);

// A clock moved by hand: the headless front-end and the tests step it frame by frame.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::uint32_t startTick = 0) : startTick_(startTick) {}
    double now() const override { return now_; }
    std::uint32_t tickCount() const override {
        return startTick_ + static_cast<std::uint32_t>(now_ * 1000.0 + 0.5);
    }
    LocalDate today() const override;
    // Once a date is set, the time of day is the one set with it, running on with the clock and
    // passing midnight into the next date, in days of 86 400 s.
    int secondsIntoDay() const override;
    // A day set by date lasts 86 400 s; an instant follows the time zone.
    int secondsToMidnight() const override;
    void set(double now) { now_ = now; }
    void setToday(LocalDate date, int secondsIntoDay = 0) {
        date_ = date;
        fixedDate_ = true;
        dayStart_ = secondsIntoDay;
        dateSetAt_ = now_;
        instant_.reset();
    }
    // The wall clock at `epochSeconds` from now on, running on with the clock: the date, the time of
    // day and the countdown read in the time zone, as the system clock reads them.
    void setInstant(std::time_t epochSeconds) {
        instant_ = epochSeconds;
        fixedDate_ = false;
        dateSetAt_ = now_;
    }

private:
    std::uint32_t startTick_;
    double now_ = 0;
    LocalDate date_;
    bool fixedDate_ = false;
    int dayStart_ = 0;
    double dateSetAt_ = 0;
    std::optional<std::time_t> instant_;
    std::time_t instantNow() const { return *instant_ + static_cast<std::time_t>(now_ - dateSetAt_); }
    std::int64_t secondsSinceDateStart() const;
};

// Wall-clock time for the window and the terminal.
class SystemClock final : public Clock {
public:
    SystemClock();
    double now() const override;
    std::uint32_t tickCount() const override;
    LocalDate today() const override;
    int secondsIntoDay() const override;
    int secondsToMidnight() const override;

private:
    std::int64_t startNs_;
};

LocalDate localToday();
int localSecondsIntoDay();

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void set(const std::string& text) = 0;
    virtual std::string get() const = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands the address to the system without any shell; false when nothing could open it.
    virtual bool open(const std::string& url) = 0;
};

// Keeps what it was given: the headless front-end, and a fallback where no system clipboard is.
class MemoryClipboard final : public Clipboard {
public:
    void set(const std::string& text) override { text_ = text; }
    std::string get() const override { return text_; }

private:
    std::string text_;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// What a file that is not a regular one is, for the messages that refuse it: "a FIFO", "a
// directory", ...
std::string fileKind(std::filesystem::file_type type);

// The log: a file in the data directory, standard error on request, and the lines since the last
// `drain` for the headless front-end's dumps.
class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Appends to the file at `path`. A file past `maxBytes` (at opening, or as lines are written)
    // becomes `path`.1, replacing the copy before it, and the log starts again empty: the log
    // never holds more than twice the cap. Anything but a regular file or a character device (a
    // FIFO would block the opening until some program reads it) is refused.
    static constexpr long kMaxBytes = 1 << 20;
    Status openFile(const std::string& path, long maxBytes = kMaxBytes);
    void toStderr(bool on) { stderr_ = on; }
    void keepLines(bool on) { keep_ = on; }

    void write(std::string_view line);
    // The same; a line made for the call is kept as it is, not copied.
    void write(std::string&& line);
    void write(const char* line) { write(std::string_view(line)); }
    std::vector<std::string> drain();

private:
    // The line to the file and to stderr, where it goes there.
    void emit(std::string_view line);
    // Moves the full file to its one old copy and opens a new one.
    void rotate();

    std::FILE* file_ = nullptr;
    std::string path_;
    long maxBytes_ = kMaxBytes;
    long bytes_ = 0;
    bool stderr_ = false;
    bool keep_ = false;
    std::vector<std::string> lines_;
};

// Text resources by name ("dicoDeviner", "dicoProposer"), read from the resource directory.
class TextResources {
public:
    explicit TextResources(std::string directory) : directory_(std::move(directory)) {}
    const std::string& directory() const { return directory_; }
    std::string pathOf(std::string_view name) const { return directory_ + "/" + std::string(name); }
    Result<std::string> read(std::string_view name) const;

private:
    std::string directory_;
};

Result<std::string> readWholeFile(const std::string& path);
// The file's bytes handed to `piece` a block at a time, none of them kept: for a file that is only
// to be known (its digest), not held. The messages are readWholeFile's.
Status readInPieces(const std::string& path, const std::function<void(std::string_view)>& piece);

}  // namespace kestrum
