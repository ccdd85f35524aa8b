#pragma once
// The main game screen ("SampleScene"): the turn and the mode of the grid on screen (grid_mode.h),
// the start-up, each new grid and the end of a game, the links the game was opened with, the
// advertisements and the store link. It orchestrates parts that each own their objects and
// operations: the day header, the size selector, the panels (settings, record, ↻'s question, end
// panel, challenge entry, analysis, « Jours passés »), the sharing, the hard mode's rule, and the
// keeping of grids in the store.

#include <functional>
#include <memory>
#include <optional>

#include "core/analysis.h"
#include "core/challenge.h"
#include "core/daily.h"
#include "screens/common/spellings.h"
#include "screens/common/store_keys.h"
#include "screens/common/turn.h"
#include "screens/main/analysis_panel.h"
#include "screens/main/challenge_entry.h"
#include "screens/main/challenge_opener.h"
#include "screens/main/day_header.h"
#include "screens/main/end_panel.h"
#include "screens/main/grid_keeper.h"
#include "screens/main/grid_mode.h"
#include "screens/main/hard_mode_rule.h"
#include "screens/main/opened_link.h"
#include "screens/main/past_days_panel.h"
#include "screens/main/record_panel.h"
#include "screens/main/reset_question.h"
#include "screens/main/rules_panel.h"
#include "screens/main/settings_panel.h"
#include "screens/main/share_actions.h"
#include "screens/main/size_selector.h"

namespace kestrum {

// What the analysis panel writes for a row: its mark, its line of counts, its judgement (one or
// two lines).
struct AnalysisRowTexts {
    std::string mark, count, judgement;
    bool operator==(const AnalysisRowTexts&) const = default;
};
AnalysisRowTexts analysisRowTexts(const RowLesson& lesson,
                                  const std::function<std::string(const std::string&)>& spelling);

class MainScreen final : public GameScreen, private TurnRules {
public:
    explicit MainScreen(const Context& context);

    // The turn played on the grid on screen.
    const Turn& turn() const override { return turn_; }
    Status start() override;

    // The word of the day's schedule.
    DailySchedule schedule;
    // How French writes the words: where the player reads one at the end of a game.
    Spellings spellings;
    // What kind of grid is on screen: free play of a size, the day's grid, a friend's challenge.
    const GridMode& mode() const { return *mode_; }

    void update() override;
    void onFocus(bool focused) override { share_.focusChanged(focused); }
    void dumpFields(FieldSink& out) const override;

    void startGrid(const std::string& hiddenWord);
    void endGame();

    // Builds the grid of the mode on screen: its saved grid when it holds one, else a new one.
    void openModeGrid();

    void clearGrid();

    // « Jours passés »: the list of the days before today (past_days.h), and one of them opened as a
    // mode of its own; a day that is not past (today, a later day, outside the schedule) says so
    // and changes nothing.
    void openPastDays();
    bool openPastDay(std::int32_t number);
    bool pastDaysOpen() const { return pastDaysPanel_.isOpen(); }

    bool gridUnderWay() const { return turn_.board().row() > 0 && !turn_.board().over(); }

private:
    // The tests' one way to the turn itself (tests/main_screen_access.h); everything else reads it
    // through turn() and plays it through the screen's controls.
    friend struct MainScreenTestAccess;

    Turn turn_;
    HardModeRule hardMode_;
    GridKeeper keeper_;
    ChallengeOpener challenges_;
    // The advertisement asked for at each new grid (none when the settings name no unit).
    std::shared_ptr<Interstitial> advertisement_;
    SizeSelector selector_;
    // The mode of the grid on screen; free play of the first size until another opens.
    std::unique_ptr<GridMode> mode_;
    // Puts the grid of `mode` on screen in place of the one there: its saved grid, else a new one.
    void openMode(std::unique_ptr<GridMode> mode);
    PlayedGrid playedGrid() const { return {turn_.board(), hardMode_.playedHard()}; }
    SettingsPanel settings_;
    // The screen's way of binding an operation, lent to its panels.
    BindOperation binder() {
        return [this](std::string operation, std::function<void()> call) {
            bindOperation(std::move(operation), std::move(call));
        };
    }
    RecordPanel record_;
    ResetQuestion resetQuestion_;
    EndPanel endPanel_;
    ChallengeEntry entry_;
    AnalysisPanel analysis_;
    ShareActions share_;
    DayHeader header_;
    PastDaysPanel pastDaysPanel_;
    RulesPanel rules_;
    OpenedLink link_;
    // The discarding of the grid that ↻ and « Nouvelle grille » share.
    void resetGrid();

    UiObject* typingCursor() const override;
    bool rowUnderWay() const override { return turn_.rowUnderWay(); }
    // The header turns at local midnight; a countdown on screen, at each of its minutes.
    std::optional<double> secondsToNextChange() const override;
    static constexpr double kPastTheChange = 0.05;

    Status bindScreen();
    bool rowAccepted(const std::string& row) const override { return hardMode_.accepts(row); }
    std::string refusalNotice(RowRefusal why, const std::string& row) const override {
        return hardMode_.refusalNotice(why, row);
    }
    void beforeRowScored() override { hardMode_.beforeRowScored(); }
    Status openGame();
    // The grid the reveal leads to and its result in the record, as the row is accepted.
    void keepAcceptedRow(const Board& settled) override { keeper_.keepAcceptedRow(settled); }
    void rowRevealed(std::int32_t /*letters*/) override {
        endGame();
        keeper_.save();
    }
    void onRevealOpened() override;
    void onRevealClosed() override;
};

}  // namespace kestrum
