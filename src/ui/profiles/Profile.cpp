#include "ui/profiles/Profile.h"

#include "app/ToloAppBase.h"
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "core/ToloCommon.h"

namespace Tolo {

std::string Profile::mProfileDir;
int Profile::mMaxChars = 12;

Profile::Profile() : mId(0), mDirty(false) {}

Profile::~Profile() = default;

void Profile::Reset() {}

void Profile::SyncSummary(DataSync& sync) {
    sync.SyncLong(mId);
    sync.SyncString(mName);
}

void Profile::SyncDetails(DataSync&) {}

int Profile::GetCurVersion() { return 1; }

void Profile::DeleteFilesHook() {}

Profile* Profile::Factory() { return new Profile(); }

void Profile::InitProfileDir(const std::string& folder, bool absolute) {
    mProfileDir = absolute ? AddTrailingSlash(folder) : GetAppDataFolder() + AddTrailingSlash(folder);
    if (!ProfileDisk::IsPlayingBack(gToloAppBase)) {
        MkDir(mProfileDir);
        AllowAllAccess(mProfileDir);
    }
}

std::string Profile::GetDetailPath() const { return StrFormat("%suser%d.dat", mProfileDir.c_str(), mId); }

ProfileDisk::Parsed Profile::ParseDetails(const Buffer& bytes) {
    DataSync sync;
    sync.OpenReader(bytes);
    const int current = GetCurVersion();
    // The stored version becomes the stream's, so that older layouts can be read.
    sync.SyncVersion(current);
    const ProfileDisk::Parsed parsed = ProfileDisk::NewerFile(sync.GetVersion(), current);
    if (!parsed.mNewer)
        SyncDetails(sync);
    return parsed;
}

void Profile::LoadDetails() {
    const ProfileDisk::Source source = ProfileDisk::Load(
        gToloAppBase, GetDetailPath(), mDetailFile, [this](const Buffer& bytes) { return ParseDetails(bytes); },
        [this] { Reset(); });
    switch (source) {
    case ProfileDisk::Source::File:
        break;
    case ProfileDisk::Source::Backup:
        // The next save puts a sound file back in place of the damaged or missing one.
        mDirty = true;
        break;
    case ProfileDisk::Source::Newer:
    case ProfileDisk::Source::None:
        Reset();
        break;
    }
}

bool Profile::SaveDetails() {
    mDirty = false;
    DataSync sync;
    sync.OpenWriter(1024);
    sync.SyncVersion(GetCurVersion());
    SyncDetails(sync);
    if (!ProfileDisk::Save(gToloAppBase, GetDetailPath(), sync.GetDataPtr(), sync.GetDataLen(), mDetailFile)) {
        // Still dirty, so that the next save tries again.
        mDirty = true;
        return false;
    }
    return true;
}

bool Profile::SaveIfDirty() { return !mDirty || SaveDetails(); }

void Profile::DeleteFiles() {
    ProfileDisk::Erase(gToloAppBase, GetDetailPath());
    mDetailFile = ProfileFileState();
    DeleteFilesHook();
}

} // namespace Tolo
