#pragma once
// What kind of grid the main screen plays: free play of a size, the day's grid, a friend's
// challenge. The screen holds one mode and never asks which one it is; everything a mode decides
// (where its grid is saved, what the header says, whether the selector shows, how a result is
// recorded, its share text and its end panel's comparison) is asked of it.
//
// A new mode is a new type here (with its texts and its keys) and the call that opens it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/board.h"
#include "core/challenge.h"
#include "core/daily.h"
#include "platform/field_sink.h"
#include "platform/services.h"
#include "platform/store.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"

namespace kestrum {

// The grid a mode answers about: its board and the mode it is played in.
struct PlayedGrid {
    const Board& board;
    bool hard = false;
};

// Where the header's mode control leads from a mode.
enum class ControlLeadsTo { TheDay, FreePlay };

class GridMode {
public:
    virtual ~GridMode() = default;

    // The word size of its grids.
    virtual std::int32_t size() const = 0;

    // The keys its grid is saved under, as the store stands before the save.
    virtual keys::GridKeys gridKeys(const SettingsStore& store) const = 0;
    // The keys of this mode's own saved grid, to be restored when it opens; none for no saved grid.
    virtual std::optional<keys::GridKeys> savedGrid(const SettingsStore& store) const = 0;
    // The word its grid opens on, kNoWord for one drawn by the screen; it logs how it opens.
    virtual std::string openingWord(const SettingsStore& store, Log& log, bool restored) const = 0;
    // Where a finished grid is kept besides gridKeys(), so that it opens finished again after
    // another grid took those keys; none when gridKeys() are its own.
    virtual std::optional<keys::GridKeys> finishedGridKeys() const { return std::nullopt; }
    // What is written beside a saved grid after it, so that no other mode's grid is ever restored.
    virtual void markSavedGrid(SettingsStore& /*store*/) const {}

    // The line above the board, "" for none.
    virtual std::string title() const { return {}; }
    // The line under a grid under way (a finished one says how it ended).
    virtual std::string tagline() const;
    // Where the header's control leads, `today` the word of the local day (none outside the schedule).
    virtual ControlLeadsTo controlLeadsTo(const std::optional<DailyWord>& today) const = 0;
    // Whether the control first closes an entry typed in the grid's place rather than leading away.
    virtual bool controlClosesEntryFirst() const { return true; }
    // Whether the grid-size selector shows (the size is then the player's choice).
    virtual bool showsSelector() const { return false; }
    // Whether the end panels offer « Défier un ami » on its finished grid.
    virtual bool offersChallenge() const { return false; }
    // Whether they offer « Défier en retour » instead: a word of the player's own, sent back.
    virtual bool offersChallengeBack() const { return false; }
    // Whether the end panels' « Nouvelle grille » starts another grid of this mode in place; when
    // not, it leads back to free play, and says so.
    virtual bool newGridInPlace() const { return false; }
    // The record's chart where the row of a game just won stands out: the one that counted it,
    // none for a grid counted in no record.
    virtual std::optional<names::RecordChart> chartOfWin() const { return std::nullopt; }

    // Records the end of its grid (won or lost).
    virtual void recordResult(SettingsStore& store, const PlayedGrid& grid) const = 0;
    // The text « Partager » copies and sends: `squares` the coloured rows, `shareLink` the page.
    virtual std::string shareText(const SettingsStore& store, const PlayedGrid& grid,
                                  const std::string& squares, const std::string& shareLink) const = 0;
    // The line the end panels show under the result, `today` the schedule's number of the local day.
    virtual std::string comparison(const SettingsStore& store, const PlayedGrid& grid,
                                   std::int32_t today) const = 0;
    // The day whose countdown to the next word a finished grid shows, none for no countdown.
    virtual std::optional<std::int32_t> countdownDay() const { return std::nullopt; }

