#pragma once
// The UI object tree of a screen: named objects with a parent, children, an active flag, a local
// position and scale, a size, and optional parts (image, button, text label, scroll view).
//
// An object is live when it and all its ancestors are active. Look-up by name finds live objects
// only, the first one in tree order, as a player could only ever reach those.
//
// The layout also says what each object is for (its role, and the accessible name of a control),
// so that front-ends draw a scene they are told about instead of one they guess; they read it
// through the scene view (platform/scene_view.h), never by name.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrum {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Colour&) const = default;
};

// What an object is for. Front-ends draw and operate objects by role.
enum class Role : std::uint8_t {
    Group,          // a container or decoration with no meaning of its own
    Title,          // a heading, or the message of a panel
    Label,          // a line of text
    Notice,         // a short message about what just happened
    Button,         // a control that a press operates
    Grid,           // the container of the tiles
    Tile,           // one cell of the grid: a letter on a colour state
    Keyboard,       // the container of the keys
    Key,            // a key of the on-screen keyboard
    Selector,       // a scroll view of choices (the grid size)
    SelectorItem,   // one choice of a selector
    Carousel,       // a full-screen scroll view of pages (the rules)
    CarouselPage,   // one page of a carousel
    Panel,          // a full-screen panel over the screen, closed by a press
    HelpPanels,     // the container of the help panels of a tutorial
    HelpPanel,      // one help panel
    Advertisement,  // a full-screen advertisement
};

// Whether a role is drawn over the whole screen and takes the input while it is up: a panel, a
// carousel, an advertisement.
inline bool isOverlay(Role role) {
    return role == Role::Panel || role == Role::Carousel || role == Role::Advertisement;
}

// The name the layouts spell a role with ("selector_item"), and back; false for an unknown name.
std::string_view roleName(Role role);
bool parseRole(std::string_view name, Role& out);

// The colour state of a tile or a key: what its colour says about its letter. The sprite it is
// drawn with follows from it (Layout::stateSprite).
enum class ColourState : std::uint8_t { White, Grey, Yellow, Red };
inline constexpr ColourState kColourStates[] = {ColourState::White, ColourState::Grey, ColourState::Yellow,
                                                ColourState::Red};
std::string_view colourStateName(ColourState state);  // "white", "grey", "yellow", "red"
bool parseColourState(std::string_view name, ColourState& out);

// Where a tile or a key sits among its kind: row and column from 0 (the layout's rows of tiles, the
// rows of the keyboard), and how many columns it spans (a wide key, 2).
struct Cell {
    int row = 0, column = 0, span = 1;
    bool operator==(const Cell&) const = default;
};

// Where a text sits in a table a screen reader reads (the record): row 0 holds the column headers,
// column 0 the row headers. What the cell says is the object's accessible name, else its text.
struct TableCell {
    int row = 0, column = 0;
    bool operator==(const TableCell&) const = default;
};

