// Saves the disk refuses, each file (a player's, the list, the high scores, the settings) under
// each refusal (a read-only folder, a file the system will not let be replaced, a full disk),
// stood in for by the file writer's fault: the file keeps its bytes, no file goes, and the
// player is told once per file until a save of it succeeds, with what was not saved, where and
// that save's own reason; a later save that succeeds is quiet.
#include "../../ui/profiles/ProfileTestSupport.h"

#include "core/AtomicFile.h"
#include "game/app/HighScoreMgr.h"
#include "ui/profiles/FailedSaves.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>

namespace Tolo {
namespace test {
namespace {

struct Refusal {
    const char* mName;
    AtomicWriteStep mStep;
    int mError;
    bool mWholeFolder;  // every file of the folder is refused, not only the one saved
    const char* mWords; // how the writer words the step
};

const Refusal kRefusals[] = {
    {"read-only folder", AtomicWriteStep::Create, EROFS, true, "Cannot create a temporary file for"},
    {"file not let go", AtomicWriteStep::Replace, EPERM, false, "Cannot replace"},
    {"full disk", AtomicWriteStep::Write, ENOSPC, true, "Cannot write"},
};

class SaveFailTest : public ProfileTest {
protected:
    void TearDown() override {
        SetAtomicWriteFault(nullptr);
        FailedSaves::Forget();
        ProfileTest::TearDown();
    }

