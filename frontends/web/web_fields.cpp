/*
 * Writes the current screen's name and fields as one JSON text. `fieldsJson` opens the outer
 * objects and hands the screen a sink, which passes each field straight on to the shared
 * `JsonText`, so the order of the screen's calls is the order of the text. The sinks hold a
 * reference to that text, which must outlive them.
 */
#include "frontends/web/web_fields.h"

#include "frontends/web/json_text.h"
#include "platform/field_sink.h"

namespace kestrum::web {

namespace {

// `element()` comes before each value and places the comma: none before the first, one before the
// second.
class TextFieldList final : public FieldList {
public:
    explicit TextFieldList(JsonText& out) : out_(out) {}
    void null() override {
        out_.element();
        out_.text += "null";
    }
    void boolean(bool value) override {
        out_.element();
        out_.text += value ? "true" : "false";
    }
    void integer(std::int64_t value) override {
        out_.element();
        out_.integer(value);
    }
    void text(std::string_view value) override {
        out_.element();
        out_.string(value);
    }

private:
    JsonText& out_;
};

class TextFieldSink final : public FieldSink {
public:
    explicit TextFieldSink(JsonText& out) : out_(out) {}
    void null(std::string_view name) override {
        out_.key(name);
        out_.text += "null";
    }
    void boolean(std::string_view name, bool value) override {
        out_.key(name);
        out_.text += value ? "true" : "false";
    }
    void integer(std::string_view name, std::int64_t value) override {
        out_.key(name);
        out_.integer(value);
    }
    void text(std::string_view name, std::string_view value) override {
        out_.key(name);
        out_.string(value);
    }
    void object(std::string_view name, const std::function<void(FieldSink&)>& fill) override {
        out_.key(name);
        out_.beginObject();
        // The nested fields use this same sink: `beginObject` clears the comma flag for the first
        // inner key, and `endObject` sets it for the next outer one.
        fill(*this);
        out_.endObject();
    }
    void list(std::string_view name, const std::function<void(FieldList&)>& fill) override {
        out_.key(name);
        out_.beginArray();
        TextFieldList elements(out_);
        fill(elements);
        out_.endArray();
    }

private:
    JsonText& out_;
};

}  // namespace

std::string fieldsJson(const App& app) {
    JsonText out;
    out.beginObject();
    out.key("screen");
    out.string(app.screenName());
    out.key("fields");
    out.beginObject();
    TextFieldSink sink(out);
    if (app.screen()) app.screen()->dumpFields(sink);
    out.endObject();
    out.endObject();
    // A member is not moved implicitly on return; without `std::move` the whole text would be
    // copied.
    return std::move(out.text);
}

}  // namespace kestrum::web
