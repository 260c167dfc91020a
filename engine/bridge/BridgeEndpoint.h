// The application side of the bridge: whatever receives the game's messages
// (a platform store, a scripted stand-in in tests, a log on the desktop).
#pragma once

#include "engine/base/Value.h"

#include <string>

namespace qh {

class Bridge;

class BridgeEndpoint {
public:
    virtual ~BridgeEndpoint();
    /// Receives one message; answers go through bridge.postReply, which only queues them.
    virtual void onMessage(const std::string& name, const Value& value, Bridge& bridge) = 0;
};

} // namespace qh
