#pragma once
// The guided tutorial ("Tuto"): the first launch walks the player through
// BLONDIR, BOURSES and BONJOUR with a help panel per step, then hands over to the main screen,
// which opens on the day's word. « Passer le tutoriel », on the rules and beside the help panels,
// leaves it as finishing does.

#include "screens/tutorial/tutorial_common.h"

namespace kestrum {

class GuidedTutorial final : public TutorialScreen {
public:
    explicit GuidedTutorial(const Context& context);

    void update() override;
    void dumpFields(FieldSink& out) const override;

    void endGame();
    // Closes the win panel and hands over to the main screen.
    void closePressedPanel() override;
    // « Passer le tutoriel »: to the main screen, stored as finished (FirstOpen).
    void skip();

    // How many of the tutorial's words were played (0 to 3; its help panel is the step's), and
    // the word it asks for next.
    std::int32_t step() const { return step_; }
    const std::string& expectedWord() const { return expectedWord_; }

private:
    Status bindScreen() override;
    Status openGame() override;
    // A row is accepted when it is the word of the current step or the hidden word.
    bool rowAccepted(const std::string& row) const override;
    void beforeRowScored() override;
    void onRowRefused(RowRefusal why) override;
    std::string refusalNotice(RowRefusal why, const std::string& row) const override;
    void rowRevealed(std::int32_t letters) override;
    void keepAcceptedRow(const Board& settled) override;
    void setHelpPanel(std::int32_t index, bool active);
    // To the main screen, on the day's grid unless a link waits for it.
    void handOver();

    UiObject* helpPanels_ = nullptr;  // one help panel a step
    std::int32_t step_ = 0;
    std::string expectedWord_;
};

}  // namespace kestrum
