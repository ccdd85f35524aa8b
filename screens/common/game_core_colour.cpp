// The game core's colouring, hints, reveal hooks and dumps.

#include <nlohmann/json.hpp>

#include "core/scoring.h"
#include "screens/common/game_core.h"
#include "screens/common/names.h"

namespace kestrum {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Colouring and hints

ColourState colourStateOf(TileState state) {
    switch (state) {
        case TileState::Absent:
            return ColourState::Grey;
        case TileState::Misplaced:
            return ColourState::Yellow;
        case TileState::WellPlaced:
            return ColourState::Red;
        case TileState::Blank:
            break;
    }
    // Blank shares this return with any value outside the enumeration, so every path gives a
    // colour.
    return ColourState::White;
}

// Carries board changes to the tiles and keys without altering the board. The changes are applied
// in list order, so a later one for the same cell wins.
void GameCore::show(const Board::Changes& changes) {
    for (const Board::Change& change : changes) {
        switch (change.kind) {
            case Board::Change::Kind::Letter:
                setTileText(change.index, change.letter);
                break;
            case Board::Change::Kind::CellColour:
                if (variant_.logColourChanges)
                    log("Changing colour index :" + std::to_string(change.index) + "colour : " +
                        std::to_string(codeOf(change.state)) + " Lettre : " + std::string(1, change.letter));
                // A change for a cell with no tile or no image is skipped, and the rest of the
                // list still goes through.
                if (UiObject* tile = tileAt(change.index); tile && tile->image) {
                    layout.paint(*tile, colourStateOf(change.state));
                    // Overwritten at every repaint, so a cell that was a hint stops being one when
                    // a change without the flag arrives.
                    tile->hint = change.hint;
                }
                break;
            case Board::Change::Kind::KeyColour: {
                // 'C' gives 2. A character below 'A' wraps to a huge value, so the single size
                // test below rejects both ends.
                const auto k = static_cast<std::size_t>(change.letter - 'A');
                UiObject* key = k < keys_.size() ? keys_[k] : nullptr;
                if (key && key->image) layout.paint(*key, colourStateOf(change.state));
                break;
            }
        }
    }
}

// The cell's change is listed first; the key's follows only when the board reports one.
void GameCore::colourCell(std::int32_t index, TileState colour, char letter) {
    Board::Changes changes{{Board::Change::Kind::CellColour, index, letter, colour}};
    if (auto key = board_.colour(index, colour, letter).key) changes.push_back(*key);
    show(changes);
}

void GameCore::restoreBoard(const Board::Saved& saved) {
    show(board_.restore(saved));
}

void GameCore::colourRow(const Board::Submission& submission) {
    log("tab : " + std::to_string(submission.scores.size()));
    const std::int32_t row = submission.rowIndex, size = board_.size();
    // The reveal runs as a routine over time and does the colouring and hints through revealTile
    // and revealClosed, so nothing below may run as well.
    if (!variant_.colourAtOnce) {
        routines.start(revealRow(submission.scores, submission.row, row, size));
        return;
    }
    for (std::size_t i = 0; i < submission.scores.size(); ++i) {
        // Scores beyond the end of the row's text get the empty letter instead of reading past it.
        const char letter = i < submission.row.size() ? submission.row[i] : Board::kEmpty;
        const auto column = static_cast<std::int32_t>(i);
        // Row 2, column 3 with size 6 is cell 15.
        colourCell(column + row * size, tileStateOf(submission.scores[i]), letter);
        if (submission.scores[i] == Score::WellPlaced) board_.addHint(column, letter);
    }
    // revealClosed does not run on this path, so the next row's hints are placed here, after the
    // loop has recorded this row's. The last row has no successor, and a finished game gets no
    // hints.
    if (row + 1 < names::kRows && !board_.over()) show(board_.placeHints(row + 1));
}

// Plays the whole reveal on a copy, leaving board_ as it is for the real one. The steps must stay
// the same as those of revealTile and revealClosed, or what keepAcceptedRow receives would differ
// from what the player ends up seeing.
Board GameCore::settledBoard(const Board::Submission& submission) const {
    Board settled = board_;
    const std::int32_t size = settled.size();
    for (std::size_t i = 0; i < submission.scores.size(); ++i) {
        const auto column = static_cast<std::int32_t>(i);
        const char letter = i < submission.row.size() ? submission.row[i] : Board::kEmpty;
        (void)settled.colour(column + submission.rowIndex * size, tileStateOf(submission.scores[i]), letter);
        if (submission.scores[i] == Score::WellPlaced) settled.addHint(column, letter);
    }
    (void)settled.closeRow(submission.rowIndex);
    return settled;
}

Routine GameCore::revealRow(const std::vector<Score>& scores, std::string guess, std::int32_t row,
                            std::int32_t letters) {
    // This object is passed as the RevealTarget, which is how the effect reaches revealOpened,
    // revealTile and revealClosed.
    return effects::revealRow(*this, scores, std::move(guess), row, letters);
}

// ---------------------------------------------------------------------------------------------
// Reveal

void GameCore::revealOpened() {
    // From here until revealClosed, pressKey drops every press.
    revealDone_ = false;
    onRevealOpened();
}

void GameCore::revealTile(std::int32_t index, std::int32_t column, Score score, char letter) {
    colourCell(index, tileStateOf(score), letter);
    // The log flag is tested last on purpose of order: addHint must run for a well placed letter
    // even on screens that log nothing.
    if (score == Score::WellPlaced && board_.addHint(column, letter) && variant_.logRevealDetails)
        log("ROW DISP : " + std::to_string(column) + std::string(1, letter));
}

// The row is closed first, so that the outcome logged and the end-of-game step see the final
// board. revealDone_ turns true only after endGame and afterEndGame, which keeps keys blocked
// during both, and before onRevealClosed, which therefore sees the reveal as finished.
void GameCore::revealClosed(std::int32_t row, std::int32_t letters) {
    show(board_.closeRow(row));
    if (variant_.logRevealDetails)
        log("win : " + std::to_string(static_cast<std::int32_t>(board_.outcome())));
    endGame();
    afterEndGame(letters);
    revealDone_ = true;
    onRevealClosed();
}

// ---------------------------------------------------------------------------------------------
// Dumps

json objectNames(const GameCore::Tiles& objects) {
    json names = json::array();
    // An absent object is written as null instead of being skipped, so positions in the dump match
    // positions in the list.
    for (const UiObject* o : objects) names.push_back(o ? json(o->name()) : json(nullptr));
    return names;
}

json objectName(const UiObject* o) {
    return o ? json(o->name()) : json(nullptr);
}

Routine GameCore::showAdvertisementAfterPanel(const std::shared_ptr<Interstitial>& field) {
    // The field belongs to the screen, which outlives its routines.
    const std::shared_ptr<Interstitial>* current = &field;
    // This copy keeps the advertisement alive during the wait, even if the screen replaces its
    // own.
    const std::shared_ptr<Interstitial> ad = field;
    co_await waitSeconds(kAdvertisementAfterPanelSeconds);
    // The field is read again after the wait: a different interstitial, or a board no longer over,
    // means a new grid has taken the place of the finished game.
    if (!ad || *current != ad || !board_.over()) co_return;
    // One that has not loaded by now is passed over; there is no second wait.
    if (ad->isLoaded()) ad->show();
}

json interstitialState(const std::shared_ptr<Interstitial>& interstitial) {
    if (!interstitial) return nullptr;
    // Each inner pair starts with a string, so the JSON library builds an object and not an array
    // of arrays.
    return {{"unit", interstitial->unit()}, {"loaded", interstitial->isLoaded()}};
}

// The keys are the dump's own names and differ from the members', so renaming a member must leave
// them alone.
void GameCore::dumpCoreFields(json& out) const {
    out["go_list"] = objectNames(tiles_);
    out["go_list_inac"] = objectNames(hiddenTiles_);
    out["key_list"] = objectNames(keys_);
    json acc = json::object();
    // JSON object keys are strings, hence the one-character string made from each letter.
    for (const auto& [letter, state] : board_.knownLetters()) acc[std::string(1, letter)] = codeOf(state);
    out["acc_let"] = acc;
    out["word_size"] = gridSize_;
    out["word_oft_day"] = board_.hidden();
    out["key_pressed"] = pressedKey_;
    out["current_row"] = board_.row();
    out["current_col"] = board_.cursor();
    // Only the sizes of the three word lists are written, not their words.
    out["dico_dev"] = hiddenWords_.size();
    out["dico_prop"] = guessList_.size();
    out["dico_rest"] = candidates_.size();
    json hints = json::object();
    // Columns become text keys: the letter R known at column 2 is written as "2": "R".
    for (const auto& [column, letter] : board_.hints())
        hints[std::to_string(column)] = std::string(1, letter);
    out["row_display"] = hints;
    out["win"] = static_cast<std::int32_t>(board_.outcome());
    out["wrongWordAnimDone"] = shakeDone_;
    out["goodWordAnimDone"] = revealDone_;
    out["grid"] = objectName(gridObject_);
    out["win_canvas"] = objectName(winPanel_);
    out["loose_canvas"] = objectName(lossPanel_);
    out["keyboard_obj"] = objectName(keyboard_);
    out["share_obj"] = objectName(shareButton_);
    // Read from the layout at the time of the dump, so the sprites are those in use now.
    out["img_white"] = layout.stateSprite(ColourState::White);
    out["img_yellow"] = layout.stateSprite(ColourState::Yellow);
    out["img_red"] = layout.stateSprite(ColourState::Red);
    out["img_grey"] = layout.stateSprite(ColourState::Grey);
    out["font"] = font_.str();
}

}  // namespace kestrum