// A string that its copies share: copying one copies a pointer. It holds what the layout gives and
// nothing changes in place (an object's name, a text's font), the same in every copy of a tree: a
// screen's start copies a tree of a few hundred objects, and each of these strings longer than a
// short string's room (the font "dejavu-sans-bold" of every text) was an allocation there and a
// free at the screen's end. Giving it another value replaces it; it never changes in place.
class SharedString {
public:
    SharedString() = default;
    SharedString(std::string_view text)
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(text)) {}
    SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
    SharedString(const char* text) : SharedString(std::string_view(text)) {}

    const std::string& str() const { return text_ ? *text_ : none(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    friend bool operator==(const SharedString& a, const SharedString& b) {
        return a.text_ == b.text_ || a.str() == b.str();
    }
    friend bool operator==(const SharedString& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SharedString& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedString& a, const char* b) { return a.str() == b; }
    // Joined with other strings as a std::string would be.
    friend std::string operator+(std::string a, const SharedString& b) { return a += b.str(); }
    friend std::string operator+(const SharedString& a, std::string_view b) {
        return std::string(a.str()).append(b);
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedString& s);

private:
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text_;
};

struct ImagePart {
    std::string sprite;  // name of a sprite of the layout, "" for none
};

struct ButtonPart {
    Colour rest;            // tint while not pressed
    Colour selected;        // tint while selected
    std::string operation;  // name of the controller operation a press calls, "" for none
    std::string restColour = {}, selectedColour = {};  // the palette colours of the tints, "" for none
};

enum class TextAlign { Centre, Left };

struct TextPart {
    std::string text;
    SharedString font;  // the name of one of the layout's fonts
    int fontSize = 40;
    Colour colour{0, 0, 0, 1};
    TextAlign align = TextAlign::Centre;
    std::string colourName = {};  // the palette colour it was given, "" for none
};

// A horizontal list whose items (the children of `content`) snap to the centre; see scroll_view.h.
struct ScrollPart {
    std::string content;  // name of the object whose children are the items
    float spacing = 200;  // distance between item centres, in canvas units
    float offset = 0;     // current scroll position: 0 centres item 0, spacing centres item 1
    float velocity = 0;   // canvas units per second, while flung
    bool dragging = false;
    std::optional<float> target;  // offset being eased to by a snap
    bool shrinkItems = true;      // items scale with their distance from the centre
    // A carousel's control that a tap above or below its centred page presses (the way out of
    // rules the player opened), "" for none (such a tap turns the page as on the page's sides).
    std::string outsidePress;
};

// How an object follows its parent's box when the canvas takes another shape than the layout's
// reference (platform/placement.h). Along each axis it keeps its distance to the box's centre, to
// its start (left, top) or its end (right, bottom) edge, or it stretches with the box.
enum class Anchor : std::uint8_t { Centre, Start, End, Stretch };

// An object whose children scale, all alike, so that their content fills its box: the grid takes
// the room between the header and the keyboard, a panel's card stays on the screen.
struct Fit {
    float most = 0;  // the largest scale; 0: the children keep the scale of the object
    // The content the box is filled with, in the children's units: 0 for the object's own size
    // (or, with `centreContent`, the live children's bounding box).
    float width = 0, height = 0;
    bool operator==(const Fit&) const = default;
};

// Where an object sits in its parent: the layout's position and size, its anchors and its fit.
// An object keeps its own (`position`, `width`, `height`, which screens and effects may move);
// it may have a second arrangement for a landscape canvas.
struct Arrangement {
    Vec3 position;
    float width = 0, height = 0;
    Anchor anchorX = Anchor::Centre, anchorY = Anchor::Centre;
    Fit fit;
};

class UiObject {
public:
    explicit UiObject(std::string_view name) : name_(name) {}
    UiObject& operator=(const UiObject&) = delete;
    // The object and its subtree, copied: every part, the active flag, and no parent.
    std::unique_ptr<UiObject> copy() const;

    const std::string& name() const { return name_.str(); }
    UiObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<UiObject>>& children() const { return children_; }
    UiObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::size_t childCount() const { return children_.size(); }
    UiObject& addChild(std::unique_ptr<UiObject> child);

    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }
    bool live() const;

    Vec3 position;
    Vec3 scale{1, 1, 1};
    float width = 0, height = 0;
    std::optional<ImagePart> image;
    std::optional<ButtonPart> button;
    std::optional<TextPart> text;
    std::optional<ScrollPart> scroll;
    // Drawing only: front-ends centre the bounding box of the live children inside the object
    // (the grid, whose hidden columns would otherwise leave it off-centre). Positions are untouched.
    bool centreContent = false;
    // How it follows its parent's box on a canvas of another shape (platform/placement.h).
    Anchor anchorX = Anchor::Centre, anchorY = Anchor::Centre;
    Fit fit;
    // Its place on a landscape canvas, where the layout gives one (else the one above).
    std::optional<Arrangement> landscape;
    // The area a press reaches, centred on it, when larger than its drawn size (a thumb's reach
    // around a small shape); 0 for its size.
    float hitWidth = 0, hitHeight = 0;
    // Its text is news to a screen reader whenever it appears or changes (the day's grid opened).
    bool announced = false;
    // In a browser, the control installs the game (the browser's own prompt) in place of its
    // operation's link; a front-end without one draws it as it is.
    bool installs = false;
    // A screen reader skips it: what it shows is read elsewhere (a table's cells, a bar's name).
    bool silent = false;
    // Its text can be selected and copied by hand where the front-end lets a player select text
    // (a challenge's code and link, in a browser); a press on it is the selection's, not the game's.
    bool selectable = false;
    std::optional<TableCell> tableCell;

    Role role = Role::Group;
    // What a screen reader says for a control ("A", "Partager"); a tile's is made from its state
    // by the scene view. "" for none.
    std::string accessibleName;
    std::optional<ColourState> colourState;  // tiles and keys
    // A tile whose colour state is a hint, not a result: front-ends draw it as a placeholder (the
    // blank tile outlined in the state's colour) and a screen reader names it so.
    bool hint = false;
    std::optional<Cell> cell;  // tiles and keys
    // The key of a physical keyboard that presses it: "A" to "Z", "Enter", "Backspace"; "" for none.
    std::string shortcut;
    // The position the layout gave: an effect that moves the object (a shake) moves it away from it.
    Vec3 restPosition;

    // The text label of the object: its own, else the first one among its descendants (depth
    // first), whether active or not. Null when there is none. A text of an object in a tree is
    // changed through the first (see UiTree::textsStamp), read through the second.
    TextPart* label();
    const TextPart* label() const;

private:
    // A copy of the object's own members, without its place in a tree (copy() adds the children).
    UiObject(const UiObject& other) = default;

    // The children, which the member-wise copy leaves out.
    struct Children : std::vector<std::unique_ptr<UiObject>> {
        Children() = default;
        Children(const Children&) : std::vector<std::unique_ptr<UiObject>>() {}
        Children& operator=(const Children&) = delete;
    };

    SharedString name_;
    UiObject* parent_ = nullptr;
    bool active_ = true;
    Children children_;
};

