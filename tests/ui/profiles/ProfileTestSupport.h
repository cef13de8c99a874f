// Shared by the profile tests: an application on the scripted platform with its settings
// in a scratch store, a profile folder in a scratch folder, a test player whose details are
// two Longs and one counted list, and byte helpers for hand-written file images.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/DataSync.h"
#include "core/ToloCommon.h"
#include "core/ToloRegistry.h"
#include "core/Trace.h"
#include "ui/profiles/FailedSaves.h"
#include "ui/profiles/Profile.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace Tolo {
namespace test {

// While it lives, no file may grow past a few bytes, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = mPrevious;
        limit.rlim_cur = bytes;
        mActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool mActive = false;

private:
    struct rlimit mPrevious = {};
    void (*mPreviousHandler)(int) = SIG_DFL;
};

using Bytes = std::vector<unsigned char>;

// "02000000 0600 506c" -> bytes; spaces are ignored.
inline Bytes Hex(const std::string& text) {
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (c != ' ')
            digits += c;
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A player with coins, a level and a list of scores; the scores came with version 2. The
// list's count is read straight into the vector's size, as a careless subclass might, so a
// bad count throws std::length_error.
class TallyProfile : public Profile {
public:
    static Profile* Make() { return new TallyProfile(); }

    void Reset() override {
        mCoins = 0;
        mLevel = 1;
        mScores.clear();
        ++mResets;
    }
    void SyncDetails(DataSync& sync) override {
        sync.SyncLong(mCoins);
        sync.SyncLong(mLevel);
        if (sync.GetVersion() < 2)
            return;
        int32_t count = static_cast<int32_t>(mScores.size());
        sync.SyncLong(count);
        if (sync.IsReading())
            mScores.assign(static_cast<size_t>(static_cast<int64_t>(count)), 0);
        for (int32_t& score : mScores)
            sync.SyncLong(score);
    }
    int GetCurVersion() override { return 2; }

    int32_t mCoins = 0;
    int32_t mLevel = 1;
    std::vector<int32_t> mScores;
    int mResets = 0;
};

inline TallyProfile* AsTally(Profile* profile) { return static_cast<TallyProfile*>(profile); }

// A manager whose list carries one Long of its own after the players.
class HookedProfileMgr : public ProfileMgr {
public:
    explicit HookedProfileMgr(ToloAppBase* app) : ProfileMgr(app, &TallyProfile::Make) {}
    void SyncStateHook(DataSync& sync) override {
        mHookVersion = sync.GetVersion();
        sync.SyncLong(mHookValue);
    }
    int GetVersion() override { return 5; }

    int32_t mHookValue = 0;
    int mHookVersion = 0;
};

// The loaded players' names, in the list's order.
inline std::vector<std::string> Names(const ProfileMgr& mgr) {
    std::vector<std::string> names;
    for (const SmartPtr<Profile>& profile : mgr.mProfiles)
        names.push_back(profile->mName);
    return names;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolo-profiles-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern + "/";
        mPreviousDir = GetCurDir();
        // Trace lines land in the scratch folder.
        ChangeDir(mFolder);
        ToloTraceClose();
        RegistryFileOpen(mFolder + "registry.bin");
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<ToloAppBase>();
        mApp->mRegistryKey = "Karvo Games\\FrittoRuza2";
        mPreviousProfileDir = Profile::mProfileDir;
        Profile::mProfileDir = mFolder + "users/";
        std::filesystem::create_directories(Profile::mProfileDir);
        // Each test is a run of its own: nothing told by an earlier one.
        FailedSaves::Forget();
    }

    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        RegistryFileReset();
        Profile::mProfileDir = mPreviousProfileDir;
        ToloTraceClose();
        ChangeDir(mPreviousDir);
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    std::unique_ptr<ProfileMgr> MakeMgr() { return std::make_unique<ProfileMgr>(mApp.get(), &TallyProfile::Make); }

    std::string UserPath(const std::string& name) const { return Profile::mProfileDir + name; }

    // Every file of the profile folder with its bytes.
    std::map<std::string, Bytes> ProfileFiles() const {
        std::map<std::string, Bytes> files;
        for (const auto& entry : std::filesystem::directory_iterator(Profile::mProfileDir))
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
        return files;
    }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& file : ProfileFiles())
            names.push_back(file.first);
        return names;
    }

    std::string StoredCurrentName() {
        std::string name;
        mApp->RegistryReadString("UserProfile", &name);
        return name;
    }

    // What the trace files hold so far.
    std::string TraceText() const {
        ToloTraceClose();
        std::string text;
        for (const char* name : {"trace1.txt", "trace2.txt"}) {
            const Bytes bytes = ReadBytes(mFolder + name);
            text.append(bytes.begin(), bytes.end());
        }
        return text;
    }

    std::string mFolder;
    std::string mPreviousDir;
    std::string mPreviousProfileDir;
    std::unique_ptr<ToloAppBase> mApp;
};

} // namespace test
} // namespace Tolo