    // The dump's fields for the mode: "dailyShown" and "challengeShown", each once.
    virtual void dumpFields(FieldSink& out) const;
};

// Free play of one size: a grid saved per size, drawn anew at each « Nouvelle grille », counted
// in the record of its size and of all sizes.
class FreePlay final : public GridMode {
public:
    explicit FreePlay(std::int32_t size) : size_(size) {}
    std::int32_t size() const override { return size_; }
    // « Partie libre · 6 lettres »: free play has no title of its own above the board.
    std::string tagline() const override;
    keys::GridKeys gridKeys(const SettingsStore&) const override { return keys::GridKeys::main(size_); }
    std::optional<keys::GridKeys> savedGrid(const SettingsStore& store) const override;
    std::string openingWord(const SettingsStore& store, Log& log, bool restored) const override;
    ControlLeadsTo controlLeadsTo(const std::optional<DailyWord>&) const override {
        return ControlLeadsTo::TheDay;
    }
    bool showsSelector() const override { return true; }
    bool offersChallenge() const override { return true; }
    bool newGridInPlace() const override { return true; }
    std::optional<names::RecordChart> chartOfWin() const override { return names::RecordChart::Size; }
    void recordResult(SettingsStore& store, const PlayedGrid& grid) const override;
    std::string shareText(const SettingsStore& store, const PlayedGrid& grid, const std::string& squares,
                          const std::string& shareLink) const override;
    std::string comparison(const SettingsStore& store, const PlayedGrid& grid,
                           std::int32_t today) const override;

private:
    std::int32_t size_;
};

// The grid of one day of the schedule, a record of its own counted once a day. The latest day
// played keeps its grid under the "daily" keys beside its number (kDailyDay), as stores always
// have; an earlier day (a clock or a time zone moved back) keeps its own under keys of its own, so
// that it never replaces a later day's grid, finished or not. The store grows only by the days
// played out of order.
class DayGrid final : public GridMode {
public:
    explicit DayGrid(DailyWord day) : day_(std::move(day)) {}
    const DailyWord& day() const { return day_; }
    std::int32_t size() const override { return static_cast<std::int32_t>(day_.word.size()); }
    keys::GridKeys gridKeys(const SettingsStore& store) const override;
    std::optional<keys::GridKeys> savedGrid(const SettingsStore& store) const override;
    std::string openingWord(const SettingsStore& store, Log& log, bool restored) const override;
    void markSavedGrid(SettingsStore& store) const override;
    std::string title() const override;
    ControlLeadsTo controlLeadsTo(const std::optional<DailyWord>& today) const override;
    std::optional<names::RecordChart> chartOfWin() const override { return names::RecordChart::Day; }
    void recordResult(SettingsStore& store, const PlayedGrid& grid) const override;
    std::string shareText(const SettingsStore& store, const PlayedGrid& grid, const std::string& squares,
                          const std::string& shareLink) const override;
    std::string comparison(const SettingsStore& store, const PlayedGrid& grid,
                           std::int32_t today) const override;
    std::optional<std::int32_t> countdownDay() const override { return day_.number; }
    void dumpFields(FieldSink& out) const override;

private:
    DailyWord day_;
};

// The date of day `number` of the schedule in words, « samedi 12 décembre 2026 ».
std::string dayDateInWords(std::int32_t number);

// The grid a day of the schedule left saved, under its own keys or under the "daily" keys while
// they hold it; none when the day was never played.
std::optional<keys::GridKeys> savedDayGrid(const SettingsStore& store, const DailyWord& day);

// A day before today opened from « Jours passés »: the day's word and board, kept under that day's
// own keys (GridKeys::day) in the day grid's format, so that any number of past days are in
// progress at once and a finished one reopens finished. It counts in the record's « Jours passés »
// line, never in the day's record nor its streak, and never moves the "daily" keys on.
class PastDay final : public GridMode {
public:
    explicit PastDay(DailyWord day) : day_(std::move(day)) {}
    const DailyWord& day() const { return day_; }
    std::int32_t size() const override { return static_cast<std::int32_t>(day_.word.size()); }
    keys::GridKeys gridKeys(const SettingsStore&) const override { return keys::GridKeys::day(day_.number); }
    std::optional<keys::GridKeys> savedGrid(const SettingsStore& store) const override {
        return savedDayGrid(store, day_);
    }
    std::string openingWord(const SettingsStore& store, Log& log, bool restored) const override;
    std::string title() const override;
    ControlLeadsTo controlLeadsTo(const std::optional<DailyWord>&) const override {
        return ControlLeadsTo::TheDay;
    }
    void recordResult(SettingsStore& store, const PlayedGrid& grid) const override;
    std::string shareText(const SettingsStore& store, const PlayedGrid& grid, const std::string& squares,
                          const std::string& shareLink) const override;
    std::string comparison(const SettingsStore& store, const PlayedGrid& grid,
                           std::int32_t today) const override;
    void dumpFields(FieldSink& out) const override;

private:
    DailyWord day_;
};

// What opens a challenge's link after its "#", its code following: "#defi=CODE" (the page, the
// command line and the headless front-end's `defi` read the same).
inline constexpr const char* kChallengeLinkPrefix = "defi=";

// A friend's challenge: the word of a code, under keys of its own, compared with the friend's
// result and counted in no record.
class FriendChallenge final : public GridMode {
public:
    // `code` as typed, without spaces and in capitals.
    FriendChallenge(Challenge challenge, std::string code)
        : challenge_(std::move(challenge)), code_(std::move(code)) {}
    const Challenge& challenge() const { return challenge_; }
    const std::string& code() const { return code_; }
    std::int32_t size() const override { return static_cast<std::int32_t>(challenge_.word.size()); }
    keys::GridKeys gridKeys(const SettingsStore&) const override { return keys::GridKeys::challenge(); }
    std::optional<keys::GridKeys> savedGrid(const SettingsStore& store) const override;
    std::string openingWord(const SettingsStore& store, Log& log, bool restored) const override;
    void markSavedGrid(SettingsStore& store) const override;
    std::optional<keys::GridKeys> finishedGridKeys() const override {
        return keys::GridKeys::finishedChallenge(code_);
    }
    std::string title() const override;
    ControlLeadsTo controlLeadsTo(const std::optional<DailyWord>&) const override {
        return ControlLeadsTo::FreePlay;
    }
    bool controlClosesEntryFirst() const override { return false; }
    bool offersChallengeBack() const override { return true; }
    void recordResult(SettingsStore&, const PlayedGrid&) const override {}
    std::string shareText(const SettingsStore& store, const PlayedGrid& grid, const std::string& squares,
                          const std::string& shareLink) const override;
    std::string comparison(const SettingsStore& store, const PlayedGrid& grid,
                           std::int32_t today) const override;
    void dumpFields(FieldSink& out) const override;

private:
    // The friend's result beside the player's, said to the player on the end panel (with who
    // won), or by the player to the friend in the share text.
    enum class Voice { Player, Sharer };
    std::string compared(const PlayedGrid& grid, Voice voice) const;

    Challenge challenge_;
    std::string code_;
};

}  // namespace kestrum
