/*
 * Lists the game's screens and names the words whose grids a start-up opens first. One function
 * pairs each screen name with a layout path and a factory, and returns the registry by value. The
 * other works from its arguments alone and needs no screen object, so it can run ahead of the
 * start-up.
 */
#include "screens/registry.h"

#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/opening_words.h"
#include "screens/tutorial/guided_tutorial.h"
#include "screens/tutorial/practice_tutorial.h"

namespace kestrum {

ScreenRegistry gameScreens() {
    ScreenRegistry registry;
    // The name serves as registry key and as file stem: a screen named X reads "layouts/X.json",
    // so renaming a screen also means renaming its layout file.
    auto layoutOf = [](const char* screen) { return "layouts/" + std::string(screen) + ".json"; };
    registry.add(names::kMainScreen, {layoutOf(names::kMainScreen), [](const Screen::Context& c) {
                                          return std::make_unique<MainScreen>(c);
                                      }});
    registry.add(names::kGuidedScreen, {layoutOf(names::kGuidedScreen), [](const Screen::Context& c) {
                                            return std::make_unique<GuidedTutorial>(c);
                                        }});
    registry.add(names::kPracticeScreen, {layoutOf(names::kPracticeScreen), [](const Screen::Context& c) {
                                              return std::make_unique<PracticeTutorial>(c);
                                          }});
    registry.setDefaultScreen(names::kMainScreen);
    registry.setAdvertisement(
        {texts::kAdvertisementTitle, texts::kAdvertisementText, texts::kAdvertisementClose});
    return registry;
}

std::vector<std::string> firstGridWords(const SettingsStore& store, const WordTable& hidden,
                                        std::uint32_t tick, const std::string& link) {
    // Holds at most three words, in the order their grids open.
    std::vector<std::string> words;
    if (std::string main = firstGridWord(store, hidden, tick); !main.empty())
        words.push_back(std::move(main));
    // As MainScreen::bindScreen decides it. A first visit by a challenge's link asks first: its
    // two choices lead to the tutorial and to the challenge, which both want their slice at once.
    if (store.getInt(keys::kFirstOpen, 0) != 1) words.emplace_back(TutorialScreen::kHiddenWord);
    // Duplicates stay in: a link to the word of the first grid lists that word twice.
    if (std::string linked = ChallengeOpener::linkedWord(link); !linked.empty())
        words.push_back(std::move(linked));
    return words;
}

}  // namespace kestrum
