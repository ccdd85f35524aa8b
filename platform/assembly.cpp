/*
 * Builds the platform of one run by taking over the log, store and settings and wiring the
 * services to them.
 */
#include "platform/assembly.h"

namespace kestrum {

// Members initialise in their declared order: settings_ must precede ads_, which reads it because
// the parameter is already moved from, and platform_ comes last, as it is built from the others.
PlatformAssembly::PlatformAssembly(FrontEndServices frontEnd, std::unique_ptr<Log> log,
                                   const std::string& resourceDir, GameSettings settings,
                                   std::unique_ptr<SettingsStore> store, bool editor,
                                   std::shared_ptr<KeptObjects> kept)
    : log_(std::move(log)),
      store_(std::move(store)),
      resources_(resourceDir),
      kept_(kept ? std::move(kept) : std::make_shared<KeptObjects>()),
      settings_(std::move(settings)),
      share_(frontEnd.urls, frontEnd.share),
      ads_(settings_.adLoadSeconds, settings_.houseAdProvider),
      platform_{frontEnd.clock, *store_, resources_, *kept_,    *log_, frontEnd.clipboard,
                frontEnd.urls,  share_,  ads_,       settings_, editor} {}

}  // namespace kestrum
