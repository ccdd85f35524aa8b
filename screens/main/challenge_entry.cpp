/*
 * Puts a typed entry, a finished code or a first visit's invitation where the grid stands, then
 * gives the grid back. kind_ says which of them holds the place and decides which keys and buttons
 * are answered; text_ holds the letters typed or the code shown. A way in from the grid calls
 * putGridAway before hiding it, and close() undoes the change and ends with bringGridBack. Letters
 * go through key() into text_ and show() redraws the line, until OK has submit() hand the text to
 * the callbacks in needs_.
 */
#include "screens/main/challenge_entry.h"

#include "core/challenge.h"
#include "core/word_lists.h"
#include "screens/common/names.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

void setText(UiObject* object, const std::string& text) {
    if (!object) return;
    if (TextPart* label = object->label()) label->text = text;
}

void setActive(UiObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

// The space goes in before the fifth letter, the ninth and so on, so none trails: eight letters
// give two groups and one space. For display alone; the code itself is kept and passed on
// ungrouped.
std::string groupedCode(const std::string& code) {
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += ' ';
        out += code[i];
    }
    return out;
}

// The bound actions capture this, so the object must stay at its address for as long as they can
// be called. Actions that belong to one state test kind_ first, and a press in another state does
// nothing.
ChallengeEntry::ChallengeEntry(UiTree& ui, const Layout& layout, Turn& turn, Clock& clock, Needs needs,
                               const BindOperation& bind)
    : ui_(ui),
      layout_(layout),
      turn_(turn),
      clock_(clock),
      needs_(std::move(needs)),
      panel_(ui.findAny(names::kChallengeEntry)),
      invitation_(ui.findAny(names::kChallengeInvitation)) {
    if (panel_) panel_->setActive(false);
    setActive(invitation_, false);
    bind("EnterChallenge", [this] { openFor(Kind::Code); });
    bind("CreateChallenge", [this] { openFor(Kind::Word); });
    bind("CancelEntry", [this] { close(); });
    bind("ShareChallengeCode", [this] {
        if (kind_ == Kind::Shown) needs_.shareAgain();
    });
    // The invitation goes away before its choice is acted on: the tutorial replaces the screen,
    // the challenge takes the grid's place.
    bind("PlayInvitation", [this] {
        if (kind_ != Kind::Invited) return;
        close();
        needs_.playInvitation();
    });
    bind("LearnFirst", [this] {
        if (kind_ != Kind::Invited) return;
        close();
        needs_.learnFirst();
    });
    setActive(ui_.findAny(names::kChallengeCodeShare), false);
}

// Switching between a code and a word while typing goes straight through: the text is dropped and
// putGridAway is called again with no bringGridBack between, so that callback must bear being
// repeated.
void ChallengeEntry::openFor(Kind kind) {
    // Not under a reveal or a shake: the grid they move is put away.
    if (!turn_.revealDone() || !turn_.shakeDone() || !panel_ || kind_ == Kind::Invited) return;
    // close() puts back the note, the cancel label and the share button that showCode() changed;
    // nothing below resets them.
    if (kind_ == Kind::Shown) close();
    // The entry stands in the grid's place: what stood over the grid closes with the record, or its
    // « Nouvelle grille » would build a grid while the grid is put away (its tiles then not found).
    needs_.putGridAway();
    kind_ = kind;
    text_.clear();
    turn_.gridObject()->setActive(false);
    turn_.shareButton()->setActive(false);
    // A finished game has its keyboard put away, and typing needs it.
    turn_.keyboard()->setActive(true);
    // The keys say nothing of a code: white until the grid is back.
    paintKeys(false);
    panel_->setActive(true);
    setText(ui_.findAny(names::kChallengeEntryTitle),
            kind == Kind::Code ? texts::kEnterCode : texts::kEnterWord);
    show();
}

// From a typed entry the grid is already away, so the keyboard goes and the lines are rewritten in
// the same panel; from the grid itself it is put away first. An invitation keeps its place and the
// code is not shown.
void ChallengeEntry::showCode(const std::string& code, const std::string& link) {
    if (!panel_ || kind_ == Kind::Invited) return;
    if (kind_ == Kind::None) {
        needs_.putGridAway();
        turn_.gridObject()->setActive(false);
        turn_.shareButton()->setActive(false);
        paintKeys(false);
    }
    kind_ = Kind::Shown;
    text_ = code;
    turn_.keyboard()->setActive(false);
    panel_->setActive(true);
    setText(ui_.findAny(names::kChallengeEntryTitle), texts::kChallengeCodeTitle);
    setText(ui_.findAny(names::kChallengeEntryText), groupedCode(code));
    if (UiObject* text = ui_.findAny(names::kChallengeEntryText))
        text->accessibleName = texts::fill(texts::kShownCodeName, {{"code", groupedCode(code)}});
    setText(ui_.findAny(names::kChallengeEntryNote),
            link.empty() ? std::string(texts::kChallengeCodeWhere) : link);
    setText(ui_.findAny(names::kChallengeEntryCancel), texts::kCloseCode);
    if (UiObject* cancel = ui_.findAny(names::kChallengeEntryCancel))
        cancel->accessibleName = texts::kCloseCode;
    setActive(ui_.findAny(names::kChallengeCodeShare), true);
}

