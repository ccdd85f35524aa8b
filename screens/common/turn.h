#pragma once
// The turn that the three game screens play, each owning one: the word lists and candidates, the
// board and typing, scoring, tile and key colouring, row hints, the tile effects and the reveal.
// A screen gives its turn the few rules it decides (`TurnRules`: its acceptance rule, what it keeps
// of a row, its end of game) and the differences inside the shared steps as plain data
// (`CoreVariant`); it reads the turn through the turn's accessors, and never holds its data.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/word_lists.h"
#include "core/word_table.h"
#include "effects/reveal.h"
#include "effects/tile_effects.h"
#include "platform/screen.h"
#include "screens/common/colour_words.h"
#include "screens/common/notice.h"

namespace kestrum {

struct CoreVariant {
    std::int32_t startWordSize = 6;  // the grid's size when the screen starts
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
// The notice beside the shake of a refused row: too few letters, or not a word of the list.
std::string refusalNoticeOf(RowRefusal why);

// What a screen decides in the turn, called in the order the submission of a row and its reveal
// run. Every one but `rowAccepted` and `rowRevealed` does nothing unless the screen says otherwise.
class TurnRules {
public:
    virtual ~TurnRules() = default;
    // Whether the row is accepted (the candidate test, `Turn::isInCandidates`, on most screens).
    virtual bool rowAccepted(const std::string& row) const = 0;
    // An accepted row, before it is scored: the board is as it was before the row.
    virtual void beforeRowScored() {}
    // The board as it will stand once the reveal of the row just accepted is over (every cell
    // coloured, the hints found, the next row's hints placed), given as the row is accepted. What
    // the screen keeps of a row (its grid, its record) is written here, so that a game ending
    // during the reveal, however it ends, has lost nothing; the reveal only shows it.
    virtual void keepAcceptedRow(const Board& /*settled*/) {}
    // After the cursor moved and the loss test.
    virtual void afterRowAccepted() {}
    // A refused row, before the shake, and the notice beside it.
    virtual void onRowRefused(RowRefusal /*why*/) {}
    virtual std::string refusalNotice(RowRefusal why, const std::string& /*row*/) const {
        return refusalNoticeOf(why);
    }
    // After the "Mot de row" line of every submission.
    virtual void afterTurn() {}
    // The reveal of a row of `letters` letters opens, and has closed: the board shows its end of
    // game in `rowRevealed`; `onRevealClosed` follows once the turn takes presses again.
    virtual void onRevealOpened() {}
    virtual void rowRevealed(std::int32_t letters) = 0;
    virtual void onRevealClosed() {}
};

class Turn : private effects::RevealTarget {
public:
    using Tiles = std::vector<UiObject*>;

    Turn(const Screen::Context& context, CoreVariant variant, TurnRules& rules);
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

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

    // The layout's objects that every game screen has.
    UiObject* gridObject() const { return gridObject_; }
    UiObject* winPanel() const { return winPanel_; }
    UiObject* lossPanel() const { return lossPanel_; }
    UiObject* keyboard() const { return keyboard_; }
    UiObject* shareButton() const { return shareButton_; }

    // The shared start-up: the look, the layout references, the screen's own objects
    // (`bindScreen`), the end panels and the share control hidden, the cursor at row 0, column 1,
    // then the screen's opening (`openGame`).
    Status start(const std::function<Status()>& bindScreen, const std::function<Status()>& openGame);
    // Draws the screen in the theme and palette the player chose (settingsTheme, settingsPalette),
    // and names the colours of a result in the rules and help in that palette's words.
    void applyLook();
    // Loads the hidden words ("dicoDeviner") or the accepted guesses ("dicoProposer"), or takes
    // the ones the process loaded already (the platform keeps them); the message names the file and
    // the fault.
    Status loadHiddenWords();
    Status loadGuesses();

    // The turn. `Keyboard` is bound to every key of the on-screen keyboard; "Ok" submits the row.
    void pressKey();
    // Closes the end panel that was pressed.
    void closePressedPanel();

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
    // The practice screen's next row gets its given letter at once.
    void giveFirstLetter() { show(board_.giveFirstLetter()); }

    // Tile effects.
    Routine popTile(UiObject* tile, float time) { return effects::popTile(ui_, ui_.handle(tile), time); }
    Routine shrinkTile(UiObject* tile) { return effects::shrinkTile(ui_, ui_.handle(tile)); }
    Routine shakeRow(const Tiles& rowTiles) { return effects::shakeRow(ui_, handles(rowTiles), shakeDone_); }
    Routine revealRow(const std::vector<Score>& scores, std::string guess, std::int32_t row,
                      std::int32_t letters);

