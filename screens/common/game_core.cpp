/*
 * Checks the layout's objects, lays out the tile grid for the current word size and turns key
 * presses into letters on it. The tiles sit in one flat list, row by row, so a cell is found at
 * row * word_size + column. A pressed letter first waits in key_pressed and reaches a tile only
 * when placeTypedLetter runs. bindLayout has to succeed before buildGrid, which needs the font,
 * and restoreHiddenTiles has to run before clearBoardState, which forgets the tiles that were
 * hidden.
 */
#include "screens/common/game_core.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/scoring.h"
#include "screens/common/names.h"

namespace kestrum {

// The lambdas capture this, so the bindings hold only while the object stays at its address.
GameCore::GameCore(const Context& context, CoreVariant variant) : Screen(context), variant_(variant) {
    bindOperation("Keyboard", [this] { Keyboard(); });
    bindOperation("PanelDisp", [this] { PanelDisp(); });
}

// ---------------------------------------------------------------------------------------------
// Layout and lists

Status GameCore::bindLayout() {
    const std::string& layoutName = layoutPath;
    std::vector<std::string> required = {names::kGrid,     names::kWinCanvas, names::kLooseCanvas,
                                         names::kKeyboard, names::kShare,     names::kOk,
                                         names::kSupp,     names::kNotice};
    for (int n = 0; n < names::kTileCount; ++n) required.push_back(names::tile(n));
    for (char c = 'A'; c <= 'Z'; ++c) required.push_back(names::key(c));
    // The findAny results below are dereferenced without a null test, so this check comes first.
    if (Status s = requireObjects(ui, required, layoutName); !s) return s;
    for (int n = 0; n < names::kTileCount; ++n) {
        UiObject* t = ui.findAny(names::tile(n));
        if (!t->image || !t->label())
            return Error{layoutName + ": tile \"" + t->name() + "\" needs an image and a text"};
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        UiObject* k = ui.findAny(names::key(c));
        if (!k->image || !k->label())
            return Error{layoutName + ": key \"" + k->name() + "\" needs an image and a text"};
    }
    for (ColourState state : kColourStates)
        if (layout.stateSprite(state).empty())
            return Error{layoutName + ": the layout gives no sprite to the colour state \"" +
                         std::string(colourStateName(state)) + "\""};
    // The font is taken from begin() further down, which needs at least one entry.
    if (layout.fonts.empty()) return Error{layoutName + ": the layout names no font"};

    grid = ui.findAny(names::kGrid);
    win_canvas = ui.findAny(names::kWinCanvas);
    loose_canvas = ui.findAny(names::kLooseCanvas);
    keyboard_obj = ui.findAny(names::kKeyboard);
    share_obj = ui.findAny(names::kShare);
    notice_.bind(ui, ui.findAny(names::kNotice));
    img_white = layout.stateSprite(ColourState::White);
    img_yellow = layout.stateSprite(ColourState::Yellow);
    img_red = layout.stateSprite(ColourState::Red);
    img_grey = layout.stateSprite(ColourState::Grey);
    font = layout.fonts.begin()->first;
    return {};
}

// On failure `into` keeps what it held, since it is assigned only once the load has succeeded.
Status GameCore::loadList(const char* resource, WordTable& into) {
    auto list = platform.lists.load(platform.resources, resource);
    if (!list) return Error{list.message()};
    into = list.take();
    return {};
}

// ---------------------------------------------------------------------------------------------
// Board and typing

UiObject* GameCore::tileAt(std::int32_t index) const {
    // An index outside the list becomes null here, so callers test the pointer instead of the
    // range.
    if (index < 0 || static_cast<std::size_t>(index) >= go_list.size()) return nullptr;
    return go_list[static_cast<std::size_t>(index)];
}

std::vector<UiHandle> GameCore::handles(const Tiles& tiles) const {
    std::vector<UiHandle> out;
    out.reserve(tiles.size());
    for (UiObject* t : tiles) out.push_back(ui.handle(t));
    return out;
}

std::string GameCore::tileText(const UiObject* tile) const {
    const TextPart* label = tile ? tile->label() : nullptr;
    return label ? label->text : std::string();
}

void GameCore::setTileText(UiObject* tile, const std::string& text) {
    if (TextPart* label = tile ? tile->label() : nullptr) label->text = text;
}

// Collects the tiles in name order, blanks them, hides the columns past `size` and returns the
// rest. Dropping the hidden ones closes the gaps, which is what makes row * size + column valid on
// the result.
GameCore::Tiles GameCore::Create_grid(std::int32_t size) {
    log("Len2 :" + std::to_string(size));
    Tiles found;
    for (int n = 0; n < names::kTileCount; ++n) {
        UiObject* t = ui.find(names::tile(n));
        if (variant_.logGridBuild)
            log(std::string(t && t->active() ? "True" : "False") + "  " + names::tile(n));
        found.push_back(t);
        setTileText(t, "");
    }
    // The column comes from the layout's full width, so this runs before any tile is removed. With
    // size 6, columns 0 to 5 stay and column 6 onwards is hidden.
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (static_cast<std::int32_t>(i % names::kLayoutColumns) >= size && found[i]) {
            found[i]->setActive(false);
            go_list_inac.push_back(found[i]);
        }
    }
    if (variant_.logGridBuild)
        for (int n = 0; n < names::kTileCount; ++n) log("NAME AV : " + names::tile(n));
    // go_list_inac is added to here but never emptied, so a tile left in it from an earlier grid
    // would be dropped too; clearBoardState empties it.
    std::erase_if(found, [&](UiObject* t) {
        return t && std::find(go_list_inac.begin(), go_list_inac.end(), t) != go_list_inac.end();
    });
    // Shorter words get larger tiles: size 9 gives 1.0, size 6 gives 1.3.
    const float s = 1.0f + 0.1f * static_cast<float>(9 - size);
    if (grid) grid->scale = {s, s, 0};
    if (variant_.logGridBuild)
        for (UiObject* t : found) log("NAME : " + (t ? t->name() : std::string("null")));
    return found;
}

