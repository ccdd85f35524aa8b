#pragma once
// The guided tutorial ("Tuto"): the first launch walks the player through
// BLONDIR, BOURSES and BONJOUR with a help panel per step, then hands over to the main screen.

#include "screens/tutorial/tutorial_common.h"

namespace kestrum {

class GuidedTutorial final : public TutorialScreen {
public:
    explicit GuidedTutorial(const Context& context);

    UiObject* aide_obj = nullptr;

    void update() override;
    void dumpFields(nlohmann::json& out) const override;

    void endGame() override;
    // Closes the win panel and hands over to the main screen.
    void closePressedPanel() override;

    std::int32_t etape() const { return etape_; }
    const std::string& prochWord() const { return prochWord_; }

private:
    Status bindScreen() override;
    Status openGame() override;
    // A row is accepted when it is the word of the current step or the hidden word.
    bool rowAccepted(const std::string& row) const override;
    void beforeRowScored() override;
    void onRowRefused(RowRefusal why) override;
    std::string refusalNotice(RowRefusal why, const std::string& row) const override;
    void afterWinCheck(std::int32_t letters) override;
    void setHelpPanel(std::int32_t index, bool active);

    std::int32_t etape_ = 0;
    std::string prochWord_;
};

}  // namespace kestrum
