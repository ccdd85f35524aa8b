// The shared front-end loop at rest: it sleeps on input, but no longer than the game's next
// change by itself (here the header's day number at midnight).

#include "frontends/common/loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "harness.h"
#include "platform/store.h"
#include "screens/common/store_keys.h"

namespace kestrum {
namespace {

// A front-end that draws nothing and whose waits are the clock moving on: each wait it is asked
// for passes at once (no input comes), then it quits after a few.
class RestingFrontEnd final : public FrontEnd {
public:
    HostServices services() override {
        HostServices host{clock, clipboard, urls, kHeadlessFrontEnd};
        host.openStore = [](const std::string&) -> Result<std::unique_ptr<SettingsStore>> {
            auto store = std::make_unique<MemoryStore>();
            store->setInt(keys::kFirstOpen, 1);
            return std::unique_ptr<SettingsStore>(std::move(store));
        };
        return host;
    }
    Polled poll(double seconds) override {
        waits.push_back(seconds);
        if (waits.size() >= 4) return {.quit = true};
        clock.set(clock.now() + (seconds < 0 ? 1e6 : seconds));
        return {};
    }

    ManualClock clock;
    MemoryClipboard clipboard;
    RecordingUrlOpener urls;
    std::vector<double> waits;
};

TEST(FrontEndLoop, AtRestItSleepsUntilTheGamesNextChangeByItselfNotForEver) {
    RestingFrontEnd frontEnd;
    frontEnd.clock.setToday({23, 12, 2026}, 20 * 3600);
    LaunchOptions options;
    options.frontend = "headless";
    options.resources = testing::sourceData();
    options.dataDir = ::testing::TempDir();
    options.logFile = "-";
    ASSERT_EQ(runLoop(frontEnd, options), 0);
    ASSERT_GE(frontEnd.waits.size(), 2u);
    // The first wait follows the first frame; every later one is at rest.
    for (std::size_t i = 1; i < frontEnd.waits.size(); ++i)
        EXPECT_GE(frontEnd.waits[i], 0) << "wait " << i << " would sleep past midnight";
    EXPECT_NEAR(frontEnd.waits[1], 4 * 3600, 1) << "20:00: the header turns in four hours";
    EXPECT_NEAR(frontEnd.waits[2], 24 * 3600, 1) << "then at the next midnight";
}

}  // namespace
}  // namespace kestrum
