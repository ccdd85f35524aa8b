#pragma once
// What a screen writes its fields to when a host dumps it: named values of a few kinds, objects of
// them and lists of them. The host decides what a dump becomes (the headless front-end's JSON
// document, the text the browser hands its tests), so that the platform's screen contract names
// no JSON library.
//
//   out.field("word_size", 5);
//   out.field("grid", nullptr);
//   out.object("dailyShown", [&](FieldSink& day) { day.field("number", 12); });
//   out.list("go_list", [&](FieldList& names) { names.text("tile_0"); });

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrum {

class FieldList;

class FieldSink {
public:
    virtual ~FieldSink() = default;

    virtual void null(std::string_view name) = 0;
    virtual void boolean(std::string_view name, bool value) = 0;
    virtual void integer(std::string_view name, std::int64_t value) = 0;
    virtual void text(std::string_view name, std::string_view value) = 0;
    // A field whose value is an object, whose fields `fill` writes.
    virtual void object(std::string_view name, const std::function<void(FieldSink&)>& fill) = 0;
    // A field whose value is a list, whose elements `fill` writes in order.
    virtual void list(std::string_view name, const std::function<void(FieldList&)>& fill) = 0;

    // One spelling for every kind, so that a dump reads as a table of names and values.
    void field(std::string_view name, std::nullptr_t) { null(name); }
    void field(std::string_view name, bool value) { boolean(name, value); }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) void field(std::string_view name, T value) {
        integer(name, static_cast<std::int64_t>(value));
    }
    void field(std::string_view name, std::string_view value) { text(name, value); }
    void field(std::string_view name, const char* value) { text(name, value); }
    void field(std::string_view name, const std::string& value) { text(name, value); }
    // A text, or null when there is none.
    void field(std::string_view name, const std::optional<std::string_view>& value) {
        if (value)
            text(name, *value);
        else
            null(name);
    }
};

class FieldList {
public:
    virtual ~FieldList() = default;

    virtual void null() = 0;
    virtual void boolean(bool value) = 0;
    virtual void integer(std::int64_t value) = 0;
    virtual void text(std::string_view value) = 0;
};

// Forwards every field to another sink but those named: a screen that has no such state leaves a
// field its common dump writes out of its own.
class FieldsWithout final : public FieldSink {
public:
    FieldsWithout(FieldSink& to, std::vector<std::string_view> left_out)
        : to_(to), leftOut_(std::move(left_out)) {}

    void null(std::string_view name) override {
        if (kept(name)) to_.null(name);
    }
    void boolean(std::string_view name, bool value) override {
        if (kept(name)) to_.boolean(name, value);
    }
    void integer(std::string_view name, std::int64_t value) override {
        if (kept(name)) to_.integer(name, value);
    }
    void text(std::string_view name, std::string_view value) override {
        if (kept(name)) to_.text(name, value);
    }
    void object(std::string_view name, const std::function<void(FieldSink&)>& fill) override {
        if (kept(name)) to_.object(name, fill);
    }
    void list(std::string_view name, const std::function<void(FieldList&)>& fill) override {
        if (kept(name)) to_.list(name, fill);
    }

private:
    bool kept(std::string_view name) const {
        for (std::string_view left : leftOut_)
            if (left == name) return false;
        return true;
    }

    FieldSink& to_;
    std::vector<std::string_view> leftOut_;
};

}  // namespace kestrum
