// The headless game harness, run as the program it is: scripts that pass, fail or are
// wrong end it with the status and message they must, two runs of one script leave equal
// dumps and pictures, and the dump shows the dialog, music and player-file fields.
#include "HarnessTestSupport.h"

#include <cstdint>

namespace {

using namespace Tolo::test;

// Statuses: 0 passed, 1 the run failed, 2 the script is wrong.
struct ScriptCase {
    const char* mName;
    // Labels the case through SCOPED_TRACE, so a failed expectation names the case it came from.
    const char* mScript;
    // The lines of a script file, each ended by a newline. The loop writes this text to script.txt
    // before the case's run.
    std::vector<std::string> mOptions;
    // Options appended after "--script script.txt --dump dump.json", such as --ticks to end the
    // run early or --kill-at to kill it where a mark stands.
    int mStatus;
    // Each must appear in the error output (nothing may when the status is 0).
    std::vector<std::string> mMessage;
    // Must appear in the final dump, written compactly.
    const char* mInDump;
};

// Each case runs the harness once on its own script. The test checks the exit status, the error
// output, and, when the case names one, a part of the final dump.
TEST_F(HarnessTest, ScriptsEndWithTheirStatusAndNameTheFailingLine) {
    // A case with a null mInDump leaves the dump unread. This matters for runs that write no dump,
    // such as the one killed at its mark with status -1.
    const ScriptCase cases[] = {
        {"a move is seen in the mouse",
         "at 3 move 123 45\nat 4 expect mouse[0] 123\nexpect mouse[1] 45\n",
         {},
         0,
         {},
         "\"tick\":4,"},
        // Input sent by the last line reaches the game before the run ends.
        {"the dump holds the pointer's last place",
         "at 3 move 123 45\nat 5 move 7 8\n",
         {},
         0,
         {},
         "\"tick\":6,\"app\":{\"width\":800,\"height\":600,\"title\":\"Fritto Ruza 2\"},\"mouse\":[7,8]"},
        {"all input sent after one update arrives before the next",
         "at 5 move 1 1\nat 5 move 2 2\nat 5 move 3 3\nat 5 move 5 6\nat 6 expect mouse [5,6]\n",
         {},
         0,
         {},
         nullptr},
        {"an expect that fails",
         "at 10 move 400 300\nat 20 expect mouse[0] 400\nat 20 expect tick 21\n",
         {},
         1,
         {"line 3", "expect tick", "wanted 21", "found 20"},
         "\"tick\":20,"},
        {"the game's identity",
         "expect app.title Fritto Ruza 2\nexpect app.width 800\nexpect app.height 600\n",
         {},
         0,
         {},
         "\"title\":\"Fritto Ruza 2\""},
        {"a value as JSON",
         "expect app.title \"Fritto Ruza 2\"\nexpect dialogs []\nexpect messageBoxes []\n",
         {},
         0,
         {},
         nullptr},
        {"until waits for its predicate", "until tick 15\nexpect tick 15\n", {}, 0, {}, nullptr},
        {"until on a path", "until app.width 800 max 0\n", {}, 0, {}, "\"tick\":1,"},
        {"a bounded until that is not met",
         "# waits\n\nuntil tick 50 max 10\n",
         {},
         1,
         {"line 3", "wanted tick 50", "found tick 11"},
         nullptr},
        {"the run ends before the script",
         "at 10 move 1 1\n",
         {"--ticks", "5"},
         1,
         {"line 1", "after update 5"},
         "\"tick\":5,"},
        {"a target that is not there", "click @dialog:5:1000\n", {}, 1, {"line 1", "dialog 5 is not open"}, nullptr},
        // A window never reports the pointer outside itself, and a demo could not keep it.
        {"a click above the window", "click 400 -5\n", {}, 1, {"line 1", "(400, -5) lies outside the 800x600"},
         nullptr},
        {"a move past the window's right edge", "at 3 move 800 10\n", {}, 1, {"line 1", "(800, 10) lies outside"},
         nullptr},
        {"the window's last pixel", "at 3 move 799 599\nat 4 expect mouse [799,599]\n", {}, 0, {}, nullptr},
        {"a dialog's button still above the window as the dialog scrolls in",
         "until mainMenu.introFrame 0 max 3000\nclick @screen:6\nuntil dialogs [4] max 100\nclick @dialog:4:1000\n",
         {},
         1,
         {"line 4", "@dialog:4:1000", "lies outside the 800x600 window", "still moving into place"},
         nullptr},
        {"the script outlasts the game",
         "key alt+F4\nat 50 expect tick 50\n",
         {},
         1,
         {"line 2", "ended by itself"},
         nullptr},
        {"an unknown command", "expect tick 1\nat 5 jump 1 2\n", {}, 2, {"line 2", "'jump'"}, nullptr},
        {"an unknown predicate", "until level-over max 10\n", {}, 2, {"line 1", "'level-over'"}, nullptr},
        {"a path outside the dump", "expect kitchen.money 0\n", {}, 2, {"line 1", "'kitchen'"}, nullptr},
        {"no level to end", "until level-end max 10\n", {}, 1, {"line 1", "wanted the level's end"}, nullptr},
        {"no board to tick", "until board-tick 5 max 10\n", {}, 1, {"line 1", "found no board"}, nullptr},
        {"a board tick without its number", "until board-tick\n", {}, 2, {"line 1", "board-tick takes"}, nullptr},
        {"no board and no end in the dump", "expect board null\nexpect end null\n", {}, 0, {}, nullptr},
        {"an unknown key", "key ctrl+NOPE\n", {}, 2, {"line 1", "NOPE"}, nullptr},
        {"an unknown target", "click @button:3\n", {}, 2, {"line 1", "'button'"}, nullptr},
        {"a click without its point", "click 400\n", {}, 2, {"line 1"}, nullptr},
        {"no board to give to", "give LargeDrinkCont\n", {}, 1, {"line 1", "no board"}, "\"board\":null"},
        {"no station without a board", "click @station:cola\n", {}, 1, {"line 1", "no board"}, nullptr},
        {"no customer without a board", "click @customer:0 right\n", {}, 1, {"line 1", "slot 0"}, nullptr},
        {"an unknown item type to give", "give Cupcake\n", {}, 2, {"line 1", "item type"}, nullptr},
        {"a customer slot that is no number", "click @customer:x\n", {}, 2, {"line 1", "@customer:SLOT"}, nullptr},
        {"the window loses and regains the focus",
         "at 5 expect focus true\nat 6 focus lost\nat 8 expect focus false\nat 9 focus gained\nat 11 expect focus "
         "true\n",
         {},
         0,
         {},
         nullptr},
        {"focus wants lost or gained", "focus away\n", {}, 2, {"line 1", "'lost' or 'gained'"}, nullptr},
        {"no held item without a board", "click @station:_bread:0\n", {}, 1, {"line 1", "no board"}, nullptr},
        {"a held item's index that is no number",
         "click @station:_bread:x\n",
         {},
         2,
         {"line 1", "@station:ID:N"},
         nullptr},
        {"a station target of three fields", "click @station:a:1:2\n", {}, 2, {"line 1", "@station:ID"}, nullptr},
        {"at-least waits for a number to reach a value",
         "until at-least tick 15\nexpect tick 15\n",
         {},
         0,
         {},
         nullptr},
        {"at-least on a text", "until at-least app.title 1 max 3\n", {}, 1, {"line 1", "Fritto Ruza 2"}, nullptr},
        {"at-least without a number", "until at-least tick soon\n", {}, 2, {"line 1", "at-least takes"}, nullptr},
        {"a dialog scrolling in is not still",
         "until mainMenu.introFrame 0 max 3000\nclick @screen:6\nuntil dialogs [4] max 100\n"
         "until dialogs-still max 0\n",
         {},
         1,
         {"line 4", "dialog 4 moving"},
         nullptr},
        // Each wait counts from the update its own line began in.
        {"updates pass from where their line starts",
         "at 5 move 1 1\nuntil updates 10\nuntil updates 3\nexpect tick 18\n",
         {},
         0,
         {},
         nullptr},
        {"updates without their number", "until updates\n", {}, 2, {"line 1", "updates takes"}, nullptr},
        {"nothing on the belt without a board",
         "until on-belt Bacon max 3\n",
         {},
         1,
         {"line 1", "Bacon on the belt"},
         nullptr},
        {"on-belt without its type", "until on-belt\n", {}, 2, {"line 1", "on-belt takes"}, nullptr},
        {"a mark is only a name", "at 3 mark here\nat 5 expect tick 5\n", {"--kill-at", "there"}, 0, {}, nullptr},
        {"a mark without its name", "mark\n", {}, 2, {"line 1", "mark takes one name"}, nullptr},
        // Killed where the mark stands: no exit status and no final dump.
        {"the mark to be killed at", "at 3 mark here\nat 5 expect tick 5\n", {"--kill-at", "here"}, -1, {}, nullptr},
        {"the player folder's files", "until disk.files.users.firstLong 2 max 3000\n", {}, 0, {}, nullptr},
    };
    for (const ScriptCase& test : cases) {
        SCOPED_TRACE(test.mName);
        WriteFile(mDir / "script.txt", test.mScript);
        // Removes the last case's dump so a run that writes none cannot pass its dump check on the
        // file an earlier case left behind.
        fs::remove(mDir / "dump.json");
        std::vector<std::string> args = {"--script", "script.txt", "--dump", "dump.json"};
        args.insert(args.end(), test.mOptions.begin(), test.mOptions.end());
        const RunResult result = Run(args);
        EXPECT_EQ(test.mStatus, result.mStatus) << result.mErr;
        // A passing run must be silent on stderr. Status-0 cases carry no message parts, so this
        // is their only check of the error output.
        if (test.mStatus == 0) {
            EXPECT_EQ("", result.mErr);
        }
        // Each part is searched for on its own. The checks therefore prove that every part
        // appears, but not the order in which they appear.
        for (const std::string& part : test.mMessage)
            EXPECT_NE(std::string::npos, result.mErr.find(part)) << "'" << part << "' not in: " << result.mErr;
        // Compact turns the dump into the one-line form the cases are written in. An example is
        // "\"tick\":4,", which has no spaces after the colon.
        if (test.mInDump != nullptr) {
            const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
            EXPECT_NE(std::string::npos, dump.find(test.mInDump)) << dump;
        }
    }
}

// Width and height from a PNG's header chunk.
void PngSize(const std::string& png, uint32_t* width, uint32_t* height) {
    // Reads four bytes big-endian from offset at. For example, the bytes 00 00 03 20 give 800. The
    // loop stops at the string's end, so it never reads past a short string.
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4 && at + i < png.size(); ++i)
            value = (value << 8) | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    // Twenty-four bytes reach the end of the height field: an 8-byte signature, then a 4-byte
    // chunk length, a 4-byte chunk type, a 4-byte width and a 4-byte height.
    ASSERT_GE(png.size(), 24u);
    // Checks the first four of the signature's eight bytes. The header chunk's type follows at
    // offset 12, after the full signature and the chunk's length field.
    ASSERT_EQ("\x89PNG", png.substr(0, 4));
    // A failed ASSERT here returns from PngSize only. The caller's width and height keep their
    // zeros, so its size checks fail as well.
    ASSERT_EQ("IHDR", png.substr(12, 4));
    *width = word(16);
    *height = word(20);
}

