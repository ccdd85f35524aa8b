#pragma once
// The UI object tree of a screen: named objects with a parent, children, an active flag, a local
// position and scale, a size, and optional parts (image, button, text label, scroll view).
//
// An object is live when it and all its ancestors are active. Look-up by name finds live objects
// only, the first one in tree order, as a player could only ever reach those.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

struct ImagePart {
    std::string sprite;   // name of a sprite of the layout, "" for none
};

struct ButtonPart {
    Colour rest;          // tint while not pressed
    Colour selected;      // tint while selected
    std::string operation;  // name of the controller operation a press calls, "" for none
};

enum class TextAlign { Centre, Left };

struct TextPart {
    std::string text;
    std::string font;
    int fontSize = 40;
    Colour colour{0, 0, 0, 1};
    TextAlign align = TextAlign::Centre;
};

// A horizontal list whose items (the children of `content`) snap to the centre; see scroll_view.h.
struct ScrollPart {
    std::string content;    // name of the object whose children are the items
    float spacing = 200;    // distance between item centres, in canvas units
    float offset = 0;       // current scroll position: 0 centres item 0, spacing centres item 1
    float velocity = 0;     // canvas units per second, while flung
    bool dragging = false;
    std::optional<float> target;  // offset being eased to by a snap
    bool shrinkItems = true;      // items scale with their distance from the centre
};

class UiObject {
public:
    explicit UiObject(std::string name) : name_(std::move(name)) {}
    UiObject(const UiObject&) = delete;
    UiObject& operator=(const UiObject&) = delete;

    const std::string& name() const { return name_; }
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

    // The text label of the object: its own, else the first one among its descendants (depth
    // first), whether active or not. Null when there is none.
    TextPart* label();
    const TextPart* label() const;

private:
    std::string name_;
    UiObject* parent_ = nullptr;
    bool active_ = true;
    std::vector<std::unique_ptr<UiObject>> children_;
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

    // Every object in tree order (depth first, parents before children), the root excepted.
    void forEach(const std::function<void(UiObject&)>& visit) const;

    UiObject* selected() const { return selected_; }
    void select(UiObject* object) { selected_ = object; }

    // The object that keyboard focus is on (the front-end moves it, see platform/focus.h), or null.
    UiObject* focused() const { return focused_; }
    void setFocused(UiObject* object) { focused_ = object; }

    // The tile that the next typed letter fills, as the screen last said (App keeps it current),
    // or null while typing goes nowhere (a full row, a reveal, the end of a game).
    UiObject* typingCursor() const { return typingCursor_; }
    void setTypingCursor(UiObject* object) { typingCursor_ = object; }

private:
    std::uint64_t generation_;
    std::unique_ptr<UiObject> root_;
    UiObject* selected_ = nullptr;
    UiObject* focused_ = nullptr;
    UiObject* typingCursor_ = nullptr;
};

}  // namespace kestrum
