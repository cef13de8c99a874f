/*
 * Keeps a chooser's settings. Open-only and save-only options are accepted only in the matching
 * mode. DoDialog shows nothing and returns false, so mFiles is never filled here.
 */
#include "ui/dialogs/FileDialog.h"

namespace Tolo {

// Opening requires an existing file by default; saving does not.
FileDialog::FileDialog(bool isSave) : mIsSave(isSave), mFileMustExist(!isSave) {}

void FileDialog::SetAllowMultiple(bool allow) {
    if (!mIsSave)
        mAllowMultiple = allow;
}

void FileDialog::SetWarnIfExists(bool warn) {
    if (mIsSave)
        mWarnIfExists = warn;
}

void FileDialog::SetGetDir(bool getDir) {
    mGetDir = getDir;
    mFilters.clear();
    mFilters.emplace_back("*.zzz", "Directories");
}

void FileDialog::AddFilter(const std::string& filter, const std::string& description) {
    mFilters.emplace_back(filter, description);
}

void FileDialog::SetInitialFileName(const std::string& name, bool force) {
    mInitialFileName = name;
    mForceFileName = force;
}

void FileDialog::SetInitialDir(const std::string& dir, bool force) {
    mInitialDir = dir;
    mForceDir = force;
}

void FileDialog::SetReg(const std::string& dirName, const std::string& fileName) {
    mDirRegName = dirName;
    mNameRegName = fileName;
}

void FileDialog::SetStandardReg() { SetReg("FileDialog_Dir", "FileDialog_Name"); }

bool FileDialog::DoDialog() { return false; }

// The first chosen file, or an empty string when the list is empty.
std::string FileDialog::GetFile() const { return mFiles.empty() ? std::string() : mFiles.front(); }

} // namespace Tolo
