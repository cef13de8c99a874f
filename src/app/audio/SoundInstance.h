// One sound effect playing on one mixer channel: volume, pan, pitch and auto-release.
// Instances are made and owned by a SoundManager; callers Release them, never delete them.
#pragma once

namespace Tolo {

class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Stops the sound; the manager may delete a released instance at any time.
    virtual void Release() = 0;
    virtual void SetBaseVolume(double volume) = 0;
    virtual void SetBasePan(int pan) = 0;
    // Semitone steps: 12 doubles the playback rate, 0 restores it.
    virtual void AdjustPitch(double steps) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetPan(int pan) = 0;
    virtual bool Play(bool looping, bool autoRelease) = 0;
    // kill false pauses, so that the next Play resumes where the sound stopped.
    virtual void Stop(bool kill) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsReleased() = 0;
    virtual double GetVolume() = 0;
    virtual void SetAutoRelease(bool autoRelease) = 0;
    virtual bool IsAutoRelease() = 0;
    virtual unsigned long GetPosition() = 0;
    virtual void SetPosition(unsigned long position) = 0;
};

} // namespace Tolo
