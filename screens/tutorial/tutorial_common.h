#pragma once
// What the two tutorial screens share beyond the game core: the fixed 7-letter grid on "BONJOUR",
// the scroll panel, the tutorial share text, and the tutorial save format.

#include "screens/common/game_core.h"

namespace kestrum {

class TutorialScreen : public GameCore {
public:
    static constexpr const char* kHiddenWord = "BONJOUR";
    static constexpr std::int32_t kWordSize = 7;

    TutorialScreen(const Context& context, CoreVariant variant);

    // Builds the fixed grid; loads the guess list first.
    Status startGrid();
    void shareGrid();
    void saveBoard();
    void loadSavedGrid();

protected:
    // The rules' carousel, which both tutorial layouts hold, and its closing page.
    UiObject* rules_ = nullptr;
    UiObject* rulesEnd_ = nullptr;
    Status bindScreen() override;
    void dumpTutorialFields(FieldSink& out) const;
};

}  // namespace kestrum
