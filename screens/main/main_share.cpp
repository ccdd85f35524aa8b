// The main screen's statistics, result sharing, advertisements and store link.

#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

void MainScreen::shareResult() {
    if (sharing_) return;
    routines.start(copyAndShareResult(false));
}

Routine MainScreen::copyAndShareResult(bool copyOnly) {
    const std::string squares = squaresText(turn().board(), turn().palette());
    const std::string message =
        mode_->shareText(platform.store, playedGrid(), squares, platform.settings.shareLink);
    const std::string challenge =
        texts::fill(texts::kShareQuestion, {{"rows", std::to_string(turn().board().row())}});
    copyToClipboard(message);
    turn().showNotice(texts::kResultCopied);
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
