#include "screens/tutorial/guided_tutorial.h"

#include <nlohmann/json.hpp>

#include "screens/common/names.h"

namespace kestrum {

namespace {

constexpr CoreVariant kGuidedVariant{.tileEffects = true,
                                     .colourAtOnce = false,
                                     .logScoring = false,
                                     .logColourChanges = true,
                                     .logGridBuild = true,
                                     .logRevealDetails = false,
                                     .logListSizes = true};

}  // namespace

MainTuto::MainTuto(const Context& context) : TutorialScreen(context, kGuidedVariant) {
    bindOperation("Keyboard", [this] { Keyboard(); });
    bindOperation("PanelDisp", [this] { PanelDisp(); });
}

Status MainTuto::start() {
    const std::string layoutName = platform.resources.pathOf("layouts/" + std::string(names::kGuidedScreen) + ".json");
    if (Status s = bindTutorialLayout(layoutName); !s) return s;
    if (Status s = requireObjects(ui, {names::kHelpPanels}, layoutName); !s) return s;
    aide_obj = ui.findAny(names::kHelpPanels);
    if (aide_obj->childCount() < 3) return Error{layoutName + ": \"aide_obj\" needs three help panels"};

    win_canvas->setActive(false);
    loose_canvas->setActive(false);
    share_obj->setActive(false);
    scrollObj->setActive(true);
    prochWord_ = "BLONDIR";
    setHelpPanel(0, true);
    setHelpPanel(1, false);
    setHelpPanel(2, false);
    go_list_inac = {};
    word_size = kWordSize;
    key_pressed = "";
    current_row = 0;
    current_col = 1;
    return CreateGame();
}

void MainTuto::setHelpPanel(std::int32_t index, bool active) {
    if (index < 0) return;
    if (UiObject* panel = aide_obj->child(static_cast<std::size_t>(index))) panel->setActive(active);
}

void MainTuto::update() {
    placeTypedLetter();
    if (scroll_end->scale.x > 0.95f) scrollObj->setActive(false);
}

void MainTuto::Keyboard() {
    const std::string name = selectedName();
    if (win != 0 || !goodWordAnimDone || !wrongWordAnimDone) return;
    if (handleSuppOrLetter(name)) return;

    log("ICI TESTER MOT");
    const std::string w = RowToString(current_row, word_size, go_list);
    if (w == word_oft_day) {
        win = 1;
        log("Joueur a Gagné !");
    }
    if (w == prochWord_ || w == word_oft_day) {
        if (etape_ != 0) setHelpPanel(etape_ - 1, false);
        if (prochWord_ == "BLONDIR") {
            etape_ = 1;
            prochWord_ = "BOURSES";
        } else if (prochWord_ == "BOURSES") {
            etape_ = 2;
            prochWord_ = "BONJOUR";
        } else if (prochWord_ == "BONJOUR") {
            etape_ = 3;
        }
        ManagerToColour(WordManager(w), w);
        current_row += 1;
    } else {
        if (etape_ >= 0 && etape_ <= 2) setHelpPanel(etape_, true);
        if (wrongWordAnimDone) routines.start(wrongWordAnim(currentRowTiles()));
    }
    log("Mot de row : " + std::to_string(current_row) + " est : " + w);
}

void MainTuto::WinCheck() {
    if (win != 1) return;
    keyboard_obj->setActive(false);
    share_obj->setActive(true);
    win_canvas->setActive(true);
    platform.store.setInt("FirstOpen", 1);
}

void MainTuto::afterWinCheck(std::int32_t /*wsize*/) {
    if (etape_ >= 0 && etape_ <= 2) setHelpPanel(etape_, true);
}

void MainTuto::PanelDisp() {
    if (selectedName() != names::kWinCanvas) return;
    win_canvas->setActive(false);
    host.switchScreen(names::kMainScreen);
    host.unloadScreen(names::kGuidedScreen);
}

void MainTuto::dumpFields(nlohmann::json& out) const {
    dumpTutorialFields(out);
    out["etape"] = etape_;
    out["prochWord"] = prochWord_;
    out["aide_obj"] = objectName(aide_obj);
}

}  // namespace kestrum
