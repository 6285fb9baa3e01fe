/*
 * Supplies the version text that new replay headers carry.
 */
#include "app/ReplayVersion.h"

namespace fm {

std::string ReplayVersion() { return FLOATMERE_VERSION; }

}  // namespace fm
