#pragma once
// What the two tutorial screens share beyond the turn: the fixed 7-letter grid on "BONJOUR",
// the scroll panel, the tutorial share text, and the tutorial save format.

#include "screens/common/turn.h"

namespace kestrum {

class TutorialScreen : public GameScreen, private TurnRules {
public:
    static constexpr const char* kHiddenWord = "BONJOUR";
    static constexpr std::int32_t kWordSize = 7;

    TutorialScreen(const Context& context, CoreVariant variant);

    // The turn played on the tutorial's grid.
    const Turn& turn() const override { return turn_; }
    Turn& turn() { return turn_; }
    Status start() final;
    UiObject* typingCursor() const override { return turn_.typingCursor(); }
    bool rowUnderWay() const override { return turn_.rowUnderWay(); }

    // Builds the fixed grid; loads the guess list first.
    Status startGrid();
    void shareGrid();
    void saveBoard();
    void loadSavedGrid();

protected:
    // The rules' carousel, which both tutorial layouts hold.
    UiObject* rulesCarousel() const { return rules_; }
    // The screen's own objects, then its opening (lists, grid, saved game), in the shared start-up.
    virtual Status bindScreen();
    virtual Status openGame() = 0;
    // Closes the end panel that was pressed ("PanelDisp").
    virtual void closePressedPanel() { turn_.closePressedPanel(); }
    // Rows are accepted by the candidate test unless the screen says otherwise.
    bool rowAccepted(const std::string& row) const override { return turn_.isInCandidates(row); }
    void dumpTutorialFields(FieldSink& out) const;

private:
    Turn turn_;
    // The rules' carousel and its closing page.
    UiObject* rules_ = nullptr;
    UiObject* rulesEnd_ = nullptr;
};

}  // namespace kestrum
