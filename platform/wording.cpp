/*
 * Loads the words of one front-end kind from a JSON file and substitutes them for braced names in
 * strings and in UI texts. Both loaders go through readTable, which checks the whole file before
 * any words are used, so an entry lacking one kind fails the load even when another kind was asked
 * for. File and format faults come back as an Error that starts with the path or carries the
 * reader's message. The expansion methods work in memory on the loaded map.
 */
#include "platform/wording.h"

#include "base/bytes.h"
#include "platform/json_reader.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace kestrum {

namespace {

using Table = std::map<std::string, std::map<std::string, std::string>>;

Result<Table> readTable(const std::string& path) {
    auto text = readWholeFile(path);
    if (!text) return Error{text.message()};
    try {
        const JsonReader json(text.value());
        const JsonValue j = json.root();
        if (!j.isObject()) return Error{path + ": the wording file must be an object of names"};
        Table table;
        for (const auto& [name, kinds] : j.members()) {
            if (!kinds.isObject())
                return Error{path + ": \"" + name + "\" must give the words of each front-end"};
            // Only the listed kinds are looked up, so extra keys in an entry are ignored.
            for (const std::string& kind : Wording::kinds()) {
                const auto words = kinds.find(kind);
                if (!words || !words->isString())
                    return Error{path + ": \"" + name + "\" has no words for the " + kind};
                table[name][kind] = words->string();
            }
        }
        return table;
    } catch (const JsonError& e) {
        return Error{path + ": malformed wording file: " + e.message};
    }
}

}  // namespace

const std::vector<std::string>& Wording::kinds() {
    static const std::vector<std::string> all{kWindow, kTerminal, kTouch};
    return all;
}

// Unknown names keep their braces, and an unclosed brace ends the scan with the rest copied. With
// a = x, "1{a}2{b}" gives "1x2{b}". Inserted words are not scanned again within the call.
std::string Wording::expand(std::string_view text) const {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        const auto found = words_.find(text.substr(open + 1, close - open - 1));
        out.append(text.substr(i, open - i));
        if (found != words_.end()) {
            out += found->second;
        } else {
            out.append(text.substr(open, close + 1 - open));
        }
        i = close + 1;
    }
    out.append(text.substr(i));
    return out;
}

void Wording::expandTree(const UiTree& tree) const {
    if (words_.empty()) return;
    for (UiObject* o : tree.texts()) {
        // Most texts name nothing, and this runs over every text after every call.
        std::string& text = o->text->text;
        // Writing to the text part directly, not through label(), leaves UiTree::textsStamp where
        // it is.
        if (containsByte(text, '{')) text = expand(text);
    }
}

// A brace alone is not enough: an unknown name expands to itself and does not count.
bool Wording::namedInTree(const UiTree& tree) const {
    for (UiObject* o : tree.texts())
        if (const std::string& text = o->text->text; containsByte(text, '{') && expand(text) != text)
            return true;
    return false;
}

Result<Wording> loadWording(const std::string& path, const std::string& kind) {
    auto table = readTable(path);
    if (!table) return Error{table.message()};
    std::map<std::string, std::string, std::less<>> words;
    // `kind` must be one of Wording::kinds(), the only keys readTable stores; at() throws for
    // another.
    for (const auto& [name, kinds] : table.value()) words.emplace(name, kinds.at(kind));
    return Wording(std::move(words));
}

Result<std::vector<std::string>> allWordings(const std::string& path) {
    auto table = readTable(path);
    if (!table) return Error{table.message()};
    std::vector<std::string> all;
    for (const auto& [name, kinds] : table.value())
        for (const auto& [kind, words] : kinds) all.push_back(words);
    return all;
}

}  // namespace kestrum
