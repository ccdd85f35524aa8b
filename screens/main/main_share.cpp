// The main screen's statistics, result sharing, advertisements and store link.

#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/statistics.h"

namespace kestrum {

void MainScreen::recordResult(std::int32_t result) {
    // The word of the day keeps a record of its own, by day; the free-play counters stay as they are.
    if (shownDay_) {
        recordDayResult(result);
        return;
    }
    // A friend's challenge is compared on its end panel, and counted in no record.
    if (shownChallenge_) return;
    SettingsStore& store = platform.store;
    // A count read from the store may already be at the top of its range: it stays there.
    auto bump = [&](const std::string& key) {
        const std::int32_t count = store.getInt(key, 0);
        store.setInt(key, count < INT32_MAX ? count + 1 : count);
    };
    if (result == 1) {
        bump(keys::statsWin(gridSize_));
        bump(keys::kStatsTotalWins);
        if (hardGrid) {
            bump(keys::statsHardWin(gridSize_));
            bump(keys::kStatsTotalHardWins);
        }
    } else if (result == 0) {
        bump(keys::statsLoose(gridSize_));
        bump(keys::kStatsTotalLoose);
    }
    bump(keys::kStatsTotalGames);
    // The streaks and the winning row go beside the counters, in the same frame.
    if (result == 1 || result == 0) recordStreaksAndRow(store, gridSize_, result == 1, board().row());
}

void MainScreen::shareResult() {
    if (sharing_) return;
    routines.start(copyAndShareResult(false));
}

Routine MainScreen::copyAndShareResult(bool copyOnly) {
    const std::string squares = squaresText(board(), palette());
    SettingsStore& store = platform.store;
    const std::int32_t games = store.getInt(keys::kStatsTotalGames, 0);
    const std::int32_t wins = store.getInt(keys::kStatsTotalWins, 0);
    const std::int32_t losses = store.getInt(keys::kStatsTotalLoose, 0);
    std::string message =
        texts::fill(texts::kShare, {{"games", std::to_string(games)},
                                    {"hard", hardGrid ? std::string(" ") + texts::kHardModeMark : ""},
                                    {"squares", squares},
                                    {"wins", std::to_string(wins)},
                                    {"losses", std::to_string(losses)}});
    // Without a share link (the default: the game has no web page of its own) the text ends here.
    if (!platform.settings.shareLink.empty()) message += "\n" + platform.settings.shareLink;
    if (shownDay_) message = dailyShareMessage(squares);
    if (shownChallenge_) message = challengeShareMessage(squares);
    const std::string challenge =
        texts::fill(texts::kShareQuestion, {{"rows", std::to_string(board().row())}});
    copyToClipboard(message);
    showNotice(texts::kResultCopied);
    sharing_ = true;
    if (!copyOnly && !platform.editor) platform.share.share({texts::kShareTitle, message, challenge});
    co_await waitUntil([this] { return hasFocus_; });
    sharing_ = false;
}

void MainScreen::copyToClipboard(const std::string& message) {
    platform.clipboard.set(message);
}

void MainScreen::requestAdvertisement() {
    advertisement_ = platform.ads.create(platform.settings.mainInterstitialUnit);
    advertisement_->load();
}

void MainScreen::openStorePage() {
    platform.urls.open(platform.settings.storePageUrl);
}

}  // namespace kestrum
