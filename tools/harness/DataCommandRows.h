// What each row of the "data" table is given and gives back, and the game-data rows that live
// beside the table: the item types, the item file, the level lists and the item model's
// helpers, the trophies and badges, and the dishes and their combiner.
#pragma once

#include "Json.h"

#include <string>
#include <vector>

namespace Tolo {

class LevelParser;

namespace Harness {

constexpr int kDataReadFailed = 1;
constexpr int kDataBadArguments = 2;

struct DataRequest {
    std::vector<std::string> mArgs; // after the subcommand
    // The folder the harness started in: file arguments are relative to it, while the
    // readers run in the resource folder.
    std::string mStartFolder;

    std::string FilePath(const std::string& arg) const;
    // The one file argument made absolute; false with an error text and the status otherwise.
    bool TakeOneFile(std::string* path, std::string* error, int* status) const;
};

// Both stories' level lists ("levels/Game.xml" and "levels/GameExp.xml") through the game's
// reader; false with the reader's error and kDataReadFailed when either cannot be read.
bool ParseStoryLevels(LevelParser* normal, LevelParser* expert, std::string* error, int* status);

// A row's arguments when it takes only "--seed N": false with the error when another stands there.
bool ParseSeedArgument(const std::vector<std::string>& args, int* seed, std::string* error);

// Each fills out, or gives false with an error text and the exit status to give. A row whose
// result is a text (not an object or an array) prints the text as it is.
using DataRun = bool (*)(const DataRequest& request, Json* out, std::string* error, int* status);

bool RunItemTypes(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunSimplestTypes(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunCoords(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunLevels(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunAnim(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunMoney(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunTime(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunOutline(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunRank(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunFlash(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunPowerup(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunTray(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunRobotCel(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunTrophies(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunBadgeNext(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunBadge(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunTrophyImage(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunBadgeImage(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunParseCustomers(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunEvalCustomers(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunOrderLines(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunOrderCounts(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunSnapshot(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunCombine(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunDish(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunMake(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunInserts(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunCatalogue(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunChoices(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunOffers(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunLessonRuns(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunMenu(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunWriteChoices(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunMachine(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunLayout(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunBoardGeometry(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunLevelSetup(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunKitchens(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunDays(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunTutorial(const DataRequest& request, Json* out, std::string* error, int* status);
bool RunExport(const DataRequest& request, Json* out, std::string* error, int* status);
// A report for people: its result is a text, printed as it is.
bool RunCoverage(const DataRequest& request, Json* out, std::string* error, int* status);

} // namespace Harness
} // namespace Tolo
