#pragma once
// What the main screen shares: « Partager » under a finished grid (ShareText) copies the text its
// mode writes and sends it, and a win copies it alone; « Défier un ami » (ChallengeFriend) makes
// the finished grid's word into a code and shares its link, and a word of the player's own is
// shared the same way. Each copy goes to the clipboard with a notice; the share sheet (none inside
// the editor) takes the focus, and a share is under way until the focus comes back: a press to
// share meanwhile does nothing.

#include <functional>
#include <string>
#include <utility>

#include "platform/routine.h"
#include "platform/screen.h"
#include "screens/common/turn.h"
#include "screens/main/grid_mode.h"
#include "screens/main/panel.h"

namespace kestrum {

class ShareActions {
public:
    struct Needs {
        // The grid on screen: its mode, and its rows with the mode they were played in.
        std::function<const GridMode&()> mode;
        std::function<PlayedGrid()> playedGrid;
        std::function<void(const std::string& text)> showNotice;
        // « Défier en retour » on a friend's challenge: a word of the player's own, typed in the
        // grid's place.
        std::function<void()> askForOwnWord;
        // A challenge made: its code and its link ("" for none) shown in the grid's place.
        std::function<void(const std::string& code, const std::string& link)> showCode;
    };
    ShareActions(const Turn& turn, Platform& platform, Routines& routines, Needs needs,
                 const BindOperation& bind);

    // « Partager »: the result copied and sent.
    void shareResult();
    // A win: the result copied, and sent nowhere.
    void copyResult();
    // « Défier un ami » on the end panels of a finished grid.
    void challengeFriend();
    // The challenge of `code` shared, `opening` the line its text opens with.
    void shareChallenge(const std::string& opening, const std::string& code);
    // « Partager » under a code shown: the challenge last shared, again.
    void shareChallengeAgain();

    void focusChanged(bool focused) { hasFocus_ = focused; }
    // "isFocus" and "isProcessing" (a share under way) of the dumps.
    void dumpFields(FieldSink& out) const;

private:
    Routine copyAndShareResult(bool copyOnly);
    Routine sendShare(std::string message, std::string title);

    const Turn& turn_;
    Platform& platform_;
    Routines& routines_;
    Needs needs_;
    // The window has the focus (a share waits for it to come back), and a share is under way.
    bool hasFocus_ = false;
    bool sharing_ = false;
    // The text and title of the challenge last shared, for « Partager » under its code.
    std::pair<std::string, std::string> lastChallengeShare_;
};

}  // namespace kestrum
