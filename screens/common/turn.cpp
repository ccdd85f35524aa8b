/*
 * Prepares a turn's grid and handles typing on it. bindLayout checks the layout and keeps its
 * objects, the list loaders fill the word tables, and buildGrid then sets up tiles, keys, board
 * and candidates for one hidden word. A pressed letter waits in pressedKey_ until placeTypedLetter
 * gives it to board_, whose answer decides which tile changes; the tiles only show what the board
 * holds. Between two grids, restoreHiddenTiles has to run before clearBoardState, which empties
 * the list the first one reads.
 */
#include "screens/common/turn.h"

#include <algorithm>

#include "core/scoring.h"
#include "screens/common/names.h"
#include "screens/common/rules_carousel.h"
#include "screens/common/shared_lists.h"

namespace kestrum {

GameScreen::GameScreen(const Context& context) : Screen(context) {
    bindOperation(kRulesNextOperation, [this] { turnRulesPage(ui); });
    bindOperation(kRulesSkipOperation, [this] { skipRules(ui); });
}

// The rules object is kept by reference, so it must outlive the turn.
Turn::Turn(const Screen::Context& context, CoreVariant variant, TurnRules& rules)
    : ui_(context.ui),
      layout_(context.layout),
      platform_(context.platform),
      host_(context.host),
      routines_(context.routines),
      layoutPath_(context.layoutPath),
      rules_(rules),
      variant_(variant) {}

// ---------------------------------------------------------------------------------------------
// Layout and lists

Status Turn::bindLayout() {
    const std::string& layoutName = layoutPath_;
    std::vector<std::string> required = {names::kGrid,      names::kWinCanvas, names::kLossCanvas,
                                         names::kKeyboard,  names::kShare,     names::kOk,
                                         names::kBackspace, names::kNotice};
    for (int n = 0; n < names::kTileCount; ++n) required.push_back(names::tile(n));
    for (char c = 'A'; c <= 'Z'; ++c) required.push_back(names::key(c));
    // Presence is checked before anything else, because the loops below dereference what findAny
    // returns without testing for null.
    if (Status s = requireObjects(ui_, required, layoutName); !s) return s;
    for (int n = 0; n < names::kTileCount; ++n) {
        UiObject* t = ui_.findAny(names::tile(n));
        if (!t->image || !t->label())
            return Error{layoutName + ": tile \"" + t->name() + "\" needs an image and a text"};
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        UiObject* k = ui_.findAny(names::key(c));
        if (!k->image || !k->label())
            return Error{layoutName + ": key \"" + k->name() + "\" needs an image and a text"};
    }
    for (ColourState state : kColourStates)
        if (layout_.stateSprite(state).empty())
            return Error{layoutName + ": the layout gives no sprite to the colour state \"" +
                         std::string(colourStateName(state)) + "\""};
    // The first font is read from this container further down, which needs at least one entry.
    if (layout_.fonts.empty()) return Error{layoutName + ": the layout names no font"};

    gridObject_ = ui_.findAny(names::kGrid);
    winPanel_ = ui_.findAny(names::kWinCanvas);
    lossPanel_ = ui_.findAny(names::kLossCanvas);
    keyboard_ = ui_.findAny(names::kKeyboard);
    shareButton_ = ui_.findAny(names::kShare);
    notice_.bind(ui_, ui_.findAny(names::kNotice));
    font_ = layout_.fonts.begin()->first;
    return {};
}

Status Turn::loadHiddenWords() {
    return loadList("dicoDeviner", hiddenWords_);
}

Status Turn::loadGuesses() {
    return loadList("dicoProposer", guessList_);
}

Status Turn::loadList(const char* resource, WordTable& into) {
    auto list = sharedLists(platform_).load(platform_.resources, resource);
    // On failure the error is returned before the assignment, so the table keeps what it held.
    if (!list) return Error{list.message()};
    into = list.take();
    return {};
}

// ---------------------------------------------------------------------------------------------
// Board and typing

UiObject* Turn::tileAt(std::int32_t index) const {
    // The negative test comes first: cast to an unsigned size, -1 would become a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= tiles_.size()) return nullptr;
    return tiles_[static_cast<std::size_t>(index)];
}

std::vector<UiHandle> Turn::handles(const Tiles& tiles) const {
    std::vector<UiHandle> out;
    out.reserve(tiles.size());
    for (UiObject* t : tiles) out.push_back(ui_.handle(t));
    return out;
}

std::string Turn::tileName(std::int32_t index) const {
    // A cleared board has size 0; dividing by 1 instead avoids a division by zero.
    const std::int32_t size = board_.size() > 0 ? board_.size() : 1;
    // The board numbers its cells by word size, the layout by its full column count. With six
    // letters, cell 8 is row 1, column 2, so its tile is number kLayoutColumns + 2.
    return names::tile((index / size) * names::kLayoutColumns + index % size);
}

void Turn::setTileText(std::int32_t index, char letter) {
    UiObject* tile = tileAt(index);
    if (TextPart* label = tile ? tile->label() : nullptr)
        label->text = letter == Board::kEmpty ? std::string() : std::string(1, letter);
}

namespace {

void clearText(UiObject* tile) {
    if (TextPart* label = tile ? tile->label() : nullptr) label->text.clear();
}

}  // namespace

Turn::Tiles Turn::findTiles(std::int32_t size) {
    log("Len2 :" + std::to_string(size));
    Tiles found;
    for (int n = 0; n < names::kTileCount; ++n) {
        UiObject* t = ui_.find(names::tile(n));
        if (variant_.logGridBuild)
            log(std::string(t && t->active() ? "True" : "False") + "  " + names::tile(n));
        found.push_back(t);
        clearText(t);
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The remainder is the tile's column in the layout. For a size of 6, columns 0 to 5 stay
        // and the ones from 6 on are hidden, in each row.
        if (static_cast<std::int32_t>(i % names::kLayoutColumns) >= size && found[i]) {
            found[i]->setActive(false);
            hiddenTiles_.push_back(found[i]);
        }
    }
    if (variant_.logGridBuild)
        for (int n = 0; n < names::kTileCount; ++n) log("NAME AV : " + names::tile(n));
    // Taking out the hidden columns makes a tile's position equal its board cell: with six
    // letters, position 6 is the start of the second row. The test covers all of hiddenTiles_, so
    // entries left from a smaller grid would also remove columns that this size needs;
    // clearBoardState must have emptied it.
    std::erase_if(found, [&](UiObject* t) {
        return t && std::find(hiddenTiles_.begin(), hiddenTiles_.end(), t) != hiddenTiles_.end();
    });
    // Shorter words get larger tiles: 9 letters give a scale of 1.0, 6 letters give 1.3.
    const float s = 1.0f + 0.1f * static_cast<float>(9 - size);
    if (gridObject_) gridObject_->scale = {s, s, 0};
    if (variant_.logGridBuild)
        for (UiObject* t : found) log("NAME : " + (t ? t->name() : std::string("null")));
    return found;
}

// Appends to keys_, so the caller empties it first or the 26 keys would be listed twice.
Turn::Tiles& Turn::findKeys() {
    for (char c = 'A'; c <= 'Z'; ++c) keys_.push_back(ui_.find(names::key(c)));
    return keys_;
}

void Turn::placeTypedLetter() {
    if (!pressedKey_.empty()) {
        // A cursor past the last row finds no cell: the letter is dropped.
        const Board::Typed typed = board_.type(pressedKey_[0]);
        if (typed.index) {
            UiObject* t = tileAt(*typed.index);
            // The letter is read back from the board, so the tile shows what was really stored.
            setTileText(*typed.index, board_.cell(*typed.index).letter);
            if (variant_.tileEffects) routines_.start(popTile(t, effects::kPopHold));
            log("UPDATE : " + std::to_string(typed.row) + "   " + std::to_string(board_.size()) + "   " +
                std::to_string(typed.column));
            log("KEY : " + (t ? t->name() : tileName(*typed.index)));
        }
    }
    // Emptied even when no cell took the letter, otherwise it would be tried again at the next
    // call.
    pressedKey_ = "";
}

UiObject* Turn::typingCursor() const {
    if (!revealDone_ || !shakeDone_) return nullptr;
    if (!keyboard_ || !keyboard_->live()) return nullptr;
    const std::optional<std::int32_t> cell = board_.cursorCell();
    return cell ? tileAt(*cell) : nullptr;
}

bool Turn::rowUnderWay() const {
    // Column 0 holds the given letter and the cursor starts at 1, so a value of 2 means one letter
    // has been typed.
    return !board_.over() && board_.cursor() > 1;
}

bool Turn::typeOrErase(const std::string& name) {
    if (name == names::kBackspace) {
        log("ICI ENLEVER LETTRE");
        const Board::Erased erased = board_.erase();
        if (erased.index) {
            if (variant_.tileEffects) routines_.start(shrinkTile(tileAt(*erased.index)));
            setTileText(*erased.index, Board::kEmpty);
        }
        // Shown even when nothing was erased, since the board may still have hints to report.
        show(erased.hints);
        return true;
    }
    if (name == names::kOk) return false;
    // Only one letter can wait: a second press before placeTypedLetter runs replaces the first.
    pressedKey_ = asciiUpper(name);
    // The first letter of a row takes the hints away.
    if (board_.cursor() == 1) show(board_.clearHints());
    return true;
}

Turn::Tiles Turn::currentRowTiles() const {
    Tiles row;
    for (std::int32_t c = 0; c < board_.size(); ++c)
        if (UiObject* t = tileAt(c + board_.size() * board_.row())) row.push_back(t);
    return row;
}

void Turn::buildGrid(const std::string& hidden) {
    log("Len :" + hidden + " : " + std::to_string(gridSize_));
    tiles_ = {};
    log("SIZE GIVEN : " + std::to_string(gridSize_));
    // Tiles must be in place before the first letter is written, since setTileText silently
    // ignores a cell without a tile.
    tiles_ = findTiles(gridSize_);
    keys_ = {};
    keys_ = findKeys();
    board_ = Board(hidden, gridSize_, variant_.lossAfterLastRow ? LastRowRule::Loses : LastRowRule::GoesOn);
    log("WORD : " + hidden);
    const char first = board_.firstLetter();
    if (!hidden.empty()) setTileText(0, first);
    if (variant_.logListSizes)
        log("LEN : dico_dev : " + std::to_string(hiddenWords_.size()) +
            "   dico_prop : " + std::to_string(guessList_.size()));
    // Narrowed by size and first letter, so it has to be rebuilt for each hidden word.
    candidates_ = buildCandidates(guessList_, gridSize_, first);
    log("Mots : " + std::to_string(candidates_.size()) +
        " mot rand : " + (candidates_.empty() ? std::string() : candidates_.back()));
    auto setFont = [&](UiObject* o) {
        if (TextPart* label = o ? o->label() : nullptr) {
            label->font = font_;
            label->fontSize = 70;
        }
    };
    for (UiObject* t : tiles_) setFont(t);
    for (UiObject* k : keys_) setFont(k);
}

// The tiles go back at the end of tiles_, not in their columns, so positions no longer match board
// cells until the next buildGrid. A second call before clearBoardState would add them twice.
void Turn::restoreHiddenTiles() {
    for (UiObject* t : hiddenTiles_) {
        t->setActive(true);
        tiles_.push_back(t);
    }
}

void Turn::clearBoardState() {
    tiles_.clear();
    hiddenTiles_.clear();
    keys_.clear();
    pressedKey_ = "";
    candidates_.clear();
    // The hidden word stays until the next grid is built.
    board_ = Board(board_.hidden(), 0);
}

// ---------------------------------------------------------------------------------------------
// Word lists and scoring

bool Turn::isInCandidates(const std::string& word) const {
    return isCandidate(candidates_, word);
}

std::vector<Score> Turn::scoreRowLogged(const std::string& guess) {
    if (variant_.logScoring) {
        log("Mot prop : " + guess + "..." + std::to_string(guess.size()));
        log("Mot a trouver : " + board_.hidden());
    }
    // The length comes from the board, not from the guess; the logging above does not affect the
    // scores.
    return scoreGuess(board_.hidden(), guess, board_.size());
}

}  // namespace kestrum
