#pragma once
// The game's own settings file (data/settings.json): advertisement unit identifiers and delay, the
// store page address and the share link.

#include <string>

#include "core/result.h"

namespace kestrum {

struct GameSettings {
    std::string mainInterstitialUnit;
    std::string practiceInterstitialUnit;
    double adLoadSeconds = 5;    // how long a house advertisement takes to load
    std::string storePageUrl;
    std::string shareLink;
};

Result<GameSettings> loadGameSettings(const std::string& path);

}  // namespace kestrum
