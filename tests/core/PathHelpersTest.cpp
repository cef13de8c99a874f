/*
 * Checks the path helpers from ToloCommon against tables of expected strings: splitting a path
 * into name, bare name, folder and extension; adding and removing one trailing separator;
 * resolving a relative path against a folder; the folder globals and their setters; and the rooted
 * and inside-a-folder tests. Both '/' and '\\' act as separators, and each failure prints the
 * input that caused it.
 */
#include <gtest/gtest.h>

#include "core/ToloCommon.h"

using namespace Tolo;

TEST(PathHelpersTest, SplittingFileNames) {
    struct Case {
        const char* path;
        const char* name;
        const char* bareName;
        const char* dir;
        const char* dirWithSlash;
        const char* extension;
    };
    // The last separator of either kind splits folder from name, so "x\\y/z.ogg" gives folder
    // "x\\y", and with the slash flag the folder keeps the separator it was cut at; the extension
    // starts at the last dot of the name only, so ".hidden" is all extension with an empty bare
    // name.
    const Case cases[] = {
        {"a/b.c.png", "b.c.png", "b.c", "a", "a/", ".png"},
        {"dir.d/file", "file", "file", "dir.d", "dir.d/", ""},
        {"x\\y/z.ogg", "z.ogg", "z", "x\\y", "x\\y/", ".ogg"},
        {"a/b\\c.txt", "c.txt", "c", "a/b", "a/b\\", ".txt"},
        {"plain", "plain", "plain", "", "", ""},
        {"name.", "name.", "name", "", "", "."},
        {"dir/", "", "", "dir", "dir/", ""},
        {"", "", "", "", "", ""},
        {".hidden", ".hidden", "", "", "", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFileName(c.path, true), c.bareName) << c.path;
        EXPECT_EQ(GetFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(GetFileDir(c.path, true), c.dirWithSlash) << c.path;
        EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
    }
}

TEST(PathHelpersTest, TrailingSlashes) {
    EXPECT_EQ(RemoveTrailingSlash("a/b/"), "a/b");
    EXPECT_EQ(RemoveTrailingSlash("a\\"), "a");
    EXPECT_EQ(RemoveTrailingSlash("a//"), "a/"); // one separator only
    EXPECT_EQ(RemoveTrailingSlash("a"), "a");
    EXPECT_EQ(RemoveTrailingSlash(""), "");

    // An empty path gets no separator rather than becoming a root; a path already ending in either
    // separator comes back as it is, whichever kind the flag asks for.
    EXPECT_EQ(AddTrailingSlash(""), "");
    EXPECT_EQ(AddTrailingSlash("", true), "");
    EXPECT_EQ(AddTrailingSlash("a"), "a/");
    EXPECT_EQ(AddTrailingSlash("a", true), "a\\");
    EXPECT_EQ(AddTrailingSlash("a\\"), "a\\");
    EXPECT_EQ(AddTrailingSlash("a/", true), "a/");
}

TEST(PathHelpersTest, GetPathFrom) {
    struct Case {
        const char* relPath;
        const char* dir;
        const char* expected;
    };
    // Each leading ".." drops one folder: "../../x" against "a/b/c/" goes a/b/c, a/b, a and gives
    // "a/x"; against "a" the second ".." finds nothing left to drop. A drive or leading separator
    // in the relative path returns it unchanged, and "\\abs" against "C:dir" keeps only the drive.
    const Case cases[] = {
        {"../x/y.png", "data/fonts", "data/x/y.png"},
        {"C:\\a", "any/folder", "C:\\a"},
        {"/abs/f", "dir", "/abs/f"},
        {"./a/../b", "d", "d/a/../b"}, // folding stops at the first real name
        {"f", "", "f"},
        {"../../x", "a/b/c/", "a/x"},
        {"../../x", "a", "../x"},   // the folder runs out: the rest stays as written
        {"../x", "../", "../../x"}, // a ".." folder component is kept and extended
        {"x/y", "D:\\games", "D:\\games\\x\\y"},
        {"../f.txt", "D:/games/data", "D:/games/f.txt"},
        {"sub\\f.txt", "data/levels", "data\\levels\\sub\\f.txt"}, // a backslash wins
        {"./././f", "d", "d/f"},
        {"f", "d/", "d/f"},
        {"../f", "/", "f"},
        {"\\abs", "C:dir", "C:\\abs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPathFrom(c.relPath, c.dir), c.expected) << c.relPath << " against " << c.dir;
}

TEST(PathHelpersTest, FolderGlobalsGetASlash) {
    // The setters change process-wide strings, so they are saved here and written back at the end;
    // the default checks below hold only if no earlier test left them changed.
    const std::string savedApp = gAppDataFolder;
    const std::string savedTemp = gTempDataFolder;
    EXPECT_EQ(GetTempDataFolder(), "temp/");
    EXPECT_EQ(gToloExeDir, "./");
    EXPECT_EQ(gToloCommaChar, ',');

    // A separator is appended only when the text ends in neither kind, and an empty folder stays
    // empty.
    SetAppDataFolder("/home/u/.local/game");
    EXPECT_EQ(GetAppDataFolder(), "/home/u/.local/game/");
    SetAppDataFolder("c:\\data\\");
    EXPECT_EQ(GetAppDataFolder(), "c:\\data\\");
    SetAppDataFolder("");
    EXPECT_EQ(GetAppDataFolder(), "");
    SetTempDataFolder("tmp");
    EXPECT_EQ(GetTempDataFolder(), "tmp/");

    gAppDataFolder = savedApp;
    gTempDataFolder = savedTemp;
}

TEST(PathHelpersTest, RootedPaths) {
    const struct {
        const char* path;
        bool rooted;
    } cases[] = {
        {"c:demo.dmo", true}, {"ab\\demo.dmo", true}, {"/tmp/demo.dmo", true}, {"demos/x.dmo", false}, {"a\\b", false},
        {"", false},          {"c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRootedPath(c.path), c.rooted) << c.path;
}

TEST(PathHelpersTest, PathsInsideTheirFolder) {
    // The path is judged after being resolved under the start folder: "../images/x" from "fonts"
    // stays inside, "../../x" from "fonts" climbs out, and a root, drive or share prefix in either
    // string counts as outside.
    const struct {
        std::string path;
        std::string from; // the start folder below the folder
        bool inside;
    } cases[] = {
        {"images/x.png", "", true},
        {"x", "", true},
        {"", "", true},
        {"./a/./b", "", true},
        {"images/../fonts/x", "", true},
        {"a\\b\\..\\c", "", true},
        {"a/b/../../c", "", true},
        {"a/..", "", true},
        {"a//b", "", true},
        {"...", "", true}, // a name, not a climb
        {"..x/y", "", true},
        {"../x", "", false},
        {"..", "", false},
        {"..\\x", "", false},
        {"a/../../x", "", false},
        {"a/../../a/x", "", false}, // out and back down is a sibling of the folder
        {"images/..\\..\\x", "", false},
        {"/etc/passwd", "", false},
        {"\\\\server\\share\\x", "", false},
        {"\\x", "", false},
        {"C:\\x", "", false},
        {"c:x", "", false},
        {"C:/x", "", false},
        // Opened as "a/../.." by the text before the NUL, though the whole text looks inside.
        {std::string("a/../..\0/b", 10), "", false},
        {"../images/x", "fonts", true},
        {"..\\x", "a\\b", true},
        {"../../x", "fonts", false},
        {"x", "..", false},
        {"x", "a/../..", false},
        {"/x", "fonts", false},
        {"x", "/fonts", false},
        {"x", "c:fonts", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPathInsideFolder(c.path, c.from), c.inside) << c.path << " from " << c.from;
}
