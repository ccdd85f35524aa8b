/*
 * Reads the settings JSON into a GameSettings and checks it, so that a caller gets either a
 * complete set of values or an Error. loadGameSettings takes the file's text, picks out the fields
 * and tests them as it goes, and the first failure ends the load. The local helpers judge an
 * address by its form alone; nothing is opened or looked up.
 */
#include "platform/settings_file.h"

#include <algorithm>

#include "platform/json_reader.h"
#include "platform/services.h"

namespace kestrum {

namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of a long
    // address is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// A software-centre page, "appstream://" and a component identifier such as org.kestrum.game:
// the one address besides the web that the store link may open.
bool isAppStreamPage(const std::string& url) {
    const std::string scheme = "appstream://";
    if (!startsWith(url, scheme) || url.size() == scheme.size()) return false;
    return std::all_of(url.begin() + static_cast<std::ptrdiff_t>(scheme.size()), url.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

}  // namespace

Result<GameSettings> loadGameSettings(const std::string& path) {
    auto text = readWholeFile(path);
    if (!text) return Error{text.message()};
    try {
        const JsonReader json(text.value());
        const JsonValue j = json.root();
        GameSettings s;
        const JsonValue ads = j.at("advertisements");
        s.mainInterstitialUnit = ads.at("main_interstitial_unit").string();
        s.practiceInterstitialUnit = ads.at("practice_interstitial_unit").string();
        s.adLoadSeconds = ads.at("load_seconds").number();
        // Written as a negation so that a NaN, which is not >= 0 either, is refused along with the
        // negative numbers.
        if (!(s.adLoadSeconds >= 0)) return Error{path + ": advertisements.load_seconds must be 0 or more"};
        s.houseAdProvider = ads.valueOr("house_provider", "");
        if (s.houseAdProvider.find('/') != std::string::npos)
            return Error{path + ": advertisements.house_provider \"" + s.houseAdProvider + "\" holds a /"};
        s.storePageUrl = j.at("store_page_url").string();
        s.shareLink = j.at("share_link").string();
        if (!startsWith(s.storePageUrl, "https://") && !isAppStreamPage(s.storePageUrl))
            return Error{path + ": store_page_url \"" + s.storePageUrl +
                         "\" is neither an https:// address nor an appstream:// page"};
        // An empty share link leaves the link out of the share text.
        if (!s.shareLink.empty() && !startsWith(s.shareLink, "https://"))
            return Error{path + ": share_link \"" + s.shareLink + "\" is not an https:// address"};
        return s;
    } catch (const JsonError& e) {
        return Error{path + ": malformed settings file: " + e.message};
    }
}

}  // namespace kestrum
