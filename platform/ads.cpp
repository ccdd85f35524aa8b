#include "platform/ads.h"

namespace kestrum {

std::shared_ptr<Interstitial> AdService::create(const std::string& unit) {
    ++counts_.requests;
    auto ad = std::make_shared<Interstitial>(*this, unit);
    current_ = ad;
    return ad;
}

void Interstitial::load() {
    if (loadStartedAt_ < 0) loadStartedAt_ = service_->now_;
}

bool Interstitial::isLoaded() const {
    return loadStartedAt_ >= 0 && service_->now_ - loadStartedAt_ >= service_->loadSeconds_;
}

void Interstitial::show() {
    if (!isLoaded() || shown_) return;
    shown_ = true;
    ++service_->counts_.shown;
    if (service_->present_) service_->present_(unit_);
}

}  // namespace kestrum
