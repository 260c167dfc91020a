// What the shell asks of the screens above it, and the moves of layers in and out
// of the running scene. The shell knows no screen class: the screen factory
// implements the navigator and registers how it is made as the program starts,
// so a screen moves to another by its ScreenType and the loading screen starts
// the next screen without knowing its class. Global keeps the navigator made.
// Depends on Global and engine/scene.
#pragma once

#include <memory>

#include "Classes/shell/ScreenType.h"

namespace qh {

class Layer;
class LoadingLayer;
class Scene;
class ScreenLayer;

class ScreenNavigator {
public:
    /// The navigator in Global, made there by the registered maker when there is none (at the first
    /// use and after a reset of Global); null while no maker is registered.
    static ScreenNavigator* get();
    /// Registers how the navigator is made.
    static void registerMaker(std::unique_ptr<ScreenNavigator> (*maker)());

    virtual ~ScreenNavigator() = default;

    // -- scene switching
    /// A new scene holding the layer replaces the running one at the start of the next frame;
    /// with no layer nothing happens.
    static void replaceScene(Layer* layer);
    /// Adds the layer to the scene with its own z order and tag, when both exist.
    static void addLayerToScene(Layer* layer, Scene* scene);
    /// Adds the layer above everything in the running scene.
    static void addLayerToRunningScene(Layer* layer);
    /// Removes the layer from its parent with clean-up (its actions and schedules stop).
    static void removeLayerToRunningScene(Layer* layer);
    /// Removes the last child of the running scene, with clean-up.
    static void popScene();

    // -- what only the screens know
    /// A new autoreleased screen of the ScreenType that needs only the loading screen that brings
    /// it; none (logged) for a type without such a screen or a layout that cannot be read.
    virtual ScreenLayer* buildScreen(int type, LoadingLayer* loading) = 0;
    /// A new autoreleased loading screen, or none (logged).
    virtual LoadingLayer* getLoadingLayer() = 0;
    /// The loading screen's hand-over: starts the next screen as the class of its type (a type
    /// without a start, or a screen of another class, is logged and starts nothing), then removes
    /// the loading screen.
    virtual void removeLayerToRunningSceneAndSetNextLayer(LoadingLayer* loading, int type, Layer* next) = 0;
    /// The first scene: a fresh loading screen with the main screen queued as its next screen;
    /// none (logged) when a screen cannot be built.
    virtual Scene* getSence() = 0;
};

} // namespace qh
