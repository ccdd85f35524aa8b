#pragma once
// The entry of a friend's challenge code (« Défi », EnterChallenge) or of a word of one's own to
// send (« Créer un défi », CreateChallenge), typed on the game's keyboard in the grid's place until
// « OK » or « Annuler » (CancelEntry). While it is open the keys say nothing of the board: white.
// Once a challenge is made, the same place shows its code, grouped to be read out, and its link:
// the player has it on screen whatever the clipboard did, « Partager » again, « Fermer ». On a first
// visit by a challenge's link, the same place holds the invitation (« Un ami te défie : 8 lettres »)
// until the player chooses « Jouer le défi » (PlayInvitation) or « Apprendre d'abord » (LearnFirst).

#include "screens/common/turn.h"
#include "screens/main/panel.h"

namespace kestrum {

// A code as it is shown and read out: in groups of four letters (« QVTJ LEFQ UV »).
std::string groupedCode(const std::string& code);

class ChallengeEntry {
public:
    enum class Kind { None, Code, Word, Shown, Invited };
    struct Needs {
        // What the screen puts away while the entry stands in the grid's place (the panels over the
        // grid, the selector, the day's title), and brings back after.
        std::function<void()> putGridAway;
        std::function<void()> bringGridBack;
        // A code typed: opens the challenge, false when it does not open (it stays typed).
        std::function<bool(const std::string& code)> openChallenge;
        // A word of one's own, made into a code: shared.
        std::function<void(const std::string& code)> shareOwnWord;
        // « Partager » under a code shown: the challenge shared again.
        std::function<void()> shareAgain;
        // The invitation's choices, once it is put away: the challenge after the rules in short, or
        // the tutorial first.
        std::function<void()> playInvitation;
        std::function<void()> learnFirst;
    };
    ChallengeEntry(UiTree& ui, const Layout& layout, Turn& turn, Clock& clock, Needs needs,
                   const BindOperation& bind);

    bool open() const { return kind_ != Kind::None; }
    // Opens the entry; not under a reveal or a shake, whose grid would be put away.
    void openFor(Kind kind);
    void close();
    // Shows a challenge's code in the grid's place, and its link ("" for none).
    void showCode(const std::string& code, const std::string& link);
    bool showsCode() const { return kind_ == Kind::Shown; }
    // The invitation of a first visit by a challenge's link, in the grid's place: `line` says who
    // waits and the size of the word. Only in place of nothing else.
    void invite(const std::string& line);
    bool invites() const { return kind_ == Kind::Invited; }
    // A key of the game's keyboard while the entry is open: a letter, « Supp », or « OK ».
    void key(const std::string& name);

private:
    void submit();
    void show();
    // The keys in the colours the board gives their letters, or all white while a code is typed.
    void paintKeys(bool asTheBoardHasThem);

    UiTree& ui_;
    const Layout& layout_;
    Turn& turn_;
    Clock& clock_;
    Needs needs_;
    UiObject* panel_;
    UiObject* invitation_;
    Kind kind_ = Kind::None;
    std::string text_;
};

}  // namespace kestrum
