// The turn's colouring, hints, reveal hooks and dumps.

#include "core/scoring.h"
#include "screens/common/names.h"
#include "screens/common/turn.h"

namespace kestrum {

// ---------------------------------------------------------------------------------------------
// Colouring and hints

ColourState colourStateOf(TileState state) {
    // A blank tile leaves the switch and gets white from the final return, as would a value
    // outside the four cases.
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
    return ColourState::White;
}

// Draws what the board reports, in list order, and decides nothing itself. A change whose tile or
// key is missing, or has no image, is skipped without an error.
void Turn::show(const Board::Changes& changes) {
    for (const Board::Change& change : changes) {
        switch (change.kind) {
            case Board::Change::Kind::Letter:
                setTileText(change.index, change.letter);
                break;
            case Board::Change::Kind::CellColour:
                // Logged before the tile is looked up, so the log holds the change even when there
                // is no tile to paint.
                if (variant_.logColourChanges)
                    log("Changing colour index :" + std::to_string(change.index) + "colour : " +
                        std::to_string(codeOf(change.state)) + " Lettre : " + std::string(1, change.letter));
                if (UiObject* tile = tileAt(change.index); tile && tile->image) {
                    layout_.paint(*tile, colourStateOf(change.state));
                    tile->hint = change.hint;
                }
                break;
            case Board::Change::Kind::KeyColour: {
                // One range test covers both ends: 'C' gives 2, while a character below 'A' gives
                // a negative number that the cast turns into a huge index, which fails the size
                // test and leaves the key null.
                const auto k = static_cast<std::size_t>(change.letter - 'A');
                UiObject* key = k < keys_.size() ? keys_[k] : nullptr;
                if (key && key->image) layout_.paint(*key, colourStateOf(change.state));
                break;
            }
        }
    }
}

// Colours one cell on the board and on the screen together. The cell's change is built here, and
// the board adds one for the keyboard key only when it returns one, so the key is painted after
// its cell.
void Turn::colourCell(std::int32_t index, TileState colour, char letter) {
    Board::Changes changes{{Board::Change::Kind::CellColour, index, letter, colour}};
    if (auto key = board_.colour(index, colour, letter).key) changes.push_back(*key);
    show(changes);
}

void Turn::restoreBoard(const Board::Saved& saved) {
    show(board_.restore(saved));
}

// Shows an accepted row in one of two ways. With `colourAtOnce` the whole row is coloured before
// this returns; otherwise a routine is started, and the caller must not count on the live board
// having the row's colours yet.
void Turn::colourRow(const Board::Submission& submission) {
    log("tab : " + std::to_string(submission.scores.size()));
    const std::int32_t row = submission.rowIndex, size = board_.size();
    if (!variant_.colourAtOnce) {
        routines_.start(revealRow(submission.scores, submission.row, row, size));
        return;
    }
    for (std::size_t i = 0; i < submission.scores.size(); ++i) {
        // A row shorter than its scores is filled out with the empty letter rather than read past
        // its end.
        const char letter = i < submission.row.size() ? submission.row[i] : Board::kEmpty;
        const auto column = static_cast<std::int32_t>(i);
        // Cells are numbered row by row: with 6 letters, column 3 of row 2 is cell 3 + 2 * 6 = 15.
        colourCell(column + row * size, tileStateOf(submission.scores[i]), letter);
        if (submission.scores[i] == Score::WellPlaced) board_.addHint(column, letter);
    }
    if (row + 1 < names::kRows && !board_.over()) show(board_.placeHints(row + 1));
}

// Works out on a copy the board as it will stand once the row is revealed. `submitRow` hands it to
// the rules before the reveal starts, so the live board and the screen must stay untouched here.
// The steps mirror `revealTile` and `revealClosed`: a change to what those do to the board belongs
// here too.
Board Turn::settledBoard(const Board::Submission& submission) const {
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

Routine Turn::revealRow(const std::vector<Score>& scores, std::string guess, std::int32_t row,
                        std::int32_t letters) {
    return effects::revealRow(*this, scores, std::move(guess), row, letters);
}

// ---------------------------------------------------------------------------------------------
// Reveal

void Turn::revealOpened() {
    // While this is false, `pressKey` drops every press; `revealClosed` must run to let the player
    // type again.
    revealDone_ = false;
    rules_.onRevealOpened();
}

void Turn::revealTile(std::int32_t index, std::int32_t column, Score score, char letter) {
    colourCell(index, tileStateOf(score), letter);
    // The order of the tests matters: `addHint` changes the board, so it has to come before the
    // logging flag, or hints would be kept only when details are logged.
    if (score == Score::WellPlaced && board_.addHint(column, letter) && variant_.logRevealDetails)
        log("ROW DISP : " + std::to_string(column) + std::string(1, letter));
}

// The board closes the row first, so the logged outcome and both rule hooks see it closed. Keys
// are accepted again between the two hooks: `rowRevealed` still runs with the reveal marked as
// open, `onRevealClosed` with it done.
void Turn::revealClosed(std::int32_t row, std::int32_t letters) {
    show(board_.closeRow(row));
    if (variant_.logRevealDetails)
        log("win : " + std::to_string(static_cast<std::int32_t>(board_.outcome())));
    rules_.rowRevealed(letters);
    revealDone_ = true;
    rules_.onRevealClosed();
}

// ---------------------------------------------------------------------------------------------
// Dumps

void dumpNames(FieldSink& out, std::string_view field, const Turn::Tiles& objects) {
    out.list(field, [&](FieldList& names) {
        for (const UiObject* o : objects) {
            // A missing object is written as null rather than skipped, so each name keeps its
            // position in the list.
            if (o)
                names.text(o->name());
            else
                names.null();
        }
    });
}

void dumpName(FieldSink& out, std::string_view field, const UiObject* o) {
    if (o)
        out.text(field, o->name());
    else
        out.null(field);
}

Routine Turn::showAdvertisementAfterPanel(const std::shared_ptr<Interstitial>& field) {
    // The field belongs to the screen, which outlives its routines_.
    const std::shared_ptr<Interstitial>* current = &field;
    // This copy keeps the advertisement alive through the wait, and is what the field is compared
    // with afterwards.
    const std::shared_ptr<Interstitial> ad = field;
    co_await waitSeconds(kAdvertisementAfterPanelSeconds);
    // Things may have changed during the wait: nothing is shown if there was no advertisement, if
    // the field now holds another one, or if the board is no longer at the end of a game.
    if (!ad || *current != ad || !board_.over()) co_return;
    // One that has not loaded by now is passed over; there is no second try.
    if (ad->isLoaded()) ad->show();
}

void dumpInterstitial(FieldSink& out, std::string_view field,
                      const std::shared_ptr<Interstitial>& interstitial) {
    if (!interstitial) return out.null(field);
    out.object(field, [&](FieldSink& ad) {
        ad.field("unit", interstitial->unit());
        ad.field("loaded", interstitial->isLoaded());
    });
}

// Writes the turn's state under fixed field names, some of which differ from the members:
// `word_size` is `gridSize_`. A reader of the dump depends on those names, so renaming a member
// must not change them.
void Turn::dumpFields(FieldSink& out) const {
    dumpNames(out, legacy::fields::kLiveTiles, tiles_);
    dumpNames(out, legacy::fields::kHiddenTiles, hiddenTiles_);
    dumpNames(out, "key_list", keys_);
    out.object(legacy::fields::kKnownLetters, [&](FieldSink& known) {
        for (const auto& [letter, state] : board_.knownLetters())
            known.field(std::string(1, letter), codeOf(state));
    });
    out.field("word_size", gridSize_);
    out.field(legacy::fields::kHiddenWord, board_.hidden());
    out.field("key_pressed", pressedKey_);
    out.field("current_row", board_.row());
    out.field("current_col", board_.cursor());
    // The word lists are written as their sizes only, not their words.
    out.field(legacy::fields::kHiddenWordCount, hiddenWords_.size());
    out.field(legacy::fields::kGuessCount, guessList_.size());
    out.field(legacy::fields::kCandidateCount, candidates_.size());
    out.object("row_display", [&](FieldSink& hints) {
        for (const auto& [column, letter] : board_.hints())
            hints.field(std::to_string(column), std::string(1, letter));
    });
    out.field("win", static_cast<std::int32_t>(board_.outcome()));
    out.field("wrongWordAnimDone", shakeDone_);
    out.field("goodWordAnimDone", revealDone_);
    dumpName(out, "grid", gridObject_);
    dumpName(out, "win_canvas", winPanel_);
    dumpName(out, "loose_canvas", lossPanel_);
    dumpName(out, "keyboard_obj", keyboard_);
    dumpName(out, "share_obj", shareButton_);
    out.field("img_white", layout_.stateSprite(ColourState::White));
    out.field("img_yellow", layout_.stateSprite(ColourState::Yellow));
    out.field("img_red", layout_.stateSprite(ColourState::Red));
    out.field("img_grey", layout_.stateSprite(ColourState::Grey));
    out.field("font", font_.str());
}

}  // namespace kestrum
