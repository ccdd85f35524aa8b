// The game core's colouring, hints, reveal hooks and dumps.

#include <nlohmann/json.hpp>

#include "core/scoring.h"
#include "screens/common/game_core.h"
#include "screens/common/names.h"

namespace kestrum {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Colouring and hints

void GameCore::ChangeColour(std::int32_t ind, std::int32_t colour, char lettre) {
    if (variant_.logColourChanges)
        log("Changing colour index :" + std::to_string(ind) + "colour : " + std::to_string(colour) +
            " Lettre : " + std::string(1, lettre));
    UiObject* tile = tileAt(ind);
    if (!tile || !tile->image) return;
    if (colour == kBlank) {
        layout.paint(*tile, ColourState::White);
        return;
    }
    // Only "A" to "Z" have a key: any other character paints the tile and leaves the keyboard.
    const bool isLetter = lettre >= 'A' && lettre <= 'Z';
    UiObject* key = nullptr;
    if (isLetter && static_cast<std::size_t>(lettre - 'A') < key_list.size())
        key = key_list[static_cast<std::size_t>(lettre - 'A')];
    auto paintKey = [&](ColourState state) {
        if (key && key->image) layout.paint(*key, state);
    };
    const std::int32_t* entry = isLetter ? acc_let.find(lettre) : nullptr;
    switch (colour) {
        case kWellPlaced:
            layout.paint(*tile, ColourState::Red);
            if (isLetter && (!entry || *entry == 1)) {
                paintKey(ColourState::Red);
                if (!entry) acc_let.addIfAbsent(lettre, 2);
            }
            break;
        case kMisplaced:
            layout.paint(*tile, ColourState::Yellow);
            if (isLetter && !entry) {
                paintKey(ColourState::Yellow);
                acc_let.addIfAbsent(lettre, 1);
            }
            break;
        case kAbsent:
            layout.paint(*tile, ColourState::Grey);
            if (isLetter && !entry) paintKey(ColourState::Grey);
            break;
        default:
            break;
    }
}

void GameCore::ManagerToColour(const std::vector<std::int32_t>& tab, const std::string& mot_propose) {
    log("tab : " + std::to_string(tab.size()));
    if (!variant_.colourAtOnce) {
        routines.start(scaleUpGoodAnim(tab, mot_propose, current_row, word_size));
        return;
    }
    for (std::size_t i = 0; i < tab.size(); ++i) {
        const char letter = i < mot_propose.size() ? mot_propose[i] : ' ';
        const auto column = static_cast<std::int32_t>(i);
        ChangeColour(column + current_row * word_size, tab[i], letter);
        if (tab[i] == 2) row_display.addIfAbsent(column, letter);
    }
    if (current_row + 1 < names::kRows && win == 0) Update_Row_Tips(current_row + 1, word_size);
}

void GameCore::Update_Row_Tips(std::int32_t row, std::int32_t wsize) {
    for (const auto& [c, letter] : row_display) {
        const std::int32_t i = c + row * wsize;
        setTileText(tileAt(i), std::string(1, letter));
        ChangeColour(i, 2, letter);
    }
}

void GameCore::clearRowHints() {
    for (const auto& [c, letter] : row_display) {
        if (c == 0) continue;
        const std::int32_t i = c + word_size * current_row;
        ChangeColour(i, 3, ' ');
        setTileText(tileAt(i), "");
    }
}

// ---------------------------------------------------------------------------------------------
// Reveal

void GameCore::revealOpened() {
    goodWordAnimDone = false;
    onRevealOpened();
}

void GameCore::revealTile(std::int32_t index, std::int32_t column, std::int32_t code, char letter) {
    ChangeColour(index, code, letter);
    if (code == 2 && row_display.addIfAbsent(column, letter) && variant_.logRevealDetails)
        log("ROW DISP : " + std::to_string(column) + std::string(1, letter));
}

void GameCore::revealClosed(std::int32_t row, std::int32_t wsize) {
    if (row + 1 < names::kRows && win == 0) Update_Row_Tips(row + 1, wsize);
    current_col = 1;
    if (variant_.logRevealDetails) log("win : " + std::to_string(win));
    WinCheck();
    afterWinCheck(wsize);
    goodWordAnimDone = true;
    onRevealClosed();
}

// ---------------------------------------------------------------------------------------------
// Dumps

json objectNames(const GameCore::Tiles& objects) {
    json names = json::array();
    for (const UiObject* o : objects) names.push_back(o ? json(o->name()) : json(nullptr));
    return names;
}

json objectName(const UiObject* o) {
    return o ? json(o->name()) : json(nullptr);
}

Routine GameCore::showAdvertisementAfterPanel(const std::shared_ptr<Interstitial>& field) {
    // The field belongs to the screen, which outlives its routines.
    const std::shared_ptr<Interstitial>* current = &field;
    const std::shared_ptr<Interstitial> ad = field;
    co_await waitSeconds(kAdvertisementAfterPanelSeconds);
    if (!ad || *current != ad || (win != 1 && win != 2)) co_return;
    if (ad->isLoaded()) ad->show();
}

json interstitialState(const std::shared_ptr<Interstitial>& interstitial) {
    if (!interstitial) return nullptr;
    return {{"unit", interstitial->unit()}, {"loaded", interstitial->isLoaded()}};
}

void GameCore::dumpCoreFields(json& out) const {
    out["go_list"] = objectNames(go_list);
    out["go_list_inac"] = objectNames(go_list_inac);
    out["key_list"] = objectNames(key_list);
    json acc = json::object();
    for (const auto& [letter, state] : acc_let) acc[std::string(1, letter)] = state;
    out["acc_let"] = acc;
    out["word_size"] = word_size;
    out["word_oft_day"] = word_oft_day;
    out["key_pressed"] = key_pressed;
    out["current_row"] = current_row;
    out["current_col"] = current_col;
    out["dico_dev"] = dico_dev.size();
    out["dico_prop"] = dico_prop.size();
    out["dico_rest"] = dico_rest.size();
    json hints = json::object();
    for (const auto& [column, letter] : row_display) hints[std::to_string(column)] = std::string(1, letter);
    out["row_display"] = hints;
    out["win"] = win;
    out["wrongWordAnimDone"] = wrongWordAnimDone;
    out["goodWordAnimDone"] = goodWordAnimDone;
    out["grid"] = objectName(grid);
    out["win_canvas"] = objectName(win_canvas);
    out["loose_canvas"] = objectName(loose_canvas);
    out["keyboard_obj"] = objectName(keyboard_obj);
    out["share_obj"] = objectName(share_obj);
    out["img_white"] = img_white;
    out["img_yellow"] = img_yellow;
    out["img_red"] = img_red;
    out["img_grey"] = img_grey;
    out["font"] = font;
}

}  // namespace kestrum
