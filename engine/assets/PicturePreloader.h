// Decodes pictures ahead of their first draw, and hands them to the renderer,
// a budget's worth each frame, while a screen that covers the wait is up (the
// loading screen, with the next screen built behind it), so that no one frame
// decodes or uploads a whole screen's pictures. The budget is in pixels, which
// is what decoding and uploading cost, so that a run does the same each frame
// on any machine; each picture also costs a fixed share on top of its pixels.
// Works only while frames are drawn: a headless run that draws nothing decodes
// nothing. Depends on the texture cache and the scene.
#pragma once

namespace qh {

class PicturePreloader {
public:
    /// Pixels one frame may prepare: a 512 x 512 picture's worth, 3 to 6 ms of decoding and uploading
    /// with the software renderer.
    static constexpr long kFramePixelBudget = 512L * 512L;
    /// What preparing a picture costs besides its pixels, in pixels' worth: measured with the software
    /// renderer over 254 pictures, a decode takes 0.096 ms plus 10.5 ns a pixel, about 9,000 pixels.
    static constexpr long kPixelsPerPicture = 9'000;

    /// Decodes put-off pictures, oldest first, and uploads them to the director's renderer while they
    /// fit in `pixels`, each costing its pixels and kPixelsPerPicture. A picture costing more than that
    /// is decoded alone in a call of its own and uploaded alone in the next one. The number decoded.
    static int prepareWithin(long pixels);
    /// True while frames are drawn and a picture is still put off or waits to be uploaded.
    static bool hasPending();
    /// Forgets a picture waiting to be uploaded (the engine is reset).
    static void reset();
};

} // namespace qh
