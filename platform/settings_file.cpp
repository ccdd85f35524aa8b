#include "platform/settings_file.h"

#include <nlohmann/json.hpp>

#include "platform/services.h"

namespace kestrum {

Result<GameSettings> loadGameSettings(const std::string& path) {
    auto text = readWholeFile(path);
    if (!text) return Error{text.message()};
    try {
        auto j = nlohmann::json::parse(text.value());
        GameSettings s;
        const auto& ads = j.at("advertisements");
        s.mainInterstitialUnit = ads.at("main_interstitial_unit").get<std::string>();
        s.practiceInterstitialUnit = ads.at("practice_interstitial_unit").get<std::string>();
        s.adLoadSeconds = ads.at("load_seconds").get<double>();
        if (!(s.adLoadSeconds >= 0)) return Error{path + ": advertisements.load_seconds must be 0 or more"};
        s.storePageUrl = j.at("store_page_url").get<std::string>();
        s.shareLink = j.at("share_link").get<std::string>();
        for (const std::string* url : {&s.storePageUrl, &s.shareLink})
            if (url->rfind("https://", 0) != 0)
                return Error{path + ": \"" + *url + "\" is not an https:// address"};
        return s;
    } catch (const nlohmann::json::exception& e) {
        return Error{path + ": malformed settings file: " + e.what()};
    }
}

}  // namespace kestrum
