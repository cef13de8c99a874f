// A scratch working folder with image, sound and manifest files written by the test, and an
// application whose sound manager records what the resource manager asks of it.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "app/audio/SoundManager.h"
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/software/NativeImage.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Tolo {
namespace testing {

// Loads a sound when "<name>.wav" or "<name>.ogg" exists in its folder (the program's
// current folder), as the real manager tries them.
class RecordingSoundManager : public SoundManager {
public:
    explicit RecordingSoundManager(const std::string& folder) : mFolder(folder) {}
    bool Initialized() override { return true; }
    // Each call is recorded before the file check, so tests also see loads that failed; the next
    // id advances only after a success.
    bool LoadSound(unsigned int id, const std::string& name) override {
        mCalls.push_back(StrFormat("LoadSound %u %s", id, name.c_str()));
        const bool found = FileExists(mFolder + name + ".wav") || FileExists(mFolder + name + ".ogg");
        if (found)
            ++mNextId;
        return found;
    }
    void ReleaseSound(unsigned int id) override { mCalls.push_back(StrFormat("ReleaseSound %u", id)); }
    bool SetBaseVolume(unsigned int id, double volume) override {
        mCalls.push_back(StrFormat("SetBaseVolume %u %.2f", id, volume));
        return true;
    }
    bool SetBasePan(unsigned int id, int pan) override {
        mCalls.push_back(StrFormat("SetBasePan %u %d", id, pan));
        return true;
    }
    // Setting mOutOfIds makes every request answer -1, as if no id were free.
    int GetFreeSoundId() override { return mOutOfIds ? -1 : mNextId; }

    // stat succeeds for any existing entry, a folder included.
    static bool FileExists(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }

    std::string mFolder;
    std::vector<std::string> mCalls;
    int mNextId = 0;
    bool mOutOfIds = false;
};

inline Platform* MakeResourceTestPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedWorkingDir = gToloWorkingDir;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised names contain '/' (such as "Entries/RefusedPathTest"), which would nest
        // folders; each becomes '_', and the process id keeps concurrent runs apart.
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        mFolder = ::testing::TempDir() + StrFormat("res_%d_", static_cast<int>(getpid())) + name + "/";
        ::mkdir(mFolder.c_str(), 0755);
        gToloWorkingDir = mFolder;
        // The factory has to be set before the application is built, which creates its platform
        // through it.
        ToloAppBase::SetPlatformFactory(&MakeResourceTestPlatform);
        mApp = std::make_unique<ToloAppBase>();
        mSounds = new RecordingSoundManager(mFolder);
        // The application owns and deletes the recording manager; the fixture keeps only a
        // pointer.
        mApp->mSoundManager = mSounds;
        mManager = mApp->mResourceManager;
    }
    void TearDown() override {
        // The table's images are registered with the application: they go before it.
        mManager->DeleteResources("");
        mApp->CleanSharedImages();
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        // MakeFolders records each folder before the files written into it, so going backwards
        // removes contents first: "res/images/pic.png" goes, then "res/images", then "res";
        // std::remove also deletes an empty folder.
        for (auto it = mWritten.rbegin(); it != mWritten.rend(); ++it)
            std::remove((mFolder + *it).c_str());
        ::rmdir(mFolder.c_str());
        gToloWorkingDir = mSavedWorkingDir;
    }

    void WriteText(const std::string& name, const std::string& text) {
        MakeFolders(name);
        // Binary mode writes the text byte for byte, which the WAV data needs.
        std::ofstream out(mFolder + name, std::ios::binary);
        out << text;
        mWritten.push_back(name);
    }

    // A PNG of the given 0xAARRGGBB pixels, rows from the top.
    void WritePng(const std::string& name, int width, int height, const std::vector<std::uint32_t>& pixels) {
        MakeFolders(name);
        ImageLib::Image image;
        ASSERT_TRUE(image.Allocate(width, height));
        // pixels must hold at least width * height values; nothing checks this.
        for (int i = 0; i < width * height; ++i)
            image.mBits[i] = pixels[static_cast<size_t>(i)];
        ASSERT_TRUE(ImageLib::WritePNGImage(mFolder + name, &image));
        mWritten.push_back(name);
    }

    // One solid colour.
    void WriteSolidPng(const std::string& name, int width, int height, std::uint32_t pixel) {
        WritePng(name, width, height, std::vector<std::uint32_t>(static_cast<size_t>(width * height), pixel));
    }

    // A short silent mono 8-bit WAV.
    void WriteWav(const std::string& name) {
        static const unsigned char kWav[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                             'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                             0x11, 0x2B, 0,   0,   0x11, 0x2B, 0, 0, 1,   0,   8,   0,
                                             'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 128, 128, 128};
        // The string is built with an explicit length so that the zero bytes inside are kept.
        WriteText(name, std::string(reinterpret_cast<const char*>(kWav), sizeof(kWav)));
    }

    bool Parse(const std::string& groups) {
        // Unlike ParseGroup in the paths test, this manifest goes in the scratch folder itself.
        WriteText("resources.xml", "<?xml version=\"1.0\"?>\n<ResourceManifest>\n" + groups + "</ResourceManifest>\n");
        return mManager->ParseResourcesFile("resources.xml");
    }

    ResourceManager::ImageRes* ImageEntry(const std::string& id) {
        // at throws for an unknown id, and the cast takes the entry to be an image entry.
        return static_cast<ResourceManager::ImageRes*>(mManager->mImageMap.at(id));
    }
    NativeImage* ImageOf(const std::string& id) { return static_cast<NativeImage*>(ImageEntry(id)->mImage.GetImage()); }

    std::string mFolder;
    std::string mSavedWorkingDir;
    std::vector<std::string> mWritten;
    std::unique_ptr<ToloAppBase> mApp;
    RecordingSoundManager* mSounds = nullptr; // owned by the application
    ResourceManager* mManager = nullptr;      // owned by the application

private:
    // Creates each folder along the name, one '/' at a time, recording only the ones this call
    // made, so folders that already existed are never removed.
    void MakeFolders(const std::string& name) {
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            const std::string folder = name.substr(0, slash);
            if (::mkdir((mFolder + folder).c_str(), 0755) == 0)
                mWritten.push_back(folder);
        }
    }
};

} // namespace testing
} // namespace Tolo
