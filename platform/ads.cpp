/*
 * Paces interstitials against the service's frame time: create counts a request, load stamps the
 * start, isLoaded compares the time elapsed with the delay, and show either lets a chance pass or
 * presents.
 */
#include "platform/ads.h"

namespace kestrum {

bool AdService::namesProvider(std::string_view unit) const {
    const std::size_t slash = unit.find('/');
    return !houseProvider_.empty() && slash != std::string_view::npos && slash + 1 < unit.size() &&
           unit.substr(0, slash) == houseProvider_;
}

std::shared_ptr<Interstitial> AdService::create(const std::string& unit) {
    if (namesProvider(unit)) ++counts_.requests;
    auto ad = std::make_shared<Interstitial>(*this, unit);
    current_ = ad;
    return ad;
}

void Interstitial::load() {
    if (!service_->namesProvider(unit_)) return;
    if (loadStartedAt_ < 0) loadStartedAt_ = service_->now_;
}

bool Interstitial::isLoaded() const {
    return loadStartedAt_ >= 0 && service_->now_ - loadStartedAt_ >= service_->loadSeconds_;
}

void Interstitial::show() {
    if (!isLoaded() || shown_) return;
    // With kGamesPerShow at 3, a shown advertisement resets the count to 0; the next two calls
    // raise it to 1 and 2, and the third shows, as 2 + 1 is not below 3.
    if (service_->chancesSinceShown_ + 1 < AdService::kGamesPerShow) {
        ++service_->chancesSinceShown_;
        return;
    }
    service_->chancesSinceShown_ = 0;
    shown_ = true;
    ++service_->counts_.shown;
    if (service_->present_) service_->present_(unit_);
}

}  // namespace kestrum
