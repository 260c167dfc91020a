// The game's application object, driven by both hosts: it sets up the asset
// search paths by language, the design size and the frame rate, stores the
// scene holder in Global and runs the first scene (the loading screen with the
// main screen queued), and runs the store's checkpoint timer on the frame loop.
// Going to the background stops the frame loop, pauses a running game through
// its pause menu, checkpoints the store and silences and pauses all sound;
// coming back restarts the loop, resumes the sound and restores the volumes
// from the saved sound switches.
#pragma once

#include "engine/app/Application.h"

namespace qh {

class QuarryhookApplication : public Application {
public:
    /// False (logged) when the first scene cannot be built.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace qh
