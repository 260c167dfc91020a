// The game's application object, driven by both hosts: it sets up the asset
// search paths, the design size and the frame rate, runs the first scene, and
// stops and resumes the frame loop and the sound around the background.
#pragma once

#include "engine/app/Application.h"

namespace qh {

class QuarryhookApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace qh
