// An application on the scripted platform for the helpers that reach the resource manager,
// the image loader or the message boxes through gToloAppBase.
#pragma once

#include "app/ToloAppBase.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Tolo {
namespace test {

// Message boxes are also written to stderr, so that a death test can match their text.
class LoudPlatform : public ScriptedPlatform {
public:
    explicit LoudPlatform(ToloAppBase* app) : ScriptedPlatform(app) {}
    int MessageBoxA(const char* text, const char* caption, unsigned long flags, bool modal) override {
        std::fprintf(stderr, "MessageBox [%s] %s\n", caption, text);
        return ScriptedPlatform::MessageBoxA(text, caption, flags, modal);
    }
};

inline Platform* MakeScriptedPlatform(ToloAppBase* app) { return new LoudPlatform(app); }

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = ::testing::TempDir() + "items_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        ::mkdir(mFolder.c_str(), 0755);
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<ToloAppBase>();
        mManager = mApp->mResourceManager;
    }

    void TearDown() override {
        mManager->DeleteResources("");
        mApp->CleanSharedImages();
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
        std::remove(mManifest.c_str());
        ::rmdir(mFolder.c_str());
    }

    // Manifest entries the program fills itself, one per resource name.
    void DeclareImages(const std::vector<std::string>& names) {
        mManifest = mFolder + "resources.xml";
        std::ofstream out(mManifest, std::ios::binary);
        out << "<ResourceManifest><Resources id=\"Test\">";
        for (const std::string& name : names)
            out << "<Image id=\"" << name << "\" path=\"!program\"/>";
        out << "</Resources></ResourceManifest>";
        out.close();
        const std::string saved = gToloWorkingDir;
        gToloWorkingDir.clear();
        ASSERT_TRUE(mManager->ParseResourcesFile(mManifest)) << mManager->GetErrorText();
        gToloWorkingDir = saved;
    }

    std::string mFolder;
    std::string mManifest;
    std::unique_ptr<ToloAppBase> mApp;
    ResourceManager* mManager = nullptr;
};

} // namespace test
} // namespace Tolo