// Runs one script twice and compares everything the two runs write: the final dumps, the script's
// own dump, the --shot pictures and the script's shot pictures.
TEST_F(HarnessTest, TheSameScriptGivesTheSameDumpsAndPictures) {
    // Input arrives at updates 3 to 9, the script shoots at 12 and dumps at 15. Meanwhile --shot
    // takes its picture at 10 and --ticks ends the run after 20.
    WriteFile(mDir / "script.txt", "at 3 move 200 150\n"
                                   "at 5 click 210 160\n"
                                   "at 6 click 300 300 right\n"
                                   "at 8 key shift+a\n"
                                   "at 9 key Escape\n"
                                   // Into a folder not there yet: the shot makes it.
                                   "at 12 shot shots/script-shot.png\n"
                                   "at 15 dump script-dump.json\n");
    // Each run adds two entries to each vector. Run 1 fills indexes 0 and 1, run 2 fills 2 and 3,
    // so entry i and entry i+2 hold the same file from the two runs.
    std::vector<std::string> dumps;
    std::vector<std::string> shots;
    // Both runs write the script's dump and shot under the same names. Each file is read right
    // after its own run, before the next run overwrites it.
    for (const char* run : {"1", "2"}) {
        const std::string suffix = run;
        const RunResult result = Run({"--script", "script.txt", "--ticks", "20", "--dump", "dump" + suffix + ".json",
                                      "--shot", "10:shot" + suffix + ".png"});
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        dumps.push_back(ReadWholeFile(mDir / ("dump" + suffix + ".json")));
        dumps.push_back(ReadWholeFile(mDir / "script-dump.json"));
        shots.push_back(ReadWholeFile(mDir / ("shot" + suffix + ".png")));
        shots.push_back(ReadWholeFile(mDir / "shots" / "script-shot.png"));
        // Removing the folder makes the second run's shot command create it again, so both runs
        // take the path where the folder is missing.
        fs::remove_all(mDir / "shots");
    }
    // The final dump stops at update 20 from --ticks, and the script's dump is taken at 15.
    // Together they show that each file was written at its own update.
    EXPECT_NE(std::string::npos, Compact(dumps[0]).find("\"tick\":20,"));
    EXPECT_NE(std::string::npos, Compact(dumps[1]).find("\"tick\":15,"));
    // The run's wall clock, the final dump's last field, is its only part that may differ.
    const auto withoutWall = [](const std::string& dump) { return dump.substr(0, dump.find("\n  \"wall\": {")); };
    // Checks that the cut point exists. Without it, withoutWall would keep the whole dump and the
    // comparison below would include the wall clock.
    EXPECT_NE(std::string::npos, dumps[0].find("\n  \"wall\": {"));
    // The two final dumps must match in every field before the wall clock.
    EXPECT_EQ(withoutWall(dumps[0]), withoutWall(dumps[2]));
    // The script's dumps are compared whole, so every field in them must match between the two
    // runs.
    EXPECT_EQ(dumps[1], dumps[3]);
    // The PNG files are compared byte for byte, not pixel by pixel.
    EXPECT_TRUE(shots[0] == shots[2]) << "the --shot pictures differ";
    EXPECT_TRUE(shots[1] == shots[3]) << "the shot command's pictures differ";
    // All four pictures are checked, and each must have the 800x600 size the game reports as its
    // window.
    for (const std::string& shot : shots) {
        uint32_t width = 0;
        uint32_t height = 0;
        PngSize(shot, &width, &height);
        EXPECT_EQ(800u, width);
        EXPECT_EQ(600u, height);
    }
}

// The dialog, music and player-file fields: no dialog is open after the first update, the
// music shows its state, and the player's file is read back as a fresh start would.
TEST_F(HarnessTest, DialogMusicAndDiskFields) {
    // Clears the player folder so this run starts with no saved player file.
    fs::remove_all(mDir / "appdata");
    const RunResult result =
        Run({"--appdata", "appdata", "--ticks", "1", "--dump", "dump.json", "--player", "tutorial=done"});
    ASSERT_EQ(0, result.mStatus) << result.mErr;
    const std::string dump = Compact(ReadWholeFile(mDir / "dump.json"));
    // Each part is looked for in the compact dump. "\"dialog\":null" holds after one update even
    // with the tutorials marked done by --player.
    for (const char* part : {"\"dialog\":null", "\"music\":{\"curSong\":", "\"shuffle\":",
                             "\"disk\":{\"profile\":{\"name\":\"Player\",\"id\":1,", "\"jukeboxExclude\":[]"})
        EXPECT_NE(std::string::npos, dump.find(part)) << part << " in " << dump;
}

} // namespace
