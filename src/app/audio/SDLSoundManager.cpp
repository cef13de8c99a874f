/*
 * Holds up to kMaxSounds decoded samples in slots, each with a name, base volume and base pan,
 * plus a table of kNumChannels mixer channels, each holding at most one SDLSoundInstance.
 * GetSoundInstance finds a free channel and puts a new instance there that shares the slot's
 * sample; the manager deletes instances, and callers only Release them. Without a device
 * mInitialized stays false, loads report success but leave slots empty, and GetSoundInstance
 * returns nullptr.
 */
#include "app/audio/SDLSoundManager.h"

#include "app/audio/SDLAudioDevice.h"
#include "app/audio/SDLSoundInstance.h"
#include "core/ToloCommon.h"

#include <SDL.h>

namespace Tolo {

namespace {
// Sound files are tried with these extensions, in this order.
const char* const kSoundExtensions[] = {".wav", ".ogg"};

Mix_Chunk* LoadChunkFile(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    // The second argument tells the mixer to close the stream whether or not decoding succeeds.
    return Mix_LoadWAV_RW(file, 1); // the mixer closes the stream
}
} // namespace

SDLSoundManager::SDLSoundManager() {
    // Defaults are set before the device is tried, so the base-volume and base-pan setters work
    // without a device.
    for (int i = 0; i < kMaxSounds; ++i) {
        mBaseVolumes[i] = 1.0;
        mBasePans[i] = 0;
    }
    if (!OpenAudioDevice())
        return;
    Mix_AllocateChannels(kNumChannels);
    mInitialized = true;
}

SDLSoundManager::~SDLSoundManager() {
    ReleaseChannels();
    ReleaseSounds();
}

bool SDLSoundManager::Initialized() { return mInitialized; }

bool SDLSoundManager::LoadSound(unsigned int id, const std::string& name) {
    // Worked example: name "sfx/pop" tries gToloWorkingDir + "sfx/pop.wav", then ".ogg". Any
    // earlier sample in the slot is dropped first.
    if (id >= unsigned(kMaxSounds))
        return false;
    // Without a device the game runs silent: a sound it asks for "loads" as nothing, as with
    // the silent manager, so a machine without sound still starts; no instance ever plays.
    if (!mInitialized)
        return true;
    ReleaseSound(id);
    // Recorded before the file is tried: a later LoadSound(name) finds the slot even when
    // this load fails.
    mSoundNames[id] = name;

    const std::string base = gToloWorkingDir + name;
    Mix_Chunk* chunk = nullptr;
    for (const char* extension : kSoundExtensions) {
        chunk = LoadChunkFile(base + extension);
        if (chunk != nullptr)
            break;
    }
    if (chunk == nullptr)
        return false;
    mSounds[id] = SmartPtr<SDLSoundChunk>(new SDLSoundChunk(chunk));
    return true;
}

int SDLSoundManager::LoadSound(const std::string& name) {
    // A known name returns its slot without reloading, even when that slot's load failed.
    for (int i = 0; i < kMaxSounds; ++i) {
        if (mSoundNames[i] == name)
            return i;
    }
    // New sounds fill the slots from the top, leaving the low ids to fixed assignments.
    int id = -1;
    for (int i = kMaxSounds - 1; i >= 0; --i) {
        if (mSounds[i].get() == nullptr) {
            id = i;
            break;
        }
    }
    if (id < 0)
        return -1;
    return LoadSound(unsigned(id), name) ? id : -1;
}

void SDLSoundManager::ReleaseSound(unsigned int id) {
    // Empty slots return early, so a name kept from a failed load stays.
    if (id >= unsigned(kMaxSounds) || mSounds[id].get() == nullptr)
        return;
    mSounds[id] = SmartPtr<SDLSoundChunk>();
    mSoundNames[id] = "";
}

void SDLSoundManager::SetVolume(double volume) {
    mMasterVolume = volume;
    // Reaches every instance still in a channel, including released ones not yet deleted.
    for (SDLSoundInstance* instance : mChannels) {
        if (instance != nullptr)
            instance->RehupVolume();
    }
}

bool SDLSoundManager::SetBaseVolume(unsigned int id, double volume) {
    if (id >= unsigned(kMaxSounds))
        return false;
    // Read only when an instance is made; instances already made keep their volume.
    mBaseVolumes[id] = volume;
    return true;
}

bool SDLSoundManager::SetBasePan(unsigned int id, int pan) {
    if (id >= unsigned(kMaxSounds))
        return false;
    mBasePans[id] = pan;
    return true;
}

void SDLSoundManager::DeleteChannelInstance(int channel) {
    delete mChannels[channel];
    mChannels[channel] = nullptr;
}

// Ticks are compared by unsigned subtraction, so wrap-around still works; for example, last
// 4294967290 and now 5 give 11. The sweep runs at most once per kReleaseSweepMs, then the lowest
// empty or released channel is taken, or -1 when none is free.
int SDLSoundManager::FindFreeChannel() {
    const std::uint32_t now = std::uint32_t(GetTicks());
    if (now - mLastReleaseTick > kReleaseSweepMs) {
        for (int i = 0; i < kNumChannels; ++i) {
            if (mChannels[i] != nullptr && mChannels[i]->IsReleased())
                DeleteChannelInstance(i);
        }
        mLastReleaseTick = now;
    }
    for (int i = 0; i < kNumChannels; ++i) {
        if (mChannels[i] == nullptr)
            return i;
        if (mChannels[i]->IsReleased()) {
            DeleteChannelInstance(i);
            return i;
        }
    }
    return -1;
}

SoundInstance* SDLSoundManager::GetSoundInstance(unsigned int id) {
    if (id >= unsigned(kMaxSounds))
        return nullptr;
    const int channel = FindFreeChannel();
    // FindFreeChannel has already run, and may have deleted released instances, even when the slot
    // is empty.
    if (channel < 0 || mSounds[id].get() == nullptr)
        return nullptr;
    auto* instance = new SDLSoundInstance(this, mSounds[id], channel, id);
    mChannels[channel] = instance;
    instance->SetBasePan(mBasePans[id]);
    instance->SetBaseVolume(mBaseVolumes[id]);
    return instance;
}

void SDLSoundManager::KillSoundsById(unsigned int id) {
    for (int i = 0; i < kNumChannels; ++i) {
        SDLSoundInstance* instance = mChannels[i];
        // Instances not marked auto-release are left playing.
        if (instance != nullptr && instance->mSoundId == id && instance->mAutoRelease) {
            instance->Release();
            DeleteChannelInstance(i);
        }
    }
}

void SDLSoundManager::ReleaseSounds() {
    // Names are kept, so LoadSound(name) still returns the old, now empty slot.
    for (auto& sound : mSounds)
        sound = SmartPtr<SDLSoundChunk>();
}

void SDLSoundManager::ReleaseChannels() {
    // Every instance is deleted, released or not; no SoundInstance pointer handed out earlier may
    // be used afterwards.
    for (int i = 0; i < kNumChannels; ++i)
        DeleteChannelInstance(i);
}

void SDLSoundManager::Flush() {}

void SDLSoundManager::StopAllSounds() {
    for (SDLSoundInstance* instance : mChannels) {
        if (instance == nullptr)
            continue;
        // Stop clears the flag; keeping it lets the sweep collect auto-release instances.
        const bool autoRelease = instance->mAutoRelease;
        // Instances stay in their channels; only auto-release ones are collected later, by
        // IsReleased.
        instance->Stop(true);
        instance->mAutoRelease = autoRelease;
    }
}

int SDLSoundManager::GetFreeSoundId() {
    // Takes the lowest empty slot, whereas LoadSound(name) takes the highest.
    for (int i = 0; i < kMaxSounds; ++i) {
        if (mSounds[i].get() == nullptr)
            return i;
    }
    return -1;
}

int SDLSoundManager::GetNumSounds() {
    int count = 0;
    for (const auto& sound : mSounds) {
        if (sound.get() != nullptr)
            ++count;
    }
    return count;
}

void SDLSoundManager::SetCooperativeWindow(void* window, bool isWindowed) {
    (void)window;
    (void)isWindowed;
}

SoundInstance* SDLSoundManager::GetChannelInstance(int channel) const {
    if (channel < 0 || channel >= kNumChannels)
        return nullptr;
    // May return a released instance that has not yet been deleted.
    return mChannels[channel];
}

} // namespace Tolo
