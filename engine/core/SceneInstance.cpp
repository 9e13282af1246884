/*
 * Numbers component kinds from zero with one process-wide atomic counter.
 */
#include "engine/core/SceneInstance.hpp"

#include <atomic>

namespace engine {

size_t SceneInstances::NewSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

} // namespace engine
