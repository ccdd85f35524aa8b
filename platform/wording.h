#pragma once
// Words that name how the player acts, which differ from one front-end to another: « Fais
// glisser » means something on a screen that is dragged and nothing in a terminal, where the
// arrows turn the pages. A text writes `{name}` where such words go, in a layout or in a text a
// screen shows; the wording file (data/wording.json) gives, in one place, the words of each name
// for each kind of front-end:
//
//   { "pages": { "window": "Fais glisser pour lire\nla suite →", "terminal": "…" }, ... }
//
// Every name has the words of every kind. The host puts the words of its front-end in place of
// the names in every text of the tree (App::setWording), after each call into the screen.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrum {

class UiTree;

class Wording {
public:
    // The kinds of front-end a wording file speaks for.
    static constexpr const char* kWindow = "window";
    static constexpr const char* kTerminal = "terminal";
    static constexpr const char* kTouch = "touch";  // the browser, on a phone's screen as on a desktop
    static const std::vector<std::string>& kinds();

    Wording() = default;
    explicit Wording(std::map<std::string, std::string, std::less<>> words) : words_(std::move(words)) {}

    // `text` with every `{name}` of a known name replaced by its words; the rest as it is.
    std::string expand(std::string_view text) const;
    // Expands every text label of the tree.
    void expandTree(const UiTree& tree) const;
    // Whether some text of the tree names words of this wording (expandTree would change it).
    bool namedInTree(const UiTree& tree) const;

    const std::map<std::string, std::string, std::less<>>& words() const { return words_; }

private:
    std::map<std::string, std::string, std::less<>> words_;
};

// The words of front-end kind `kind` in the wording file at `path`; the message names the file
// and the fault (not JSON, a name without the words of some kind, words that are not text).
Result<Wording> loadWording(const std::string& path, const std::string& kind);

// Every kind's words of every name in the file, for the tests that check each can be drawn.
Result<std::vector<std::string>> allWordings(const std::string& path);

}  // namespace kestrum
