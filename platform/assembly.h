#pragma once
// The platform of one run (`Platform`, platform/screen.h), assembled in one place: the executable,
// the tests, the benchmarks and the fuzz targets all build it here, so that a new service is one
// edit. The front-end lends its clock, clipboard and URL opener; the set-up chooses the log, the
// resource directory, the settings and the store, and this object owns them and the rest (what the run
// keeps too, unless the front-end lends its own).

#include <memory>
#include <string>

#include "platform/screen.h"

namespace kestrum {

// What a front-end provides and keeps.
struct FrontEndServices {
    Clock& clock;
    Clipboard& clipboard;
    UrlOpener& urls;
    ShareMode share = ShareMode::Mail;  // a terminal only copies
};

class PlatformAssembly {
public:
    PlatformAssembly(FrontEndServices frontEnd, std::unique_ptr<Log> log, const std::string& resourceDir,
                     GameSettings settings, std::unique_ptr<SettingsStore> store, bool editor = false,
                     std::shared_ptr<KeptObjects> kept = nullptr);
    PlatformAssembly(const PlatformAssembly&) = delete;
    PlatformAssembly& operator=(const PlatformAssembly&) = delete;

    Platform& platform() { return platform_; }
    Log& log() { return *log_; }
    SettingsStore& store() { return *store_; }
    const TextResources& resources() const { return resources_; }
    KeptObjects& kept() { return *kept_; }
    // The settings as read; a test may change them before its first screen starts.
    GameSettings& settings() { return settings_; }
    ShareFacility& share() { return share_; }
    AdService& ads() { return ads_; }

private:
    std::unique_ptr<Log> log_;
    std::unique_ptr<SettingsStore> store_;
    TextResources resources_;
    // Lent by the front-end when they outlive one session (the browser's page), else our own.
    std::shared_ptr<KeptObjects> kept_;
    GameSettings settings_;
    ShareFacility share_;
    AdService ads_;
    Platform platform_;
};

}  // namespace kestrum
