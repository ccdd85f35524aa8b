#include "screens/main/reset_question.h"

#include "screens/common/names.h"

namespace kestrum {

ResetQuestion::ResetQuestion(UiTree& ui, Needs needs, const BindOperation& bind)
    : question_(ui.findAny(names::kResetConfirm)), needs_(std::move(needs)) {
    bind("ResetGridBtn", [this] { press(); });
    bind("AbandonGrid", [this] { abandon(); });
    bind("KeepGrid", [this] { keep(); });
}

void ResetQuestion::press() {
    if (needs_.gridInProgress()) {
        if (question_) question_->setActive(true);
        return;
    }
    needs_.resetGrid();
}

void ResetQuestion::abandon() {
    // The reveal still paints and then saves the row it started on: a new grid under it would get
    // the row's hints and be saved half old, half new. The question waits for the reveal's end.
    if (!needs_.revealDone()) return;
    close();
    // The question may outlive its grid (a reveal that ended it meanwhile, and counted it): the
    // reset stands, and only a grid still in progress counts as lost.
    if (needs_.gridInProgress()) needs_.countAsLost();
    needs_.resetGrid();
}

void ResetQuestion::close() {
    if (question_) question_->setActive(false);
}

}  // namespace kestrum
