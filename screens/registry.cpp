#include "screens/registry.h"

#include "screens/common/names.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/tutorial/guided_tutorial.h"
#include "screens/tutorial/practice_tutorial.h"

namespace kestrum {

ScreenRegistry gameScreens() {
    ScreenRegistry registry;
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

}  // namespace kestrum
