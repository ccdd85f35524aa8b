#include "screens/tutorial/practice_tutorial.h"

#include <nlohmann/json.hpp>

#include "screens/common/names.h"

namespace kestrum {

namespace {

// Colours at once, no effects, and no "LEN : dico_dev" line: this screen has no hidden-word list.
constexpr CoreVariant kPracticeVariant{.tileEffects = false,
                                       .colourAtOnce = true,
                                       .logScoring = false,
                                       .logColourChanges = true,
                                       .logGridBuild = true,
                                       .logRevealDetails = false,
                                       .logListSizes = false};

}  // namespace

tuto::tuto(const Context& context) : TutorialScreen(context, kPracticeVariant) {
    bindOperation("Keyboard", [this] { Keyboard(); });
    bindOperation("PanelDisp", [this] { PanelDisp(); });
    bindOperation("ReglesFin", [this] { ReglesFin(); });
}

Status tuto::start() {
    const std::string layoutName = platform.resources.pathOf("layouts/" + std::string(names::kPracticeScreen) + ".json");
    if (Status s = bindTutorialLayout(layoutName); !s) return s;
    win_canvas->setActive(false);
    loose_canvas->setActive(false);
    share_obj->setActive(false);
    go_list_inac = {};
    word_size = kWordSize;
    key_pressed = "";
    current_row = 0;
    current_col = 1;
    if (Status s = CreateGame(); !s) return s;
    log("DATE IS : " + platform.clock.today().format() + "  DATE SAVED : " + platform.store.getString("Saved", ""));
    RequestInterstitial();
    return {};
}

void tuto::update() {
    placeTypedLetter();
    if (scroll_end->scale.x == 1.0f) scrollObj->setActive(false);
}

void tuto::Keyboard() {
    const std::string name = selectedName();
    if (win != 0) return;
    if (handleSuppOrLetter(name)) return;

    log("ICI TESTER MOT");
    const std::string w = RowToString(current_row, word_size, go_list);
    if (w == word_oft_day) {
        win = 1;
        log("Joueur a Gagné !");
    }
    if (EstDansDico(w)) {
        ManagerToColour(WordManager(w), w);
        current_row += 1;
        if (current_row >= 6 && win == 0) {
            win = 2;
            log("Joueur a perdu !");
        }
        if (win == 0) {
            setTileText(tileAt(current_row * word_size), std::string(1, asciiUpper(word_oft_day[0])));
            current_col = 1;
        }
        SaveGridODay();
    }
    log("Mot de row : " + std::to_string(current_row) + " est : " + w);
    if (win == 1 || win == 2) endOfGame();
}

void tuto::endOfGame() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
    keyboard_obj->setActive(false);
    share_obj->setActive(true);
    if (win == 1) {
        win_canvas->setActive(true);
        return;
    }
    if (TextPart* label = loose_canvas->label()) label->text += "\n" + word_oft_day;
    loose_canvas->setActive(true);
}

void tuto::ReglesFin() { log("Fin tuto" + selectedName()); }

void tuto::RequestInterstitial() {
    interstitial = platform.ads.create(platform.settings.practiceInterstitialUnit);
    interstitial->load();
}

void tuto::dumpFields(nlohmann::json& out) const {
    dumpTutorialFields(out);
    for (const char* absent : {"dico_dev", "wrongWordAnimDone", "goodWordAnimDone"}) out.erase(absent);
    out["interstitial"] = interstitialState(interstitial);
}

}  // namespace kestrum