// Appends to key_list, A first, so the caller must empty the list or the keys would appear twice.
GameCore::Tiles& GameCore::GetKeys() {
    for (char c = 'A'; c <= 'Z'; ++c) key_list.push_back(ui.find(names::key(c)));
    return key_list;
}

void GameCore::placeTypedLetter() {
    // The cursor may equal word_size, meaning a full row: with 6 letters, column 5 takes the last
    // one and further letters are dropped.
    if (!key_pressed.empty() && current_col < word_size) {
        // A cursor that a damaged save put outside the grid finds no tile: the letter is dropped.
        if (UiObject* t = tileAt(current_col + word_size * current_row)) {
            setTileText(t, key_pressed);
            if (variant_.tileEffects) routines.start(scaleUpAnim(t, effects::kPopHold));
            log("UPDATE : " + std::to_string(current_row) + "   " + std::to_string(word_size) + "   " +
                std::to_string(current_col));
            log("KEY : " + t->name());
            current_col += 1;
        }
    }
    // Cleared even when the letter was dropped, so that it does not turn up later, once a deletion
    // has made room.
    key_pressed = "";
}

// The guard and the step back use current_col while the index uses the arguments, so `row` and
// `col` must be the cursor's own position.
void GameCore::DelLetter(std::int32_t row, std::int32_t col, std::int32_t size, Tiles& go) {
    // Column 0 holds the given letter and is not erased; below 2 there is no typed letter to
    // remove.
    if (current_col < 2) {
        if (current_row > 0) Update_Row_Tips(current_row, word_size);
        return;
    }
    // The letter to erase is just before the cursor: row 2, column 3, size 6 gives 14.
    const std::int32_t index = row * size + col - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= go.size()) return;
    UiObject* t = go[static_cast<std::size_t>(index)];
    if (variant_.tileEffects) routines.start(scaleDownAnim(t));
    setTileText(t, "");
    current_col -= 1;
}

UiObject* GameCore::typingCursor() const {
    if (win != 0 || !goodWordAnimDone || !wrongWordAnimDone) return nullptr;
    if (!keyboard_obj || !keyboard_obj->live()) return nullptr;
    // Without the column bound a full row would point into the next one: row 0, column 6, size 6
    // is tile 6, the start of row 1.
    if (current_row < 0 || current_row >= names::kRows || current_col < 1 || current_col >= word_size)
        return nullptr;
    return tileAt(current_col + word_size * current_row);
}

