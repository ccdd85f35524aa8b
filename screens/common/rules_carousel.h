#pragma once
// The controls of the rules' carousel, the same on every screen that shows the rules: « Suivant »
// turns to the next page and reads « C'est parti ! » on the last page to read; « Passer » (or
// « Fermer ») brings the closing page at once, which closes the rules as Escape does. Each screen
// closes the rules when their closing page rests in the centre, however it came there.

#include "platform/ui.h"

namespace kestrum {

// The operations the layouts bind the carousel's buttons to.
inline constexpr const char* kRulesNextOperation = "ReglesSuivant";
inline constexpr const char* kRulesSkipOperation = "ReglesPasser";

// « Suivant »: the next page (the closing page after the last one to read).
void turnRulesPage(const UiTree& ui);
// « Passer »: the closing page at once.
void skipRules(const UiTree& ui);
// Words « Suivant » for the page in the centre; called every frame the rules may be up.
void labelRulesNext(const UiTree& ui);

}  // namespace kestrum
