#pragma once
// The analysis of a finished game (« Analyse », Analyse; « Fermer », CloseAnalysis): a second board
// in the end panel's place, each row played with its mark, the words still possible before and
// after it, and how it compares with the best row at that point. It computes a slice a frame, only
// while it is open, and keeps what it found while the same game stays on screen.

#include <optional>

#include "core/analysis.h"
#include "screens/common/spellings.h"
#include "screens/common/turn.h"
#include "screens/main/panel.h"

namespace kestrum {

class AnalysisPanel {
public:
    AnalysisPanel(UiTree& ui, const Layout& layout, Routines& routines, const Turn& turn,
                  const Spellings& spellings, const BindOperation& bind);

    void open();
    // « Fermer »: the end panel it replaced comes back.
    void close();
    // Put away without bringing the end panel back: the grid under it is going.
    void hide();

private:
    Routine analyseInSlices();
    // Writes the rows: « Calcul… » until the analysis is done.
    void show();

    UiTree& ui_;
    const Layout& layout_;
    Routines& routines_;
    const Turn& turn_;
    const Spellings& spellings_;
    UiObject* panel_;
    // The analysis of the last game opened in the panel, kept while that game stays on screen.
    std::optional<GameAnalysis> analysis_;
    std::string analysedWord_;
    std::vector<PlayedRow> analysedRows_;
    bool analysing_ = false;
    // The end panel the analysis replaced, shown again when it closes.
    UiHandle analysedFrom_;
};

}  // namespace kestrum
