// The main screen's advertisements and store link.

#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

void MainScreen::requestAdvertisement() {
    advertisement_ = platform.ads.create(platform.settings.mainInterstitialUnit);
    advertisement_->load();
}

void MainScreen::openStorePage() {
    platform.urls.open(platform.settings.storePageUrl);
}

}  // namespace kestrum