    static void Refuse(const Refusal& refusal, const std::string& path) {
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        SetAtomicWriteFault([refusal, path, folder](const std::string& written, AtomicWriteStep step) {
            const bool hit = refusal.mWholeFolder ? written.compare(0, folder.size(), folder) == 0 : written == path;
            return hit && step == refusal.mStep ? refusal.mError : 0;
        });
    }
};

TEST_F(SaveFailTest, ARefusedSaveKeepsTheFileAndIsToldOnceUntilTheFileIsSavedAgain) {
    const struct {
        const char* mName;
        const char* mWhat;
        std::function<std::string()> mPath;
    } files[] = {
        {"player file", "The saved progress of Ann", [this] { return UserPath("user1.dat"); }},
        {"list", "The list of players", [this] { return UserPath("users.dat"); }},
        {"high scores", "The high scores", [this] { return UserPath("highscores.dat"); }},
    };
    for (const auto& file : files) {
        for (const Refusal& refusal : kRefusals) {
            SCOPED_TRACE(std::string(file.mName) + ", " + refusal.mName);
            std::filesystem::remove_all(Profile::mProfileDir);
            std::filesystem::create_directories(Profile::mProfileDir);
            FailedSaves::Forget();
            std::unique_ptr<ProfileMgr> mgr = MakeMgr();
            Profile* ann = mgr->CreateProfile("Ann");
            ASSERT_NE(ann, nullptr);
            HighScoreMgr scores(mApp.get());
            scores.Load();
            // Two good saves of each: a file and its backup.
            for (int round = 0; round < 2; ++round) {
                ann->mDirty = true;
                ASSERT_TRUE(ann->SaveDetails());
                mgr->mDirty = true;
                ASSERT_TRUE(mgr->Save());
                ASSERT_TRUE(scores.Save());
            }
            // A save of changed data; its result.
            int change = 0;
            const auto save = [&] {
                ++change;
                if (std::string(file.mName) == "player file") {
                    AsTally(ann)->mCoins = change;
                    ann->mDirty = true;
                    return ann->SaveDetails();
                }
                if (std::string(file.mName) == "list") {
                    EXPECT_TRUE(mgr->RenameProfile(ann, "Ann " + std::to_string(change)));
                    return !mgr->mDirty;
                }
                scores.mStoryScores.mScores.clear();
                scores.mDirty = true;
                return scores.Save();
            };
            const std::string path = file.mPath();
            const Bytes bytes = ReadBytes(path);
            const std::vector<std::string> names = FileNames();

            Refuse(refusal, path);
            EXPECT_FALSE(save());
            EXPECT_EQ(bytes, ReadBytes(path)) << "the file keeps what it held";
            EXPECT_EQ(names, FileNames()) << "no file goes, none is left behind";
            const std::vector<ProfileNotice> told = FailedSaves::Take();
            ASSERT_EQ(1u, told.size());
            const auto toldLines = [&](const Refusal& why) {
                return std::string(file.mWhat) + " could not be saved to:\n" + path + "\n\n" + why.mWords + " '" +
                       path + "': " + std::strerror(why.mError) +
                       "\n\nThe file keeps what it held at its last save; the game goes on, and saves again at "
                       "the next chance.";
            };
            EXPECT_EQ("Not Saved", told[0].mHeader);
            EXPECT_EQ(toldLines(refusal), told[0].mLines);
            // Refused again: told once until the file is saved.
            EXPECT_FALSE(save());
            EXPECT_TRUE(FailedSaves::Take().empty());
            EXPECT_EQ(bytes, ReadBytes(path));

            // The disk takes it again: saved, and nothing said.
            SetAtomicWriteFault(nullptr);
            EXPECT_TRUE(save());
            const Bytes saved = ReadBytes(path);
            EXPECT_NE(bytes, saved);
            EXPECT_TRUE(FailedSaves::Take().empty());

            // Refused once more, for another reason: told again, with this save's reason.
            const Refusal& again = kRefusals[(&refusal - kRefusals + 1) % std::size(kRefusals)];
            Refuse(again, path);
            EXPECT_FALSE(save());
            EXPECT_EQ(saved, ReadBytes(path));
            const std::vector<ProfileNotice> toldAgain = FailedSaves::Take();
            ASSERT_EQ(1u, toldAgain.size());
            EXPECT_EQ(toldLines(again), toldAgain[0].mLines);
            SetAtomicWriteFault(nullptr);
        }
    }
}

// The settings are saved when the game ends, when no dialog can show: a folder that takes no
// save (read-only, or a full disk) is told when the game starts instead. A file the system will
// not let be replaced shows only at the end (on stderr). No refusal costs the settings file.
TEST_F(SaveFailTest, TheSettingsFolderIsCheckedAtStartAndARefusedSaveKeepsTheFile) {
    const std::string settings = mFolder + "registry.bin";
    ASSERT_TRUE(mApp->RegistryWriteInteger("MusicVolume", 30));
    ASSERT_TRUE(RegistryFileClose());
    ASSERT_TRUE(RegistryFileClose());
    const std::string probe = mFolder + ".write-check";
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.mName);
        FailedSaves::Forget();
        const Bytes bytes = ReadBytes(settings);
        const Bytes backup = ReadBytes(settings + ".bak");
        Refuse(refusal, settings);
        ASSERT_TRUE(mApp->RegistryWriteInteger("MusicVolume", 60));
        std::string why;
        EXPECT_FALSE(RegistryFileClose(&why));
        EXPECT_EQ(std::string(refusal.mWords) + " '" + settings + "': " + std::strerror(refusal.mError), why);
        EXPECT_EQ(bytes, ReadBytes(settings));
        EXPECT_EQ(refusal.mWholeFolder ? backup : bytes, ReadBytes(settings + ".bak"));

        // The start's check of the folder, on the same disk.
        EXPECT_EQ(!refusal.mWholeFolder, FailedSaves::CheckFolder(mApp.get(), mFolder));
        EXPECT_FALSE(std::filesystem::exists(probe));
        const std::vector<ProfileNotice> told = FailedSaves::Take();
        if (!refusal.mWholeFolder) {
            EXPECT_TRUE(told.empty());
        } else {
            ASSERT_EQ(1u, told.size());
            EXPECT_EQ("Nothing Can Be Saved", told[0].mHeader);
            EXPECT_EQ("The game cannot save in its folder:\n" + mFolder + "\n\n" + refusal.mWords + " '" + probe +
                          "': " + std::strerror(refusal.mError) +
                          "\n\nYou can play, but what changes in this game (progress, high scores, settings) is "
                          "lost when it ends.",
                      told[0].mLines);
            // Every save in that folder was told with it.
            FailedSaves::Tell(mApp.get(), settings, "The settings", "refused");
            EXPECT_TRUE(FailedSaves::Take().empty());
        }
        SetAtomicWriteFault(nullptr);
    }
}

} // namespace
} // namespace test
} // namespace Tolo
