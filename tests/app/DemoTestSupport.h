// Helpers for the demo tests: a bit packer written apart from Buffer (so expected streams
// are worked out independently), and a fixture of one application on the scripted clock,
// the scripted platform and a recording stand-in for the widget manager.
#pragma once

#include "LoopTestSupport.h"

#include "app/platform/WinEvent.h"
#include "core/Buffer.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

using Bytes = std::vector<unsigned char>;

struct Field {
    int mValue;
    int mBits;
};

// The fields' low bits, least significant first, each byte filled from its bit 0.
struct PackedBits {
    Bytes mBytes;
    int mBitCount = 0;
};

inline PackedBits PackBits(std::initializer_list<std::vector<Field>> groups) {
    PackedBits packed;
    for (const auto& group : groups) {
        for (const Field& field : group) {
            for (int i = 0; i < field.mBits; ++i) {
                if (packed.mBitCount % 8 == 0)
                    packed.mBytes.push_back(0);
                if ((static_cast<unsigned>(field.mValue) >> i) & 1u)
                    packed.mBytes.back() |= static_cast<unsigned char>(1u << (packed.mBitCount % 8));
                ++packed.mBitCount;
            }
        }
    }
    return packed;
}

// Command headers as the stream lays them out.
inline std::vector<Field> ShortHeader(int gap, int number) { return {{gap, 4}, {1, 1}, {number, 1}}; }
inline std::vector<Field> LongHeader(int gap, int number) { return {{gap, 4}, {0, 1}, {number, 5}}; }

inline std::string MakeTempFolder(const char* stem) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + stem + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string();
    return pattern;
}

class DemoFixture : public LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        mFolder = MakeTempFolder("demo");
        ASSERT_FALSE(mFolder.empty());
        // A test left recording writes its demo when the application goes: keep it here.
        mApp->mDemoFilePath = Path("left-recording.dmo");
    }
    void TearDown() override {
        LoopFixture::TearDown();
        std::filesystem::remove_all(mFolder);
    }

    std::string Path(const std::string& name) const { return mFolder + "/" + name; }

    // Hands a recorded stream to the application for playback from its start.
    void StartPlayback(const Buffer& recorded) {
        mApp->mRecordingDemoBuffer = false;
        mApp->mPlayingDemoBuffer = true;
        mApp->mDemoStream = recorded;
        mApp->mDemoStream.SeekFront();
        mApp->mDemoCmdUpdate = 0;
        mApp->mDemoReadNext = true;
        mApp->mDemoMouseX = 0;
        mApp->mDemoMouseY = 0;
        mApp->mUpdateCount = 0;
    }

    std::string mFolder;
};

// One input event as the platform would report it.
inline WinEvent Event(WinEventType type, int param, int x = 0, int y = 0) {
    WinEvent e;
    e.mType = type;
    e.mParam = param;
    e.mX = x;
    e.mY = y;
    return e;
}

} // namespace test
} // namespace Tolo
