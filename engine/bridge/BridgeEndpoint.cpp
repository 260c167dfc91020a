/*
 * Defines the virtual destructor through which endpoints can be deleted as their base type.
 */
#include "engine/bridge/BridgeEndpoint.h"

namespace qh {

BridgeEndpoint::~BridgeEndpoint() = default;

} // namespace qh
