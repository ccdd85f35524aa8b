#pragma once
// The practice tutorial (controller `tuto`, screen "Practice"): one grid on "BONJOUR" coloured at
// once, without effects, saved after every accepted row, with an advertisement at the end.

#include <memory>

#include "screens/tutorial/tutorial_common.h"

namespace kestrum {

class tuto final : public TutorialScreen {
public:
    explicit tuto(const Context& context);

    std::shared_ptr<Interstitial> interstitial;

    Status start() override;
    void update() override;
    void dumpFields(nlohmann::json& out) const override;

    void Keyboard();
    void ReglesFin();
    // The end of a game is handled by Keyboard on this screen.
    void WinCheck() override {}

    // The one-argument form of this screen: the width is the screen's word size.
    void Update_Row_Tips(std::int32_t row) { GameCore::Update_Row_Tips(row, word_size); }

private:
    void RequestInterstitial();
    void endOfGame();
};

}  // namespace kestrum