// A reference to an object of a tree that is safe to hold across frames. It resolves, through the
// tree it is asked of, only when that tree is the one it came from: a tree that replaced it (a new
// screen, a reloaded layout) has another generation and resolves it to null, even when the new
// tree happens to sit at the old one's address.
class UiHandle {
public:
    UiHandle() = default;
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const UiHandle&) const = default;

private:
    friend class UiTree;
    UiHandle(std::uint64_t generation, UiObject* object) : generation_(generation), object_(object) {}
    std::uint64_t generation_ = 0;
    UiObject* object_ = nullptr;
};

class UiTree {
public:
    UiTree();
    UiTree(const UiTree&) = delete;
    UiTree& operator=(const UiTree&) = delete;
    // A copy of every object, with a generation of its own: handles on this tree resolve to null
    // in the copy. The selected, focused and typing-cursor objects are the copies of this tree's.
    std::unique_ptr<UiTree> copy() const;

    // Unique to this tree among all the trees of the run; never 0.
    std::uint64_t generation() const { return generation_; }
    // A handle on `object`, which must belong to this tree; the null handle for null.
    UiHandle handle(UiObject* object) const { return object ? UiHandle{generation_, object} : UiHandle{}; }
    // The object of `handle` while this tree is the one it came from, else null.
    UiObject* resolve(const UiHandle& handle) const {
        return handle.generation_ == generation_ ? handle.object_ : nullptr;
    }
    UiObject& root() { return *root_; }
    const UiObject& root() const { return *root_; }

    // First live object of that name in tree order, or null.
    UiObject* find(std::string_view name) const;
    // First object of that name in tree order, live or not, or null.
    UiObject* findAny(std::string_view name) const;

    // The objects that frames look for, live or not, in tree order: those with a scroll part,
    // those whose role is an overlay, those with a text part.
    //
    // These and the look-ups by name read an index of the tree that is made again only once an
    // object has been added somewhere, so a frame at rest walks nothing. An object's name, role
    // and parts are therefore given before it joins the tree, as the layout builds them; what it
    // is given later is seen once the tree changes shape again. A tree is used by one thread.
    const std::vector<UiObject*>& scrollViews() const { return index().scrollViews; }
    const std::vector<UiObject*>& overlays() const { return index().overlays; }
    const std::vector<UiObject*>& texts() const { return index().texts; }
    // The topmost live overlay (the last in tree order, drawn over the others), or null.
    UiObject* topOverlay() const;

    // A number that moves whenever a text of any tree may have changed: an object was added
    // somewhere, or a label was handed out to be changed (UiObject::label() on an object that is
    // not const). While it stands still, no text needs looking at again (App puts the front-end's
    // words into the texts only then).
    static std::uint64_t textsStamp();

    // Every object in tree order (depth first, parents before children), the root excepted.
    void forEach(const std::function<void(UiObject&)>& visit) const;

    UiObject* selected() const { return selected_; }
    void select(UiObject* object) { selected_ = object; }

    // The object that keyboard focus is on (the front-end moves it, see platform/focus.h), or null.
    UiObject* focused() const { return focused_; }
    void setFocused(UiObject* object) { focused_ = object; }
    // The control the focus was on when a panel opened over it: kept aside while the panel is up
    // (Tab moves in the panel meanwhile), to go back to once it is on screen again.
    UiObject* focusUnder() const { return focusUnder_; }
    void putFocusAside() {
        if (!focusUnder_) focusUnder_ = focused_;
        focused_ = nullptr;
    }
    void bringFocusBack() { focused_ = std::exchange(focusUnder_, nullptr); }
    void dropFocusAside() { focusUnder_ = nullptr; }

    // The tile that the next typed letter fills, as the screen last said (App keeps it current),
    // or null while typing goes nowhere (a full row, a reveal, the end of a game).
    UiObject* typingCursor() const { return typingCursor_; }
    void setTypingCursor(UiObject* object) { typingCursor_ = object; }
    // Whether letters are typed on the row being typed, as the screen last said (App keeps it).
    bool rowUnderWay() const { return rowUnderWay_; }
    void setRowUnderWay(bool underWay) { rowUnderWay_ = underWay; }

private:
    struct Index {
        std::uint64_t shape = 0;  // the count of objects added anywhere when it was made; 0: never
        struct Named {
            std::size_t hash;  // of the name
            UiObject* object;
        };
        std::vector<Named> names;  // by hash, then in tree order
        std::vector<UiObject*> scrollViews, overlays, texts;
    };
    const Index& index() const;
    UiObject* lookUp(std::string_view name, bool liveOnly) const;

    std::uint64_t generation_;
    mutable Index index_;
    std::unique_ptr<UiObject> root_;
    UiObject* selected_ = nullptr;
    UiObject* focused_ = nullptr;
    UiObject* focusUnder_ = nullptr;
    UiObject* typingCursor_ = nullptr;
    bool rowUnderWay_ = false;
};

}  // namespace kestrum
