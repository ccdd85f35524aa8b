#pragma once
// The game core shared by the three screen controllers: word lists and candidates, the board and
// typing, scoring, tile and key colouring, row hints, the tile effects and the reveal. Each screen
// derives from it and fills in the hooks of the shared start-up and turn (its own objects, its
// opening, its acceptance rule, its end of game); the few differences inside the shared operations
// are plain data (`CoreVariant`).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/word_lists.h"
#include "core/word_table.h"
#include "effects/reveal.h"
#include "effects/tile_effects.h"
#include "platform/screen.h"
#include "screens/common/notice.h"

namespace kestrum {

struct CoreVariant {
    std::int32_t startWordSize = 6;  // gridSize_ when the screen starts
    bool lossAfterLastRow = true;    // an accepted sixth row that is not the hidden word loses
    bool tileEffects = true;         // pop on typing, shrink on deleting, shake of a refused row
    bool colourAtOnce = false;       // colourRow paints the row at once (no reveal)
    bool logScoring = true;          // "Mot prop : " and "Mot a trouver : " lines
    bool logColourChanges = false;   // "Changing colour index :" lines
    bool logGridBuild = false;       // the tile-by-tile lines of findTiles
    bool logRevealDetails = true;    // "ROW DISP : " and "win : " lines
    bool logListSizes = true;        // the "LEN : dico_dev : " line of startGrid
};

RowRefusal refusalOf(const std::string& row);
// The layout's colour state that shows a cell's or a key's state.
ColourState colourStateOf(TileState state);

class GameCore : public Screen, protected effects::RevealTarget {
public:
    using Tiles = std::vector<UiObject*>;

    GameCore(const Context& context, CoreVariant variant);

    // How long the end panel stays before the player alone, before any advertisement.
    static constexpr double kAdvertisementAfterPanelSeconds = 2;

    // The game itself: hidden word, rows, cursor, letters, hints, outcome. The screen shows it and
    // never reads it back from the tiles.
    const Board& board() const { return board_; }

    // The tiles of the grid (row by row, as the board numbers its cells), the tiles of the layout's
    // columns past the word's size, and the keys A to Z.
    const Tiles& tiles() const { return tiles_; }
    const Tiles& hiddenTiles() const { return hiddenTiles_; }
    const Tiles& keys() const { return keys_; }
    // The size of the grid on screen, or of the next one drawn.
    std::int32_t gridSize() const { return gridSize_; }
    void setGridSize(std::int32_t size) { gridSize_ = size; }
    // A letter pressed this frame, placed by the frame's step.
    const std::string& pendingKey() const { return pressedKey_; }
    // The word lists: the hidden words, the accepted guesses, and the guesses of this grid's size and
    // first letter.
    const WordTable& hiddenWords() const { return hiddenWords_; }
    const WordTable& guessList() const { return guessList_; }
    const WordList& candidates() const { return candidates_; }
    // No reveal, no shake under way.
    bool revealDone() const { return revealDone_; }
    bool shakeDone() const { return shakeDone_; }

    // The shared start-up: layout references, the screen's own objects (`bindScreen`), the end
    // panels and the share control hidden, the cursor at row 0, column 1, then `openGame`.
    Status start() final;
    // Draws the screen in the theme and palette the player chose (settingsTheme, settingsPalette).
    void applyLook();

    // The turn. `Keyboard` is bound to every key of the on-screen keyboard; "Ok" submits the row.
    void pressKey();
    // Closes the end panel that was pressed.
    virtual void closePressedPanel();

    // The tiles and keys of the layout.
    Tiles findTiles(std::int32_t size);
    Tiles& findKeys();

    // Word lists and scoring.
    bool isInCandidates(const std::string& word) const;
    // A row scored against the hidden word, with its "Mot prop" lines on the screens that log them.
    std::vector<Score> scoreRowLogged(const std::string& guess);

    // Colours a cell (and the key of its letter) on the board, and shows it.
    void colourCell(std::int32_t index, TileState colour, char letter);
    // Shows what a transition of the board changed, in order.
    void show(const Board::Changes& changes);
    // Puts a saved grid on the board just built, and shows it.
    void restoreBoard(const Board::Saved& saved);

    // Tile effects.
    void scaleUp(UiObject* tile) { effects::scaleUp(tile); }
    void scaleDown(UiObject* tile) { effects::scaleDown(tile); }
    void restScale(UiObject* tile) { effects::restScale(tile); }
    Routine popTile(UiObject* tile, float time) { return effects::popTile(ui, ui.handle(tile), time); }
    Routine shrinkTile(UiObject* tile) { return effects::shrinkTile(ui, ui.handle(tile)); }
    Routine shakeRow(const Tiles& rowTiles) { return effects::shakeRow(ui, handles(rowTiles), shakeDone_); }
    Routine revealRow(const std::vector<Score>& scores, std::string guess, std::int32_t row,
                      std::int32_t letters);

    // Handles on tiles, for the routines that hold them across waits.
    std::vector<UiHandle> handles(const Tiles& tiles) const;

    // Tile `index` of tiles_, or null when the index is outside the grid.
    UiObject* tileAt(std::int32_t index) const;
    // The name of the layout's tile that shows cell `index` of the board.
    std::string tileName(std::int32_t index) const;

