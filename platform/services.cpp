/*
 * Answers what the local date and time of day are, keeps the log, and reads files whole or in
 * blocks. The local-time functions ending in `At` take an instant, so the machine's clock and a
 * manual one share the same arithmetic. A manual clock looks first for a set instant, then for a
 * fixed date, and otherwise follows the machine. Log lines go through `emit`, which writes to a
 * file only once `openFile` has succeeded and starts a new file when the limit is passed. File
 * failures come back as an `Error` that begins with the path.
 */
#include "platform/services.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace kestrum {

std::string LocalDate::format() const {
    char buffer[16];
    // The remainders bound each field: even with three minus signs the text is 13 characters,
    // which fits the buffer with its terminator.
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", day % 100, month % 100, year % 10000);
    return buffer;
}

std::optional<LocalDate> parseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Gives -1 at the first character that is not a digit, which the range checks below then
    // refuse.
    auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gets its 29th day only in a leap year: 2024-02-29 passes, 1900-02-29 does not.
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    return LocalDate{day, month, year};
}

namespace {
// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, so that a leap day falls at the end of its year and shifts no
    // later month.
    year -= month <= 2;
    // Subtracting 399 first makes the division round down for negative years too, so `yearOfEra`
    // stays within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = static_cast<int>(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and `dayOfEra` 135080:
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}
LocalDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    // The corrections take out the leap days, so that the last day of a cycle stays in its year:
    // day 146096 gives 145999 / 365 = 399, where a plain division would give 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March, 0 to 11; 10 and 11 are January and February, which belong to the next
    // calendar year, hence the one added below.
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {day, month, static_cast<int>(yearOfEra + era * 400 + (month <= 2))};
}
}  // namespace

LocalDate addDays(LocalDate date, int days) {
    return civilFromDays(daysFromCivil(date.year, date.month, date.day) + days);
}

LocalDate localDateAt(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

int localSecondsIntoDayAt(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second, 23:59:60, would give 86400; it is held at the last second of the day.
    return std::clamp(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 0, 86399);
}

int secondsToLocalMidnight(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // Tomorrow at 00:00 as the time zone has it then. Where the clocks skip midnight itself, the
    // C library takes the hour that does not exist as the instant the clocks jump, which is when
    // the date changes.
    std::tm midnight{};
    midnight.tm_year = local.tm_year;
    midnight.tm_mon = local.tm_mon;
    // May be one past the month's end: `mktime` carries 32 January over to 1 February.
    midnight.tm_mday = local.tm_mday + 1;
    // Has `mktime` work out whether summer time applies on that day, which may differ from today.
    midnight.tm_isdst = -1;
    const std::time_t next = std::mktime(&midnight);
    // With no usable answer, the day is taken to be 24 hours long.
    if (next == static_cast<std::time_t>(-1) || next <= now)
        return std::max(1, 86400 - localSecondsIntoDayAt(now));
    // A day on which the clocks change by an hour gives up to 82800 or 90000 seconds; the cap
    // keeps the result within an `int`.
    return static_cast<int>(std::min<std::time_t>(next - now, 2 * 86400));
}

LocalDate localToday() {
    return localDateAt(std::time(nullptr));
}

int localSecondsIntoDay() {
    return localSecondsIntoDayAt(std::time(nullptr));
}

std::int64_t ManualClock::secondsSinceDateStart() const {
    // Whole seconds run since the date was set, on top of the start within that day. With a start
    // of 86390, 15 seconds later this is 86405: `today` moves on one day and `secondsIntoDay`
    // gives 5.
    return std::max<std::int64_t>(0, dayStart_ + static_cast<std::int64_t>(std::floor(now_ - dateSetAt_)));
}

LocalDate ManualClock::today() const {
    if (instant_) return localDateAt(instantNow());
    if (!fixedDate_) return localToday();
    return addDays(date_, static_cast<int>(secondsSinceDateStart() / 86400));
}

int ManualClock::secondsIntoDay() const {
    if (instant_) return localSecondsIntoDayAt(instantNow());
    if (!fixedDate_) return localSecondsIntoDay();
    return static_cast<int>(secondsSinceDateStart() % 86400);
}

int ManualClock::secondsToMidnight() const {
    if (instant_) return secondsToLocalMidnight(instantNow());
    if (!fixedDate_) return secondsToLocalMidnight(std::time(nullptr));
    // A fixed date knows no clock changes, so the result lies between 1 and 86400.
    return 86400 - secondsIntoDay();
}

namespace {
std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SystemClock::SystemClock() : startNs_(steadyNs()) {}
double SystemClock::now() const {
    return static_cast<double>(steadyNs() - startNs_) * 1e-9;
}
std::uint32_t SystemClock::tickCount() const {
    // Milliseconds of the steady clock itself, not since construction as in `now`; the count wraps
    // to 0 after about 49.7 days.
    return static_cast<std::uint32_t>(steadyNs() / 1000000);
}
LocalDate SystemClock::today() const {
    return localToday();
}
int SystemClock::secondsIntoDay() const {
    return localSecondsIntoDay();
}
int SystemClock::secondsToMidnight() const {
    return secondsToLocalMidnight(std::time(nullptr));
}

Log::~Log() {
    if (file_) std::fclose(file_);
}

Status Log::openFile(const std::string& path, long maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    // Checked before opening, since opening a FIFO for writing can block until something reads it.
    // A missing file is accepted because append mode creates it.
    if (!ec && type != fs::file_type::regular && type != fs::file_type::character &&
        type != fs::file_type::not_found)
        return Error{path + ": is not a regular file (" + fileKind(type) + "), so it cannot be the log"};
    path_ = path;
    maxBytes_ = maxBytes;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) return Error{path + ": cannot open the log file: " + std::strerror(errno)};
    // Text already in the file counts towards the limit, so a log left too long is rotated at
    // once. A device has no length and starts at 0.
    bytes_ = type == fs::file_type::character ? 0 : std::ftell(file_);
    if (bytes_ < 0) bytes_ = 0;
    if (bytes_ > maxBytes_) rotate();
    return {};
}

void Log::rotate() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Reset before the early return, so that a device past the limit does not come back here on
    // every line.
    bytes_ = 0;
    // A character device (/dev/null, a terminal) is never moved.
    if (fs::status(path_, ec).type() != fs::file_type::regular) return;
    std::fclose(file_);
    // Replaces an earlier ".1", so one old log is kept. If the move fails, the reopened file goes
    // on growing from where it was.
    fs::rename(path_, path_ + ".1", ec);
    file_ = std::fopen(path_.c_str(), "a");
}

