#pragma once
// The game's own settings file (data/settings.json): advertisement unit identifiers and delay, the
// store page address and the share link.

#include <string>

#include "base/result.h"

namespace kestrum {

struct GameSettings {
    std::string mainInterstitialUnit;
    std::string practiceInterstitialUnit;
    double adLoadSeconds = 5;     // how long a house advertisement takes to load
    std::string houseAdProvider;  // the provider of the units we serve ourselves; "" for none
    std::string storePageUrl;     // https://, or the software-centre page appstream://<component id>
    std::string shareLink;        // https://, or empty: the share text then ends with the game's name
};

Result<GameSettings> loadGameSettings(const std::string& path);

}  // namespace kestrum
