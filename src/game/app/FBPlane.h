// The aeroplane that tows a hint text on a waving banner across the board, from the right
// edge to beyond the left one; then it sends the serving robot back.
#pragma once

#include "game/app/Particle.h"

#include <string>
#include <vector>

namespace Tolo {

class Board;
class Image;
class SoundInstance;

class FBPlane : public Particle {
public:
    FBPlane(Board* board, const std::string& text);
    ~FBPlane() override;

    bool Update(ParticleMgr* mgr) override;
    void Draw(Graphics* g) override;
    // Pauses and resumes the engine.
    void SetPaused(bool paused) override;

    // The cel of the robot's head: it looks up while the plane is well inside the board.
    int GetHeadCel() const;
    static int HeadCelAt(int headX);

    Board* mBoard;
    int mPlaneX, mPlaneY;
    int mTextLength; // the text's width in the medium font, less 32
    // Offsets along the banner of the waves by its left cap and of those near its right end.
    std::vector<float> mFrontWaves;
    std::vector<float> mTravelWaves;
    Image* mWaveImage;
    int mWaveWidth;
    SoundInstance* mEngine; // none until the flight starts

private:
    void StepWaves(std::vector<float>& waves, float start, float end, float speed) const;
    void DrawBanner(Graphics* g);
    void DrawMiddle(Graphics* g, int from, int to, int y);
    void DrawCap(Graphics* g, Image* cap, int capX, float waveX, bool left);
};

} // namespace Tolo