    const CoreVariant& variant() const { return variant_; }
    // The palette the screen is drawn in (the share text's squares follow it).
    const Palette& palette() const { return layout.palette; }

    // The tile at the cursor while a typed letter would go there: a game under way, the keyboard
    // on screen, no reveal or shake running, and room left in the row.
    UiObject* typingCursor() const override;
    bool rowUnderWay() const override;

protected:
    Tiles tiles_;
    Tiles hiddenTiles_;
    Tiles keys_;
    std::int32_t gridSize_ = 6;
    std::string pressedKey_;
    WordTable hiddenWords_;
    WordTable guessList_;
    WordList candidates_;
    bool shakeDone_ = true;
    bool revealDone_ = true;

    // Layout references.
    UiObject* gridObject_ = nullptr;
    UiObject* winPanel_ = nullptr;
    UiObject* lossPanel_ = nullptr;
    UiObject* keyboard_ = nullptr;
    UiObject* shareButton_ = nullptr;
    SharedString font_;  // shared by the labels of the tiles and keys

    // Resolves the layout references and checks that every tile and key is there.
    Status bindLayout();
    // Loads one text resource into a list, or takes the one the process loaded already (the
    // platform keeps them); the message names the file and the fault.
    Status loadList(const char* resource, WordTable& into);
    // The grid building shared by every startGrid, from its "Len :" line to the fonts: a new
    // board on `hidden`.
    void buildGrid(const std::string& hidden);

    // The per-frame placement of a waiting letter.
    void placeTypedLetter();
    // "Supp" and the letter keys, identical on every screen; false for any other name ("Ok").
    bool typeOrErase(const std::string& name);
    // The tiles of the current row, left to right.
    Tiles currentRowTiles() const;
    // The steps of clearing a grid for the next one (MainScreen::clearGrid): the hidden tiles
    // made active again and put back into tiles_, then (once the screen has whitened tiles and
    // keys) the board emptied.
    void restoreHiddenTiles();
    void clearBoardState();

    void dumpCoreFields(FieldSink& out) const;

    // The advertisement of a finished game, if `field` holds one that has loaded: never before the
    // player has had the end panel before them for `kAdvertisementAfterPanelSeconds`, and not once
    // a new grid has replaced the interstitial (or the game) meanwhile.
    Routine showAdvertisementAfterPanel(const std::shared_ptr<Interstitial>& field);

    // The short message of the screen ("notice" in the layout), hidden again after two seconds.
    void showNotice(const std::string& text) { notice_.show(routines, text); }

    // Start-up hooks: the objects of the screen's own layout, then what the screen does once the
    // common opening is done (lists, grid, saved game).
    virtual Status bindScreen() { return {}; }
    virtual Status openGame() = 0;

    // Turn hooks, in the order the submission of a row calls them. Every one but `rowAccepted`
    // does nothing unless the screen says otherwise.
    virtual bool rowAccepted(const std::string& row) const;  // the candidate test: isInCandidates
    virtual void beforeRowScored() {}
    virtual void afterRowAccepted() {}  // after the cursor moved and the loss test
    // The board as it will stand once the reveal of the row just accepted is over (every cell
    // coloured, the hints found, the next row's hints placed), given as the row is accepted. What
    // the screen keeps of a row (its grid, its record) is written here, so that a game ending
    // during the reveal, however it ends, has lost nothing; the reveal only shows it.
    virtual void keepAcceptedRow(const Board& /*settled*/) {}
    virtual void onRowRefused(RowRefusal /*why*/) {}  // before the shake
    // The notice beside the shake: too few letters, or not a word of the list.
    virtual std::string refusalNotice(RowRefusal why, const std::string& row) const;
    virtual void afterTurn() {}  // after the "Mot de row" line

    // Reveal hooks. The closing steps common to the reveal run in `revealClosed`; the screen adds
    // what follows its end-of-game check.
    virtual void endGame() = 0;
    virtual void afterEndGame(std::int32_t /*letters*/) {}
    virtual void onRevealOpened() {}
    virtual void onRevealClosed() {}

    void revealOpened() override;
    void revealTile(std::int32_t index, std::int32_t column, Score score, char letter) override;
    UiObject* revealedTile(std::int32_t index) override { return tileAt(index); }
    void revealClosed(std::int32_t row, std::int32_t letters) override;

    // The practice screen's next row gets its given letter at once.
    void giveFirstLetter() { show(board_.giveFirstLetter()); }

private:
    // "Ok": guard passed, the row is read, tested, accepted or refused, and the turn ends.
    void submitRow();
    // Colours the accepted row: revealed tile by tile, or at once.
    void colourRow(const Board::Submission& submission);
    // The board once the reveal of `submission` has run: what revealTile and revealClosed do to it.
    Board settledBoard(const Board::Submission& submission) const;
    void setTileText(std::int32_t index, char letter);

    Board board_;

    CoreVariant variant_;
    Notice notice_;
};

// How the dumps show references: an object by its name (null when absent), a list of objects as
// a list of names, an interstitial by its unit and whether it has loaded.
void dumpName(FieldSink& out, std::string_view field, const UiObject* object);
void dumpNames(FieldSink& out, std::string_view field, const GameCore::Tiles& objects);
void dumpInterstitial(FieldSink& out, std::string_view field,
                      const std::shared_ptr<Interstitial>& interstitial);

}  // namespace kestrum