// An empty or absent tile reads as a space, so later letters keep their column: A, B and three
// empty tiles give "AB" and three spaces.
std::string GameCore::RowToString(std::int32_t row, std::int32_t size, const Tiles& go) const {
    std::string s;
    for (std::int32_t i = 0; i < size; ++i) {
        const std::int32_t index = row * size + i;
        const UiObject* t = index >= 0 && static_cast<std::size_t>(index) < go.size()
                                ? go[static_cast<std::size_t>(index)]
                                : nullptr;
        std::string text = tileText(t);
        s += text.empty() ? std::string(" ") : text;
    }
    return s;
}

// Returns false for "Ok" alone, which leaves the submission to the caller. Any other name but
// "Supp" is taken as a letter, and a second press before placement replaces the first.
bool GameCore::handleSuppOrLetter(const std::string& name) {
    if (name == names::kSupp) {
        log("ICI ENLEVER LETTRE");
        DelLetter(current_row, current_col, word_size, go_list);
        return true;
    }
    if (name == names::kOk) return false;
    key_pressed = asciiUpper(name);
    // The cursor at column 1 means nothing has been typed in this row yet, so the hints go as its
    // first letter arrives.
    if (current_col == 1) clearRowHints();
    return true;
}

GameCore::Tiles GameCore::currentRowTiles() const {
    Tiles row;
    for (std::int32_t c = 0; c < word_size; ++c)
        if (UiObject* t = tileAt(c + word_size * current_row)) row.push_back(t);
    return row;
}

// word_oft_day and word_size must be set beforehand: the grid's shape, the given letter and the
// candidates all derive from them.
void GameCore::buildGrid() {
    log("Len :" + word_oft_day + " : " + std::to_string(word_size));
    go_list = {};
    log("SIZE GIVEN : " + std::to_string(word_size));
    // Blanks the tiles, so it must precede the writing of the first letter.
    go_list = Create_grid(word_size);
    key_list = {};
    // GetKeys fills key_list itself and returns a reference to it; the emptying just above is what
    // prevents duplicates.
    key_list = GetKeys();
    acc_let.clear();
    row_display.clear();
    log("WORD : " + word_oft_day);
    // An empty word gives a space for the candidate search and leaves tile 0 blank.
    const char first = word_oft_day.empty() ? ' ' : asciiUpper(word_oft_day[0]);
    if (!word_oft_day.empty()) setTileText(tileAt(0), std::string(1, first));
    if (variant_.logListSizes)
        log("LEN : dico_dev : " + std::to_string(dico_dev.size()) +
            "   dico_prop : " + std::to_string(dico_prop.size()));
    // EstDansDico tests against this narrowed list, so it must be rebuilt for each new word.
    dico_rest = buildCandidates(dico_prop, word_size, first);
    log("Mots : " + std::to_string(dico_rest.size()) +
        " mot rand : " + (dico_rest.empty() ? std::string() : dico_rest.back()));
    auto setFont = [&](UiObject* o) {
        if (TextPart* label = o ? o->label() : nullptr) {
            label->font = font;
            label->fontSize = 70;
        }
    };
    for (UiObject* t : go_list) setFont(t);
    for (UiObject* k : key_list) setFont(k);
}

// The tiles are appended at the end, so go_list is no longer in row order: a hidden tile of row 0
// lands after the last row. Until the next buildGrid the list suits only work on whole sets of
// tiles.
void GameCore::restoreHiddenTiles() {
    for (UiObject* t : go_list_inac) {
        t->setActive(true);
        go_list.push_back(t);
    }
}

// Forgets the pointers without touching the tiles themselves. The word and its size are kept, and
// the cursor returns to column 1, after the given letter.
void GameCore::clearBoardState() {
    go_list.clear();
    go_list_inac.clear();
    key_list.clear();
    acc_let.clear();
    key_pressed = "";
    current_row = 0;
    current_col = 1;
    dico_rest.clear();
    row_display.clear();
    win = 0;
}

// ---------------------------------------------------------------------------------------------
// Word lists and scoring

bool GameCore::EstDansDico(const std::string& word) const {
    return isCandidate(dico_rest, word);
}

std::vector<std::int32_t> GameCore::WordManager(const std::string& mot_propose) {
    if (variant_.logScoring) {
        log("Mot prop : " + mot_propose + "..." + std::to_string(mot_propose.size()));
        log("Mot a trouver : " + word_oft_day);
    }
    return scoreGuess(word_oft_day, mot_propose, word_size);
}

}  // namespace kestrum
