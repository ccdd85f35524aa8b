#pragma once
// Interstitial advertisements. Our own layer serves house advertisements: an interstitial is
// created for a unit identifier, loads after the delay set in the settings file, reports whether it
// has loaded, and showing it puts a full-screen panel over the screen that the player closes.

#include <functional>
#include <memory>
#include <string>

namespace kestrum {

class AdService;

class Interstitial {
public:
    Interstitial(AdService& service, std::string unit) : service_(&service), unit_(std::move(unit)) {}
    const std::string& unit() const { return unit_; }
    void load();  // with a default request: no keywords, no extras
    bool isLoaded() const;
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
    explicit AdService(double loadSeconds) : loadSeconds_(loadSeconds) {}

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
    std::function<void(const std::string&)> present_;
    AdCounts counts_;
    std::weak_ptr<Interstitial> current_;
};

}  // namespace kestrum