std::string fileKind(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
        case file_type::fifo:
            return "a FIFO";
        case file_type::directory:
            return "a directory";
        case file_type::socket:
            return "a socket";
        case file_type::block:
            return "a block device";
        case file_type::character:
            return "a character device";
        default:
            return "not a regular file";
    }
}

void Log::write(std::string_view line) {
    emit(line);
    if (keep_) lines_.emplace_back(line);
}

void Log::write(std::string&& line) {
    // Must come before the move below, which empties `line`.
    emit(line);
    if (keep_) lines_.push_back(std::move(line));
}

void Log::emit(std::string_view line) {
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushed line by line, so that what was logged before a crash is in the file.
        std::fflush(file_);
        bytes_ += static_cast<long>(line.size()) + 1;
        // Tested after the line is written, so a line is never split between two files, and the
        // last one may run past the limit.
        if (bytes_ > maxBytes_) rotate();
    }
    if (stderr_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

std::vector<std::string> Log::drain() {
    // Leaves the list empty: each kept line is handed out once.
    return std::exchange(lines_, {});
}

Result<std::string> readWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Error{path + ": cannot be read (missing?)"};
    // A file whose size can be told is read straight into a string of that size: one copy, no
    // regrowth, and no stream buffer between (which costs more than the read itself in the
    // browser's file system; unbuffered, the stream does not even make one, a 4 KB allocation at
    // the first seek). Anything else (a pipe), or a file that grew since, is read to its end.
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::string text;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) text.resize(static_cast<std::size_t>(size));
        std::rewind(file);
    }
    std::size_t done = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), file);
    // Cuts the string to what arrived, in case the file shrank after it was measured.
    text.resize(done);
    char more[16384];
    for (std::size_t n; (n = std::fread(more, 1, sizeof more, file)) != 0;) text.append(more, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return Error{path + ": read error"};
    return text;
}

// Memory stays at one block whatever the file's size. A piece ends at any byte, perhaps inside a
// line, and its view holds only during the call, as the block is reused: 150000 bytes arrive as
// 65536, 65536 and 18928. On a read error, the pieces before it have already been handed over.
Status readInPieces(const std::string& path, const std::function<void(std::string_view)>& piece) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Error{path + ": cannot be read (missing?)"};
    std::vector<char> block(64 * 1024);
    for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), file)) != 0;)
        piece(std::string_view(block.data(), n));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return Error{path + ": read error"};
    return {};
}

Result<std::string> TextResources::read(std::string_view name) const {
    return readWholeFile(pathOf(name));
}

}  // namespace kestrum
