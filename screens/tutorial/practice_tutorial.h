#pragma once
// The practice tutorial (screen "Practice"): one grid on "BONJOUR" coloured at
// once, without effects, saved after every accepted row, with an advertisement at the end.

#include <memory>

#include "screens/tutorial/tutorial_common.h"

namespace kestrum {

class PracticeTutorial final : public TutorialScreen {
public:
    explicit PracticeTutorial(const Context& context);

    std::shared_ptr<Interstitial> interstitial;

    void update() override;
    void dumpFields(FieldSink& out) const override;

    void logRulesEnd();
    // The end of a game is handled by the turn itself on this screen: no reveal reaches it.
    void rowRevealed(std::int32_t /*letters*/) override {}

private:
    Status openGame() override;
    // The next row gets its first letter, and the grid is saved.
    void afterRowAccepted() override;
    // The end panel and the advertisement, once the game is over.
    void afterTurn() override;
    void requestAdvertisement();
};

}  // namespace kestrum
