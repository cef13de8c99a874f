// The file chooser's settings: what each setter keeps, and that no chooser is ever shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/dialogs/FileDialog.h"

namespace Tolo {
namespace {

// Builds one string from the five flags in a fixed order (multi, warn, exist, dir, nochdir), so a
// whole case is checked by a single comparison; the case strings must use the same order.
std::string Flags(const FileDialog& d) {
    return std::string("multi ") + (d.mAllowMultiple ? "1" : "0") + " warn " + (d.mWarnIfExists ? "1" : "0") +
           " exist " + (d.mFileMustExist ? "1" : "0") + " dir " + (d.mGetDir ? "1" : "0") + " nochdir " +
           (d.mNoChangeDir ? "1" : "0");
}

// Joins each filter as "pattern description" and puts "; " before every entry but the first,
// because out is still empty then; with no filters the result is "".
std::string Filters(const FileDialog& d) {
    std::string out;
    for (const FileDialog::FilterPair& f : d.mFilters)
        out += (out.empty() ? "" : "; ") + f.mFilter + " " + f.mDescription;
    return out;
}

// Each case builds an open or save dialog, applies its setter lambda and compares the stored flags
// and filters. The expectations show that open dialogs start with file-must-exist on, that
// multiple selection is kept only on open dialogs, and that warn-if-exists is kept only on save
// dialogs.
TEST(FileDialogTest, SettersAndResults) {
    // mSet holds the setters to apply; mFlags and mFilters are the strings that Flags and Filters
    // must return afterwards.
    struct Case {
        const char* mName;
        bool mIsSave;
        std::function<void(FileDialog&)> mSet;
        const char* mFlags;
        const char* mFilters;
    } cases[] = {
        {"open", false, [](FileDialog&) {}, "multi 0 warn 0 exist 1 dir 0 nochdir 0", ""},
        {"save", true, [](FileDialog&) {}, "multi 0 warn 0 exist 0 dir 0 nochdir 0", ""},
        {"multiple on open", false, [](FileDialog& d) { d.SetAllowMultiple(true); },
         "multi 1 warn 0 exist 1 dir 0 nochdir 0", ""},
        {"multiple on save", true, [](FileDialog& d) { d.SetAllowMultiple(true); },
         "multi 0 warn 0 exist 0 dir 0 nochdir 0", ""},
        {"warn on save", true, [](FileDialog& d) { d.SetWarnIfExists(true); }, "multi 0 warn 1 exist 0 dir 0 nochdir 0",
         ""},
        {"warn on open", false, [](FileDialog& d) { d.SetWarnIfExists(true); },
         "multi 0 warn 0 exist 1 dir 0 nochdir 0", ""},
        {"must exist, no change", true,
         [](FileDialog& d) {
             // On a save dialog, which starts with file-must-exist off, an explicit request turns
             // it on.
             d.SetFileMustExist(true);
             d.SetNoChangeDir(true);
         },
         "multi 0 warn 0 exist 1 dir 0 nochdir 1", ""},
        {"filters", false,
         [](FileDialog& d) {
             d.AddFilter("*.dem", "Demos");
             d.AddFilter("*.*", "All files");
         },
         "multi 0 warn 0 exist 1 dir 0 nochdir 0", "*.dem Demos; *.* All files"},
        {"get dir false", false,
         [](FileDialog& d) {
             d.AddFilter("*.dem", "Demos");
             d.AddFilter("*.*", "All files");
             // Called after two filters were added, SetGetDir(false) still leaves a single
             // Directories entry in their place, and the dir flag stays 0.
             d.SetGetDir(false);
         },
         "multi 0 warn 0 exist 1 dir 0 nochdir 0", "*.zzz Directories"},
        {"get dir true, then a filter", false,
         [](FileDialog& d) {
             // Here the directory mode comes first, so the filter added afterwards is appended
             // after the Directories entry rather than replacing it.
             d.SetGetDir(true);
             d.AddFilter("*.dem", "Demos");
         },
         "multi 0 warn 0 exist 1 dir 1 nochdir 0", "*.zzz Directories; *.dem Demos"},
    };
    for (const Case& c : cases) {
        FileDialog dialog(c.mIsSave);
        c.mSet(dialog);
        EXPECT_EQ(c.mFlags, Flags(dialog)) << c.mName;
        EXPECT_EQ(c.mFilters, Filters(dialog)) << c.mName;
        // DoDialog returns false in every case, and the dialog then has no file and an empty list,
        // so no chooser result is ever produced.
        EXPECT_FALSE(dialog.DoDialog()) << c.mName;
        EXPECT_EQ("", dialog.GetFile()) << c.mName;
        EXPECT_TRUE(dialog.GetFileList().empty()) << c.mName;
    }
}

// Titles, initial names and their force flags are stored as given. SetCurRegFile leaves the two
// settings names from SetReg unchanged.
TEST(FileDialogTest, TextsAndSettingsNamesAreKeptAndNothingIsChosen) {
    FileDialog dialog(false);
    dialog.SetTitle("Choose Demo File");
    dialog.SetOkTitle("Play");
    dialog.SetInitialFileName("last.dem", true);
    dialog.SetInitialDir("demos", false);
    dialog.SetReg("FileDialog_DemoDir", "FileDialog_DemoName");
    dialog.SetCurRegFile("ignored");
    EXPECT_EQ("Choose Demo File|Play|last.dem 1|demos 0|FileDialog_DemoDir FileDialog_DemoName",
              dialog.mTitle + "|" + dialog.mOkTitle + "|" + dialog.mInitialFileName + " " +
                  (dialog.mForceFileName ? "1" : "0") + "|" + dialog.mInitialDir + " " +
                  (dialog.mForceDir ? "1" : "0") + "|" + dialog.mDirRegName + " " + dialog.mNameRegName);
    // Replaces the names from SetReg with the standard pair.
    dialog.SetStandardReg();
    EXPECT_EQ("FileDialog_Dir FileDialog_Name", dialog.mDirRegName + " " + dialog.mNameRegName);
    EXPECT_FALSE(dialog.DoDialog());
    EXPECT_EQ("", dialog.GetFile());
}

} // namespace
} // namespace Tolo
