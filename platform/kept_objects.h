#pragma once
// What a run keeps across its screens and their starts: one object of each type, made at its
// first use. The game keeps its word lists here, which the platform does not know. A front-end
// whose page outlives one session (the browser's) lends the same objects to each session.

#include <map>
#include <memory>
#include <typeindex>

namespace kestrum {

class KeptObjects {
public:
    // The object of type T, default-made the first time it is asked for.
    template <typename T>
    T& get() {
        std::shared_ptr<void>& slot = objects_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace kestrum
