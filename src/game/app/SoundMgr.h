// The game's layer over the application's sound manager: sounds now or after a delay in
// ticks, with volume, pitch and pan, and no faster than each request's repeat gap allows.
#pragma once

#include "game/app/SoundObject.h"

#include <list>
#include <map>

namespace Tolo {

class SoundMgr {
public:
    SoundMgr();
    virtual ~SoundMgr();

    // Queued when its delay is positive, else played now.
    void AddSound(const SoundObject& sound);
    void AddSound(int soundId, int repeatGap);
    void AddSoundDelay(int soundId, int delay, int repeatGap);
    // One tick of the queued requests' delays; those that run out play in queue order.
    void Update();
    // Drops the queued requests; the record of last plays stays.
    void Clear();
    void PlaySoundObject(const SoundObject& sound);

    std::list<SoundObject> mQueue; // in the order added
    // The application's update counter at each sound's last play.
    std::map<SoundObject, int, SoundObjectLess> mLastPlayed;
};

} // namespace Tolo
