#include "platform/routine.h"

namespace kestrum {

void Routines::rethrowIfFailed(const Routine& r) {
    if (r.handle_ && r.handle_.promise().failure) std::rethrow_exception(r.handle_.promise().failure);
}

void Routines::start(Routine routine) {
    if (!routine.handle_) return;
    routine.handle_.resume();
    rethrowIfFailed(routine);
    if (routine.done()) return;
    entries_.push_back(Entry{std::move(routine), now_, frame_});
}

bool Routines::ready(const Entry& e) const {
    if (e.frame == frame_) return false;
    const RoutineWait& wait = e.routine.handle_.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Seconds:
            return now_ - e.since >= wait.seconds - kTolerance;
        case RoutineWait::Kind::Condition:
            return !wait.condition || wait.condition();
    }
    return true;
}

bool Routines::anyWaitingOnTime() const {
    for (const Entry& e : entries_)
        if (e.routine.handle_.promise().wait.kind != RoutineWait::Kind::Condition) return true;
    return false;
}

void Routines::step() {
    // A step may start new routines, which are appended and wait for a later frame; index access
    // keeps this loop valid while the vector grows.
    std::exception_ptr failure;
    for (std::size_t i = 0; i < entries_.size() && !failure; ++i) {
        if (!ready(entries_[i])) continue;
        auto handle = entries_[i].routine.handle_;
        handle.promise().wait = {};
        handle.resume();
        Entry& entry = entries_[i];
        failure = handle.promise().failure;
        entry.since = now_;
        entry.frame = frame_;
    }
    // A routine that threw has finished: it goes with the others that are done before its error
    // goes up, so that no later frame resumes it.
    std::erase_if(entries_, [](const Entry& e) { return e.routine.done(); });
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kestrum