// Refused without a word to the caller when anything else holds the place; invites() tells whether
// it took. The grid is put away here as for an entry, so close() serves both.
void ChallengeEntry::invite(const std::string& line) {
    if (!invitation_ || kind_ != Kind::None) return;
    needs_.putGridAway();
    kind_ = Kind::Invited;
    turn_.gridObject()->setActive(false);
    turn_.shareButton()->setActive(false);
    // Nothing to type until a choice is made.
    turn_.keyboard()->setActive(false);
    invitation_->setActive(true);
    setText(ui_.findAny(names::kInvitationText), line);
}

// Puts both panels away whichever was open. With nothing open it returns at once, so the grid, the
// keys and bringGridBack are left alone.
void ChallengeEntry::close() {
    if (kind_ == Kind::None) return;
    if (kind_ == Kind::Shown) {
        // The lines the typing of a code shows, back in place.
        setText(ui_.findAny(names::kChallengeEntryNote), texts::kEntryNote);
        setText(ui_.findAny(names::kChallengeEntryCancel), texts::kCancelEntry);
        if (UiObject* cancel = ui_.findAny(names::kChallengeEntryCancel))
            cancel->accessibleName = texts::kCancelEntry;
        setActive(ui_.findAny(names::kChallengeCodeShare), false);
    }
    // Reset before bringGridBack runs, so that whatever it calls finds open() false.
    kind_ = Kind::None;
    text_.clear();
    if (panel_) panel_->setActive(false);
    setActive(invitation_, false);
    turn_.gridObject()->setActive(true);
    paintKeys(true);
    // What goes under the grid is worked out from the board, not remembered from before: a game
    // still going gets its keyboard, a finished one its share button.
    const bool finished = turn_.board().over();
    turn_.keyboard()->setActive(!finished);
    turn_.shareButton()->setActive(finished);
    needs_.bringGridBack();
}

// A key's place in keys() gives its letter, so the list must stay in alphabetical order: index 0
// is A, index 4 is E.
void ChallengeEntry::paintKeys(bool asTheBoardHasThem) {
    for (std::size_t k = 0; k < turn_.keys().size(); ++k) {
        UiObject* key = turn_.keys()[k];
        if (!key || !key->image) continue;
        const char letter = static_cast<char>('A' + k);
        layout_.paint(*key,
                      asTheBoardHasThem ? colourStateOf(turn_.board().keyState(letter)) : ColourState::White);
    }
}

// With nothing typed, the accessible name says what the field is for instead of reading out the
// placeholder.
void ChallengeEntry::show() {
    // The letters typed, or a dot that holds the line's place.
    setText(ui_.findAny(names::kChallengeEntryText), text_.empty() ? texts::kEntryEmpty : text_);
    if (UiObject* text = ui_.findAny(names::kChallengeEntryText))
        text->accessibleName =
            text_.empty() ? std::string(kind_ == Kind::Word ? texts::kOwnWordField : texts::kEnterCode)
                          : text_;
}

void ChallengeEntry::key(const std::string& name) {
    if (kind_ == Kind::Shown || kind_ == Kind::Invited) return;
    if (name == names::kBackspace) {
        if (!text_.empty()) text_.pop_back();
    } else if (name == names::kOk) {
        // Returns without show(): submit() may have given the place back to the grid or to a made
        // code, and show() would write the typing line over it.
        submit();
        return;
    } else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Nine is the longest word submit() takes, so a tenth letter is dropped and the line stays
        // as it was.
        const std::size_t most = kind_ == Kind::Code ? kMaxChallengeCodeLength : 9;
        if (text_.size() < most) text_ += name;
    }
    show();
}

// A typed code is handed over as it is and the entry is not closed here, so closing it on success
// falls to openChallenge. A word is checked for size, then against the guesses, and a refusal
// leaves it typed under a notice.
void ChallengeEntry::submit() {
    if (kind_ == Kind::Code) {
        // A code that does not open stays typed, to be corrected.
        needs_.openChallenge(text_);
        return;
    }
    const std::string word = text_;
    // This also guards word[0] below, which an empty entry does not have.
    if (word.size() < 6 || word.size() > 9) {
        turn_.showNotice(texts::kWordSizeWanted);
        return;
    }
    // The list is narrowed to the word's size and first letter before the search: MAISON is looked
    // for among the guesses of six letters in M.
    if (!isCandidate(buildCandidates(turn_.guessList(), static_cast<std::int32_t>(word.size()), word[0]),
                     word)) {
        turn_.showNotice(texts::kUnknownWord);
        return;
    }
    const Result<std::string> code = makeChallengeCode({word, ChallengerResult::None, 0}, clock_.tickCount());
    if (!code) return;
    // Closed before sharing, so that a showCode() called from shareOwnWord starts from the grid
    // and puts it away afresh. The code is a local result, which the clearing of text_ does not
    // touch.
    close();
    needs_.shareOwnWord(code.value());
}

}  // namespace kestrum
