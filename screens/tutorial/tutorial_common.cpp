#include "screens/tutorial/tutorial_common.h"

#include <nlohmann/json.hpp>

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"

namespace kestrum {

TutorialScreen::TutorialScreen(const Context& context, CoreVariant variant) : GameCore(context, variant) {
    bindOperation("Share", [this] { Share(); });
}

Status TutorialScreen::bindScreen() {
    if (Status s = requireObjects(ui, {names::kScrollPanel, names::kScrollEnd}, layoutPath); !s) return s;
    scrollObj = ui.findAny(names::kScrollPanel);
    scroll_end = ui.findAny(names::kScrollEnd);
    return {};
}

Status TutorialScreen::CreateGame() {
    if (Status s = loadList("dicoProposer", dico_prop); !s) return s;
    word_oft_day = kHiddenWord;
    buildGrid();
    return {};
}

void TutorialScreen::Share() {
    const std::string squares = squaresText(*this);
    const std::string text = "Ma grille du jour :" + squares + "\nEssaie de faire mieux\u202f!\nKestrum";
    platform.clipboard.set(text);
    showNotice(texts::kResultCopied);
    log("Grid" + squares + "o");
    platform.share.share({"Partager", text, ""});
}

void TutorialScreen::SaveGridODay() {
    saveGrid(*this, platform.store, platform.log, GridFormat::Tutorial, word_size,
             platform.clock.today().format());
}

void TutorialScreen::LoadGridODay() {
    win = storedWin(platform.store, platform.log, keys::GridKeys::tutorial().win());
    if (win == 1 || win == 2) {
        share_obj->setActive(true);
        keyboard_obj->setActive(false);
    }
    restoreGrid(*this, platform.store, platform.log, GridFormat::Tutorial, word_size);
}

void TutorialScreen::ResetGame() {
    restoreHiddenTiles();
    const Colour white{1, 1, 1, 1};
    for (UiObject* tile : go_list)
        if (tile && tile->button) tile->button->rest = white;
    for (UiObject* key : key_list)
        if (key && key->button) key->button->rest = key->button->selected = white;
    clearBoardState();
}

void TutorialScreen::dumpTutorialFields(nlohmann::json& out) const {
    dumpCoreFields(out);
    out["scrollObj"] = objectName(scrollObj);
    out["scroll_end"] = objectName(scroll_end);
}

}  // namespace kestrum
