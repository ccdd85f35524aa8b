// The main screen's three modes: free play of a size, the day's grid, a friend's challenge.

#include <climits>

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/texts.h"
#include "screens/main/grid_mode.h"
#include "screens/main/statistics.h"

namespace kestrum {

namespace {

// The date in words (texts::kDate).
std::string frenchDate(CalendarDate date) {
    const long long days = daysSinceEpoch(date);
    // 1970-01-01 was a Thursday, index 3 from Monday.
    const auto weekday = static_cast<std::size_t>(((days % 7) + 7 + 3) % 7);
    return texts::fill(texts::kDate,
                       {{"weekday", texts::kWeekdays[weekday]},
                        {"day", date.day == 1 ? texts::kFirstOfMonth : std::to_string(date.day)},
                        {"month", texts::kMonths[static_cast<std::size_t>(date.month - 1)]},
                        {"year", std::to_string(date.year)}});
}

CalendarDate dateOfDay(std::int32_t number) {
    return dateFromDaysSinceEpoch(daysSinceEpoch(kFirstDailyDate) + number - 1);
}

std::string tries(std::int32_t rows) {
    return texts::fill(texts::kRowsTaken,
                       {{"rows", std::to_string(rows)}, {"tries", texts::plural(rows, texts::kTries)}});
}

// The result as the share texts write it: the row of a win, or the mark of a loss.
std::string sharedResult(const Board& board) {
    return board.outcome() == Outcome::Won ? std::to_string(board.row()) : texts::kLostMark;
}

// A day's grid, on its own date or played later: the same title and the same share text.
std::string dayTitle(const DailyWord& day) {
    return texts::fill(texts::kDailyTitle,
                       {{"number", std::to_string(day.number)}, {"date", frenchDate(dateOfDay(day.number))}});
}

std::string dayShareText(const DailyWord& day, const PlayedGrid& grid, const std::string& squares,
                         const std::string& shareLink) {
    std::string message = texts::fill(texts::kDailyShare, {{"number", std::to_string(day.number)},
                                                           {"result", sharedResult(grid.board)},
                                                           {"rows", std::to_string(names::kRows)},
                                                           {"hard", grid.hard ? texts::kHardModeMark : ""},
                                                           {"squares", squares}});
    if (!shareLink.empty()) message += "\n" + shareLink;
    return message;
}

}  // namespace

std::string dayDateInWords(std::int32_t number) {
    return frenchDate(dateOfDay(number));
}

void GridMode::dumpFields(FieldSink& out) const {
    out.field("dailyShown", nullptr);
    out.field("challengeShown", nullptr);
}

// ---------------------------------------------------------------------------------------------
// Free play

std::optional<keys::GridKeys> FreePlay::savedGrid(const SettingsStore& store) const {
    const keys::GridKeys gridKeys = keys::GridKeys::main(size_);
    if (store.getString(gridKeys.saved(), keys::kNoSave) == keys::kNoSave) return std::nullopt;
    return gridKeys;
}

std::string FreePlay::openingWord(const SettingsStore& store, Log& log, bool restored) const {
    if (!restored) return keys::kNoWord;
    const keys::GridKeys gridKeys = keys::GridKeys::main(size_);
    std::string word = store.getString(gridKeys.word(), keys::kNoWord);
    log.write("Loading : " + word);
    if (word != keys::kNoWord && !playableWord(word, size_)) {
        log.write("Saved grid: ignoring " + gridKeys.word() + " (not a word of " + gridKeys.suffix() +
                  " letters); drawing a new one");
        word = keys::kNoWord;
    }
    return word;
}

std::string GridMode::tagline() const {
    return texts::kTagline;
}

std::string FreePlay::tagline() const {
    return texts::fill(texts::kFreePlayTagline, {{"size", std::to_string(size_)}});
}

void FreePlay::recordResult(SettingsStore& store, const PlayedGrid& grid) const {
    recordFreePlayResult(store, size_, {grid.board.outcome() == Outcome::Won, grid.board.row(), grid.hard});
}

std::string FreePlay::shareText(const SettingsStore& store, const PlayedGrid& grid,
                                const std::string& squares, const std::string& shareLink) const {
    // The games over all sizes, this one with them: the record counted it when it ended.
    const Statistics all = readStatistics(store, 0);
    std::string message =
        texts::fill(texts::kShare, {{"games", std::to_string(all.played)},
                                    {"size", std::to_string(size_)},
                                    {"result", sharedResult(grid.board)},
                                    {"rows", std::to_string(names::kRows)},
                                    {"hard", grid.hard ? std::string(" ") + texts::kHardModeMark : ""},
                                    {"squares", squares},
                                    {"wins", std::to_string(all.won)},
                                    {"losses", std::to_string(all.lost)}});
    // Without a share link (the default: the game has no web page of its own) the text ends here.
    if (!shareLink.empty()) message += "\n" + shareLink;
    return message;
}

std::string FreePlay::comparison(const SettingsStore& store, const PlayedGrid&, std::int32_t) const {
    return texts::fill(texts::kSizeRecordLine, {{"size", std::to_string(size_)},
                                                {"record", recordLine(readStatistics(store, size_))}});
}

// ---------------------------------------------------------------------------------------------
// The day's grid

std::optional<keys::GridKeys> savedDayGrid(const SettingsStore& store, const DailyWord& day) {
    // A grid is restored only under the word of this very day.
    auto holds = [&](const keys::GridKeys& gridKeys) {
        return store.getString(gridKeys.saved(), keys::kNoSave) != keys::kNoSave &&
               store.getString(gridKeys.word(), keys::kNoWord) == day.word;
    };
    // A day played while a later one held the "daily" keys, or played after its date, has keys of
    // its own; it never comes back to the "daily" keys, which only move on to later days.
    if (const keys::GridKeys own = keys::GridKeys::day(day.number); holds(own)) return own;
    if (store.getInt(keys::kDailyDay, 0) == day.number && holds(keys::GridKeys::daily()))
        return keys::GridKeys::daily();
    return std::nullopt;
}

std::optional<keys::GridKeys> DayGrid::savedGrid(const SettingsStore& store) const {
    return savedDayGrid(store, day_);
}

keys::GridKeys DayGrid::gridKeys(const SettingsStore& store) const {
    // A day that has keys of its own keeps them (it was played after its date, or out of order).
    const keys::GridKeys own = keys::GridKeys::day(day_.number);
    if (const auto saved = savedDayGrid(store, day_); saved && saved->saved() == own.saved()) return own;
    if (day_.number < store.getInt(keys::kDailyDay, 0)) return own;
    return keys::GridKeys::daily();
}

void DayGrid::markSavedGrid(SettingsStore& store) const {
    // The day's number beside the "daily" keys when they hold its grid: no other day's is restored
    // from them.
    if (day_.number >= store.getInt(keys::kDailyDay, 0)) store.setInt(keys::kDailyDay, day_.number);
}

std::string DayGrid::openingWord(const SettingsStore&, Log& log, bool restored) const {
    log.write("Mot du jour n° " + std::to_string(day_.number) +
              (restored ? " : grille reprise" : " : nouvelle grille"));
    return day_.word;
}

std::string DayGrid::title() const {
    return dayTitle(day_);
}

ControlLeadsTo DayGrid::controlLeadsTo(const std::optional<DailyWord>& today) const {
    return today && today->number == day_.number ? ControlLeadsTo::FreePlay : ControlLeadsTo::TheDay;
}

void DayGrid::recordResult(SettingsStore& store, const PlayedGrid& grid) const {
    recordDailyResult(store, day_.number,
                      {grid.board.outcome() == Outcome::Won, grid.board.row(), grid.hard});
}

std::string DayGrid::shareText(const SettingsStore&, const PlayedGrid& grid, const std::string& squares,
                               const std::string& shareLink) const {
    return dayShareText(day_, grid, squares, shareLink);
}

std::string DayGrid::comparison(const SettingsStore& store, const PlayedGrid&, std::int32_t today) const {
    return texts::fill(texts::kDailyRecordLine, {{"record", recordLine(readDailyStatistics(store, today))}});
}

void DayGrid::dumpFields(FieldSink& out) const {
    out.object("dailyShown", [&](FieldSink& day) {
        day.field("number", day_.number);
        day.field("word", day_.word);
    });
    out.field("challengeShown", nullptr);
}

// ---------------------------------------------------------------------------------------------
// A past day

std::string PastDay::openingWord(const SettingsStore&, Log& log, bool restored) const {
    log.write("Jour passé n° " + std::to_string(day_.number) +
              (restored ? " : grille reprise" : " : nouvelle grille"));
    return day_.word;
}

std::string PastDay::title() const {
    return dayTitle(day_);
}

void PastDay::recordResult(SettingsStore& store, const PlayedGrid& grid) const {
    recordPastDayResult(store, grid.board.outcome() == Outcome::Won);
}

std::string PastDay::shareText(const SettingsStore&, const PlayedGrid& grid, const std::string& squares,
                               const std::string& shareLink) const {
    return dayShareText(day_, grid, squares, shareLink);
}

std::string PastDay::comparison(const SettingsStore& store, const PlayedGrid&, std::int32_t) const {
    return pastDaysLine(readPastDays(store));
}

void PastDay::dumpFields(FieldSink& out) const {
    out.object("dailyShown", [&](FieldSink& day) {
        day.field("number", day_.number);
        day.field("word", day_.word);
        day.field("past", true);
    });
    out.field("challengeShown", nullptr);
}

// ---------------------------------------------------------------------------------------------
// A friend's challenge

std::optional<keys::GridKeys> FriendChallenge::savedGrid(const SettingsStore& store) const {
    // A challenge played to its end comes back finished: one result per challenge.
    const keys::GridKeys finished = keys::GridKeys::finishedChallenge(code_);
    if (store.getString(finished.saved(), keys::kNoSave) != keys::kNoSave &&
        store.getString(finished.word(), keys::kNoWord) == challenge_.word)
        return finished;
    // The grid of this very code is restored; the keys of another challenge are left unread.
    const keys::GridKeys gridKeys = keys::GridKeys::challenge();
    if (store.getString(keys::kChallengeCode, "") == code_ &&
        store.getString(gridKeys.saved(), keys::kNoSave) != keys::kNoSave &&
        store.getString(gridKeys.word(), keys::kNoWord) == challenge_.word)
        return gridKeys;
    return std::nullopt;
}

std::string FriendChallenge::openingWord(const SettingsStore&, Log& log, bool restored) const {
    log.write(std::string("Défi ") + code_ + (restored ? " : grille reprise" : " : nouvelle grille"));
    return challenge_.word;
}

void FriendChallenge::markSavedGrid(SettingsStore& store) const {
    // The code beside its grid: another challenge's grid is never restored.
    store.setString(keys::kChallengeCode, code_);
}

std::string FriendChallenge::title() const {
    return texts::fill(texts::kChallengeTitle, {{"size", std::to_string(size())}});
}

std::string FriendChallenge::shareText(const SettingsStore&, const PlayedGrid& grid,
                                       const std::string& squares, const std::string&) const {
    return texts::fill(texts::kChallengeShare, {{"result", sharedResult(grid.board)},
                                                {"rows", std::to_string(names::kRows)},
                                                {"hard", grid.hard ? texts::kHardModeMark : ""},
                                                {"squares", squares},
                                                {"comparison", compared(grid, Voice::Sharer)}});
}

std::string FriendChallenge::comparison(const SettingsStore&, const PlayedGrid& grid, std::int32_t) const {
    return compared(grid, Voice::Player);
}

std::string FriendChallenge::compared(const PlayedGrid& grid, Voice voice) const {
    const bool player = voice == Voice::Player;
    std::string friendPart;
    if (challenge_.result == ChallengerResult::Won) {
        friendPart =
            texts::fill(player ? texts::kYourFriend : texts::kMyFriend, {{"result", tries(challenge_.rows)}});
    } else if (challenge_.result == ChallengerResult::Lost) {
        friendPart =
            texts::fill(player ? texts::kYourFriend : texts::kMyFriend, {{"result", texts::kNotFound}});
    }
    const bool won = grid.board.outcome() == Outcome::Won;
    const std::string mine = won ? tries(grid.board.row()) : std::string(texts::kNotFound);
    std::string line = friendPart + texts::fill(player ? texts::kYou : texts::kMe, {{"result", mine}});
    // The verdict, on the player's own screen; a word of the friend's own has no result to beat.
    if (!player || challenge_.result == ChallengerResult::None) return line;
    // Rows to a win, a loss counting as a seventh row.
    const std::int32_t friendRows =
        challenge_.result == ChallengerResult::Won ? challenge_.rows : names::kRows + 1;
    const std::int32_t myRows = won ? grid.board.row() : names::kRows + 1;
    const char* verdict = myRows < friendRows    ? texts::kYouWin
                          : myRows == friendRows ? texts::kDraw
                                                 : texts::kFriendWins;
    return line + " " + verdict;
}

void FriendChallenge::dumpFields(FieldSink& out) const {
    out.field("dailyShown", nullptr);
    out.object("challengeShown", [&](FieldSink& challenge) {
        challenge.field("word", challenge_.word);
        challenge.field("code", code_);
        challenge.field("friendRows", challenge_.rows);
        challenge.field("friendLost", challenge_.result == ChallengerResult::Lost);
    });
}

}  // namespace kestrum
