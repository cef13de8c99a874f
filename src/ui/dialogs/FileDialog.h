// The description of a file chooser: open or save, offered patterns, where it starts, its
// texts and the settings-store names for the last choice. This platform has no chooser, so
// DoDialog answers false at once (callers take that as "cancelled") and no file is chosen.
#pragma once

#include <list>
#include <string>
#include <vector>

namespace Tolo {

class FileDialog {
public:
    struct FilterPair {
        FilterPair(const std::string& filter, const std::string& description)
            : mFilter(filter), mDescription(description) {}
        std::string mFilter;
        std::string mDescription;
    };

    explicit FileDialog(bool isSave);

    // Open choosers only; a save chooser keeps false.
    void SetAllowMultiple(bool allow);
    // Save choosers only; an open chooser keeps false.
    void SetWarnIfExists(bool warn);
    void SetFileMustExist(bool mustExist) { mFileMustExist = mustExist; }
    void SetNoChangeDir(bool noChange) { mNoChangeDir = noChange; }
    // Replaces the filters by the directory pattern, whatever the value.
    void SetGetDir(bool getDir);
    void AddFilter(const std::string& filter, const std::string& description);
    void SetTitle(const std::string& title) { mTitle = title; }
    void SetOkTitle(const std::string& title) { mOkTitle = title; }
    void SetInitialFileName(const std::string& name, bool force);
    void SetInitialDir(const std::string& dir, bool force);
    void SetReg(const std::string& dirName, const std::string& fileName);
    void SetStandardReg();
    void SetCurRegFile(const std::string&) {}
    bool DoDialog();
    std::string GetFile() const;
    std::vector<std::string>& GetFileList() { return mFiles; }

    bool mIsSave;
    bool mGetDir = false;
    bool mAllowMultiple = false;
    bool mWarnIfExists = false;
    bool mFileMustExist;
    bool mNoChangeDir = false;
    std::list<FilterPair> mFilters;
    std::vector<std::string> mFiles;
    std::string mTitle;
    std::string mOkTitle;
    std::string mInitialFileName;
    std::string mInitialDir;
    bool mForceFileName = false;
    bool mForceDir = false;
    std::string mDirRegName;
    std::string mNameRegName;
};

} // namespace Tolo