    // Handles on tiles, for the routines that hold them across waits.
    std::vector<UiHandle> handles(const Tiles& tiles) const;

    // Tile `index` of the grid's tiles, or null when the index is outside the grid.
    UiObject* tileAt(std::int32_t index) const;
    // The name of the layout's tile that shows cell `index` of the board.
    std::string tileName(std::int32_t index) const;

    const CoreVariant& variant() const { return variant_; }
    // The palette the screen is drawn in (the share text's squares follow it).
    const Palette& palette() const { return layout_.palette; }

    // The tile at the cursor while a typed letter would go there: a game under way, the keyboard
    // on screen, no reveal or shake running, and room left in the row.
    UiObject* typingCursor() const;
    // A row is being typed (its given letter and at least one more), in a game not over.
    bool rowUnderWay() const;

    // The grid building shared by every screen's new grid, from its "Len :" line to the fonts: a
    // new board on `hidden`.
    void buildGrid(const std::string& hidden);
    // The per-frame placement of a waiting letter.
    void placeTypedLetter();
    // "Supp" and the letter keys, identical on every screen; false for any other name ("Ok").
    bool typeOrErase(const std::string& name);
    // The tiles of the current row, left to right.
    Tiles currentRowTiles() const;
    // The steps of clearing a grid for the next one (MainScreen::clearGrid): the hidden tiles
    // made active again and put back among the tiles, then (once the screen has whitened tiles
    // and keys) the board emptied.
    void restoreHiddenTiles();
    void clearBoardState();

    // The turn's fields of the headless front-end's dumps.
    void dumpFields(FieldSink& out) const;

    // The advertisement of a finished game, if `field` holds one that has loaded: never before the
    // player has had the end panel before them for `kAdvertisementAfterPanelSeconds`, and not once
    // a new grid has replaced the interstitial (or the game) meanwhile.
    Routine showAdvertisementAfterPanel(const std::shared_ptr<Interstitial>& field);

    // The short message of the screen ("notice" in the layout), hidden again after two seconds.
    void showNotice(const std::string& text) { notice_.show(routines_, text); }

private:
    // Resolves the layout references and checks that every tile and key is there.
    Status bindLayout();
    Status loadList(const char* resource, WordTable& into);
    // "Ok": guard passed, the row is read, tested, accepted or refused, and the turn ends.
    void submitRow();
    // Colours the accepted row: revealed tile by tile, or at once.
    void colourRow(const Board::Submission& submission);
    // The board once the reveal of `submission` has run: what revealTile and revealClosed do to it.
    Board settledBoard(const Board::Submission& submission) const;
    void setTileText(std::int32_t index, char letter);
    void log(std::string line) { platform_.log.write(std::move(line)); }

    void revealOpened() override;
    void revealTile(std::int32_t index, std::int32_t column, Score score, char letter) override;
    UiObject* revealedTile(std::int32_t index) override { return tileAt(index); }
    void revealClosed(std::int32_t row, std::int32_t letters) override;

    UiTree& ui_;
    const Layout& layout_;
    Platform& platform_;
    ScreenHost& host_;
    Routines& routines_;
    const std::string layoutPath_;
    TurnRules& rules_;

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

    Board board_;
    CoreVariant variant_;
    Notice notice_;
    // The texts that name the colours of a result, kept at the first look and written in each.
    ColourWords colourWords_;
    bool colourWordsKept_ = false;
};

// A screen that plays a turn: it owns one, which its readers (tests, the fuzz targets) reach here.
class GameScreen : public Screen {
public:
    // Binds the rules' buttons, the same on every screen that plays a grid.
    explicit GameScreen(const Context& context);
    virtual const Turn& turn() const = 0;
};

// How the dumps show references: an object by its name (null when absent), a list of objects as
// a list of names, an interstitial by its unit and whether it has loaded.
void dumpName(FieldSink& out, std::string_view field, const UiObject* object);
void dumpNames(FieldSink& out, std::string_view field, const Turn::Tiles& objects);
void dumpInterstitial(FieldSink& out, std::string_view field,
                      const std::shared_ptr<Interstitial>& interstitial);

}  // namespace kestrum
