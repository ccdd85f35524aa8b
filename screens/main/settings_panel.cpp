/*
 * Ties the settings table to the layout's objects once, at construction, then keeps the marks on
 * those objects in step with the store. A press goes through choose, which stores a value, has the
 * look applied and ends in fill. The chosen state is kept nowhere here: fill rereads it from the
 * store, so a write must come before it.
 */
#include "screens/main/settings_panel.h"

#include "screens/common/names.h"
#include "screens/common/settings.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"

namespace kestrum {

static_assert(std::string_view(settingOf(keys::kSettingsHardMode).choices[0].object) == names::kHardMode,
              "the hard mode's choice is the table's");

SettingsPanel::SettingsPanel(UiTree& ui, const Layout& layout, SettingsStore& store, Routines& routines,
                             Needs needs, const Bind& bind)
    : ui_(ui),
      layout_(layout),
      store_(store),
      routines_(routines),
      needs_(std::move(needs)),
      panel_(ui.findAny(names::kSettingsPanel)) {
    notice_.bind(ui, ui.findAny(names::kSettingsNotice));
    for (const Setting& setting : kSettings) {
        for (const SettingChoice& choice : setting.choices) {
            UiObject* object = ui.findAny(choice.object);
            const TextPart* text = object ? object->label() : nullptr;
            // The label and colour are copied before fill first changes them. Later marks are
            // built on these copies, so repeated fills do not stack one mark on another.
            choices_.push_back({&setting, &choice, object, text ? text->text : std::string(),
                                text ? text->colourName : std::string()});
        }
    }
    bind("OpenSettings", [this] { open(); });
    bind("ChooseSetting", [this] { choose(); });
}

void SettingsPanel::open() {
    fill();
    if (panel_) panel_->setActive(true);
}

void SettingsPanel::fill() {
    const bool underWay = needs_.gridUnderWay();
    for (const Choice& c : choices_) {
        if (!c.object) continue;
        const bool chosen = c.setting->read(store_) == c.choice->value;
        if (TextPart* label = c.object->label())
            label->text = chosen ? texts::fill(texts::kChosenMark, {{"choice", c.label}}) : c.label;
        c.object->accessibleName = c.label + (chosen ? texts::kChosen : "");
        if (c.setting->change != SettingChange::BetweenGames) continue;
        // A setting that waits for the end of the grid under way: greyed, and said so.
        if (underWay) c.object->accessibleName += texts::kHardModeLocked;
        if (c.object->text) {
            // Written in both cases, so a choice greyed during a grid gets its own colour back at
            // the first fill after it.
            c.object->text->colourName = underWay ? names::kInkMuted : c.ink;
            c.object->text->colour = layout_.colour(c.object->text->colourName);
        }
    }
}

void SettingsPanel::choose() {
    const UiObject* pressed = ui_.selected();
    for (const Choice& c : choices_) {
        if (!pressed || c.object != pressed) continue;
        const Setting& setting = *c.setting;
        if (setting.change == SettingChange::BetweenGames && needs_.gridUnderWay()) {
            notice_.show(routines_, texts::kHardModeBetweenGames);
        } else if (setting.kind == SettingKind::Toggle) {
            // Pressing a toggle that is on puts back the setting's default: with a default of 0
            // and a choice of 1, presses store 1, then 0, then 1.
            const bool on = setting.read(store_) == c.choice->value;
            store_.setInt(setting.key, on ? setting.defaultValue : c.choice->value);
        } else {
            store_.setInt(setting.key, c.choice->value);
        }
    }
    needs_.applyLook();
    fill();
}

}  // namespace kestrum
