/*
 * Lays the on-screen keyboard's keys out again for the keyboard chosen in the store.
 * chosenKeyboard finds the rows; placeKeyboard measures the letter keys (row heights, pitch,
 * width), moves them through placeKey, then fits the two wide keys around the last row. Measuring
 * has to come first, because it reads the same rest positions that placing overwrites.
 */
#include "screens/common/keyboard_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "screens/common/names.h"
#include "screens/common/settings.h"
#include "screens/common/store_keys.h"

namespace kestrum {

namespace {

bool isLetterKey(const UiObject& key) {
    return key.name().size() == 1 && key.name()[0] >= 'A' && key.name()[0] <= 'Z';
}

// Moves the rest in x and y and leaves its depth alone: a key drawn at 13 while resting at 10 is
// drawn at 43 once its rest is 40.
void placeKey(UiObject& key, float x, float y, Cell cell) {
    // An effect under way (a shake) keeps its offset from the key's new place.
    const Vec3 offset{key.position.x - key.restPosition.x, key.position.y - key.restPosition.y,
                      key.position.z - key.restPosition.z};
    key.restPosition.x = x;
    key.restPosition.y = y;
    key.position.x = x + offset.x;
    key.position.y = y + offset.y;
    key.cell = cell;
}

}  // namespace

const KeyboardRows& chosenKeyboard(const SettingsStore& store) {
    const std::int32_t value = settingOf(keys::kSettingsKeyboard).read(store);
    for (const KeyboardRows& rows : kKeyboards)
        if (rows.value == value) return rows;
    return kKeyboards[0];
}

void placeKeyboard(UiObject& keyboard, const KeyboardRows& rows) {
    std::array<UiObject*, 26> letters{};
    UiObject *erase = nullptr, *submit = nullptr;
    std::vector<float> heights;
    float pitch = 0, keyWidth = 0;
    for (const auto& child : keyboard.children()) {
        UiObject& key = *child;
        if (isLetterKey(key)) {
            letters[static_cast<std::size_t>(key.name()[0] - 'A')] = &key;
            // Heights are compared exactly, so the keys of one row must share the very same y to
            // count as one row.
            if (std::find(heights.begin(), heights.end(), key.restPosition.y) == heights.end())
                heights.push_back(key.restPosition.y);
            keyWidth = key.width;
        } else if (key.name() == names::kBackspace) {
            erase = &key;
        } else if (key.name() == names::kOk) {
            submit = &key;
        }
    }
    std::sort(heights.begin(), heights.end());
    // Both early returns come before the first placeKey, so a layout that cannot be measured keeps
    // every key where it was.
    if (heights.size() != 3) return;
    // The pitch is the nearest distance between two keys of a row, as the layout spaced them.
    for (const UiObject* a : letters)
        for (const UiObject* b : letters)
            if (a && b && a != b && a->restPosition.y == b->restPosition.y) {
                const float d = std::fabs(a->restPosition.x - b->restPosition.x);
                if (d > 0 && (pitch == 0 || d < pitch)) pitch = d;
            }
    if (pitch <= 0) return;
    const float gap = pitch - keyWidth;
    for (std::size_t row = 0; row < 3; ++row) {
        const std::string_view line = rows.rows[row];
        const bool last = row == 2;
        // Half the steps between the end letters: six letters give 2.5, so they stand from -2.5 to
        // 2.5 pitches around x = 0.
        const float first = (static_cast<float>(line.size()) - 1) / 2;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The rows may hold only A to Z, since each character indexes the 26 places directly.
            UiObject* key = letters[static_cast<std::size_t>(line[i] - 'A')];
            if (!key) continue;
            // Letters of the last row start at column 1, as column 0 is the erase key's.
            placeKey(*key, (static_cast<float>(i) - first) * pitch, heights[row],
                     {static_cast<int>(row), static_cast<int>(i) + (last ? 1 : 0), 1});
        }
        if (!last) continue;
        // The wide keys take what the last row leaves, a gap from the letters and the edge.
        const float edge = first * pitch + keyWidth / 2 + gap;
        // With pitch 10, letters 8 wide, six in the row and a keyboard 100 wide, the gap is 2,
        // edge is 31 and wide is 18: the right key spans 31 to 49, half a gap short of the border.
        const float wide = keyboard.width / 2 - edge - gap / 2;
        const int columns = static_cast<int>(line.size());
        for (UiObject* key : {erase, submit}) {
            if (!key) continue;
            const bool left = key == erase;
            const float x = left ? -(edge + wide / 2) : edge + wide / 2;
            placeKey(*key, x, heights[row], {static_cast<int>(row), left ? 0 : columns + 1, 2});
            key->width = wide;
            if (key->hitWidth > 0) key->hitWidth = wide + gap;
        }
    }
}

}  // namespace kestrum
