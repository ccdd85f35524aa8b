#pragma once
// Interstitial advertisements. An interstitial is created for a unit identifier, loads, reports
// whether it has loaded, and showing it puts a full-screen panel over the screen that the player
// closes. A unit identifier names its provider before its first slash; our own layer serves one
// provider, the house advertisements, named in the settings file ("house_provider"), which load
// after the delay set there. A unit that names no provider (the empty identifier of the shipped settings)
// makes no request: it never loads, so nothing shows.
//
// Whatever the provider, the service shows at most one advertisement every `kGamesPerShow` games:
// every call of `show` on a loaded interstitial is a game's chance, and the chances after a shown
// advertisement are let pass until that many have gone by.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kestrum {

class AdService;

class Interstitial {
public:
    Interstitial(AdService& service, std::string unit) : service_(&service), unit_(std::move(unit)) {}
    const std::string& unit() const { return unit_; }
    void load();  // with a default request: no keywords, no extras
    bool isLoaded() const;
    // Shows the advertisement when it has loaded and the service's frequency allows it.
    void show();

private:
    AdService* service_;
    std::string unit_;
    double loadStartedAt_ = -1;
    bool shown_ = false;
};

struct AdCounts {
    int requests = 0;
    int loaded = 0;
    int shown = 0;
};

class AdService {
public:
    static constexpr int kGamesPerShow = 3;

    AdService(double loadSeconds, std::string houseProvider)
        : loadSeconds_(loadSeconds), houseProvider_(std::move(houseProvider)) {}

    // Whether `unit` names a provider that this service serves.
    bool namesProvider(std::string_view unit) const;

    // Loading is measured in frame time, which the screen host sets at every frame and press.
    void setFrameTime(double now) { now_ = now; }
    std::shared_ptr<Interstitial> create(const std::string& unit);
    // `present` puts the advertisement panel on screen.
    void setPresenter(std::function<void(const std::string& unit)> present) { present_ = std::move(present); }

    const AdCounts& counts() const { return counts_; }
    // Whether the most recently created interstitial has loaded.
    bool currentLoaded() const {
        auto current = current_.lock();
        return current && current->isLoaded();
    }

private:
    friend class Interstitial;
    double now_ = 0;
    double loadSeconds_;
    std::string houseProvider_;  // "" for none: no unit loads
    std::function<void(const std::string&)> present_;
    AdCounts counts_;
    std::weak_ptr<Interstitial> current_;
    // Chances let pass since the last advertisement shown; the first chance of a session shows.
    int chancesSinceShown_ = kGamesPerShow;
};

}  // namespace kestrum
