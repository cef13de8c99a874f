// Shared by the settings, properties, volume and command-line tests: an application object
// on the scripted platform, and a scratch folder that goes away after the test.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Tolo {
namespace testing {

inline Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolo-settings-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            mPath = pattern + "/";
    }
    ~ScratchFolder() {
        if (!mPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(mPath, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a trailing "/"; empty when it could not be made.
    const std::string& Path() const { return mPath; }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = mPath + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::string mPath;
};

// Works in another folder for its lifetime.
class ChangeDirGuard {
public:
    explicit ChangeDirGuard(const std::string& dir) : mPrevious(GetCurDir()) { ChangeDir(dir); }
    ~ChangeDirGuard() { ChangeDir(mPrevious); }
    ChangeDirGuard(const ChangeDirGuard&) = delete;
    ChangeDirGuard& operator=(const ChangeDirGuard&) = delete;

private:
    std::string mPrevious;
};

// Makes App (a ToloAppBase or a subclass) on the scripted platform for each test.
template <typename App>
class ScriptedAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<App>();
    }
    void TearDown() override {
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    ScriptedPlatform& Platform() { return *static_cast<ScriptedPlatform*>(mApp->mPlatform); }

    std::unique_ptr<App> mApp;
};

} // namespace testing
} // namespace Tolo
