/*
 * Registers the fit mode of each axis under its field name.
 */
#include "engine/ui/ContentSizeFitter.hpp"

namespace engine {

SB_COMPONENT(ContentSizeFitter) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace engine
