/*
 * Runs one row of a table of "data" subcommands and prints what it gives back. RunDataCommand
 * finds the row named by args[0], moves the working folder to the resources so the game's readers
 * see their relative paths, and passes the remaining arguments and the start folder to the row in
 * a DataRequest. A row fills a Json or fails with an error text and a status, which decide stdout
 * or stderr and the exit code. Because the folder has already changed when a row runs, file
 * arguments must go through DataRequest::FilePath. The strings, canuse and dialogs rows are
 * defined here; the rest are declared in DataCommandRows.h.
 */
#include "DataCommands.h"

#include "DataCommandRows.h"
#include "HarnessOptions.h"
#include "Json.h"
#include "Script.h"

#include "core/Localizer.h"
#include "game/app/DialogIds.h"
#include "game/items/ItemCounter.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypes.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

namespace Tolo {
namespace Harness {

// Resolved against the folder the harness started in, not the working folder, which RunDataCommand
// has switched to the resources before any row runs.
std::string DataRequest::FilePath(const std::string& arg) const { return AbsolutePath(mStartFolder, arg); }

bool DataRequest::TakeOneFile(std::string* path, std::string* error, int* status) const {
    // Exactly one argument: none or two both fail with kDataBadArguments, for example "one file,
    // not 2 arguments".
    if (mArgs.size() != 1) {
        *error = "one file, not " + std::to_string(mArgs.size()) + " arguments";
        *status = kDataBadArguments;
        return false;
    }
    *path = FilePath(mArgs[0]);
    return true;
}

namespace {

// Short local names for the two failure statuses the rows give.
constexpr int kReadFailed = kDataReadFailed;
constexpr int kBadArguments = kDataBadArguments;

// A table row: mName is matched against the subcommand, and mUsage is printed before the error
// text when the row fails with anything but a read failure.
struct DataCommand {
    const char* mName;
    const char* mUsage;
    // Reads from the resource folder (the working folder).
    DataRun mRun;
};

// Every string, or the given ids, with name, text and parameters in the file's order.
bool RunStrings(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::vector<int> ids;
    // Each id is checked before the string file is read, so a bad id such as "-1" or "abc" fails
    // with status 2 and nothing is parsed.
    for (const std::string& arg : request.mArgs) {
        int id = 0;
        if (!ParseScriptInt(arg, 0, INT_MAX, &id)) {
            *error = "a string id is a number from 0, not '" + arg + "'";
            *status = kBadArguments;
            return false;
        }
        ids.push_back(id);
    }
    Localizer strings;
    // As the game loads its strings: this build defines "mac".
    strings.AddDefine("mac");
    if (!strings.Parse("properties/strings.xml")) {
        *error = strings.GetError();
        *status = kReadFailed;
        return false;
    }
    // With no ids given, every string from 0 to GetNumStrings() - 1 is listed.
    if (request.mArgs.empty()) {
        for (int id = 0; id < strings.GetNumStrings(); ++id)
            ids.push_back(id);
    }
    Json table = Json::MakeObject();
    for (int id : ids) {
        // An id past the last string is kept in the table with a null value rather than failing
        // the row.
        if (id >= strings.GetNumStrings()) {
            table.Set(std::to_string(id), Json());
            continue;
        }
        Json entry = Json::MakeObject();
        entry.Set("name", strings.GetStringName(id));
        entry.Set("text", strings.GetString(id));
        Json parameters = Json::MakeArray();
        // A string's parameters sit in one flat list: they start at this index and run
        // GetNumInts(id) entries, so a string whose first is 7 with two parameters reads entries 7
        // and 8.
        const int first = strings.GetIntIdByStrId(id);
        for (int k = 0; k < strings.GetNumInts(id); ++k) {
            Json parameter = Json::MakeObject();
            parameter.Set("name", strings.GetIntName(first + k));
            parameter.Set("text", strings.GetStrParam(first + k));
            parameter.Set("number", strings.GetInt(first + k));
            parameters.Push(std::move(parameter));
        }
        entry.Set("parameters", std::move(parameters));
        table.Set(std::to_string(id), std::move(entry));
    }
    *out = Json::MakeObject();
    // The total number of strings in the file, not the number of ids asked for.
    out->Set("count", strings.GetNumStrings());
    out->Set("strings", std::move(table));
    return true;
}

// A type as JSON: its name, its number when it has none, null for no type.
Json ItemTypeJson(ItemType type) {
    // kNoItemType gives null; a type with an empty name gives its number as a string, such as
    // "42".
    if (type == kNoItemType)
        return Json();
    const std::string name = GetItemTypeName(type);
    return name.empty() ? Json(std::to_string(type)) : Json(name);
}

// MAP is a dish type's name or number; COUNTS is "TYPE:N,..." (empty for none). A type the map
// does not count is ignored, as the counter ignores it.
bool ReadCounter(const std::string& mapText, const std::string& countsText, std::optional<ItemCounter>* counter,
                 std::string* error) {
    // The dish type is looked up by name first and only then read as a number from 0 to
    // ItemType_Count - 1.
    ItemType dishType = GetItemTypeByName(mapText);
    int number = 0;
    if (dishType == kNoItemType && ParseScriptInt(mapText, 0, ItemType_Count - 1, &number))
        dishType = ItemType(number);
    // A type with no ingredient map, named or numbered, is rejected here.
    const ItemCounterMap* map = GetIngredientMap(dishType);
    if (map == nullptr) {
        *error = "'" + mapText + "' is no dish type";
        return false;
    }
    counter->emplace(*map);
    // The counts are split on commas; an empty COUNTS gives no pieces and leaves the counter
    // empty, while an empty piece between two commas has no colon and fails.
    std::istringstream pieces(countsText);
    for (std::string piece; std::getline(pieces, piece, ',');) {
        const size_t colon = piece.find(':');
        // Only type names are read here, not numbers; "Bun:2" raises the Bun count twice.
        const ItemType type = GetItemTypeByName(piece.substr(0, colon));
        int count = 0;
        if (colon == std::string::npos || type == kNoItemType ||
            !ParseScriptInt(piece.substr(colon + 1), 0, 1000, &count)) {
            *error = "a count reads TYPE:N with N from 0 to 1000, not '" + piece + "'";
            return false;
        }
        for (int i = 0; i < count; ++i)
            (*counter)->IncCount(type);
    }
    return true;
}

// Whether the first counter's pieces can supply the second's, both InitCheck'ed as an
// availability test does; then what is left of the first's check row.
bool RunCanUse(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kBadArguments;
    bool force = false;
    std::vector<std::string> operands;
    // "--force" may stand anywhere; every other argument is an operand, read in the order MAP
    // COUNTS MAP COUNTS.
    for (const std::string& arg : request.mArgs) {
        if (arg == "--force")
            force = true;
        else
            operands.push_back(arg);
    }
    if (operands.size() != 4) {
        *error = "two maps with their counts are needed";
        return false;
    }
    CommonInit();
    std::optional<ItemCounter> counter;
    std::optional<ItemCounter> other;
    if (!ReadCounter(operands[0], operands[1], &counter, error) ||
        !ReadCounter(operands[2], operands[3], &other, error))
        return false;
    // Both counters are prepared for the check before CanUse compares them; what CanUse leaves in
    // the first counter's check state is reported below.
    counter->InitCheck();
    other->InitCheck();
    const bool result = counter->CanUse(*other, force);

    Json left = Json::MakeObject();
    // Only slots with a non-zero count are listed, each keyed by its slot type's name, or its
    // number when the type has no name.
    for (size_t slot = 0; slot < counter->mCheckCounts.size(); ++slot) {
        if (counter->mCheckCounts[slot] != 0)
            left.Set(ItemTypeJson(counter->GetMap().mSlotTypes[slot]).GetString(), counter->mCheckCounts[slot]);
    }
    *out = Json::MakeObject();
    out->Set("result", result);
    out->Set("left", std::move(left));
    out->Set("checkTotal", counter->mCheckTotal);
    out->Set("unused", ItemTypeJson(counter->GetUnusedPiece()));
    out->Set("missing", ItemTypeJson(counter->mMissingType));
    return true;
}

// Every dialog the game can open: its id and name, as the game's own list gives them.
bool RunDialogs(const DataRequest& request, Json* out, std::string* error, int* status) {
    // This row takes no arguments at all.
    if (!request.mArgs.empty()) {
        *status = kBadArguments;
        *error = "no arguments, not " + std::to_string(request.mArgs.size());
        return false;
    }
    *out = Json::MakeArray();
    for (const DialogIdName& dialog : GameDialogList()) {
        Json entry = Json::MakeObject();
        entry.Set("id", dialog.mId);
        entry.Set("name", dialog.mName);
        out->Push(std::move(entry));
    }
    return true;
}

// The order of the rows is the order they are searched; each row's run is called only after the
// working folder is the resource folder.
const DataCommand kDataCommands[] = {
    {"strings", "data strings [ID...]", &RunStrings},
    {"type", "data type NAME...", &RunItemTypes},
    {"simplest", "data simplest NAME...", &RunSimplestTypes},
    {"coords", "data coords FILE", &RunCoords},
    {"levels", "data levels FILE", &RunLevels},
    {"canuse", "data canuse MAP COUNTS MAP COUNTS [--force]", &RunCanUse},
    {"anim", "data anim --cels N [--loop S,E] [--speed P] --total T --time t", &RunAnim},
    {"money", "data money [--localised] N...", &RunMoney},
    {"time", "data time N...", &RunTime},
    {"outline", "data outline --w W --h H --t T", &RunOutline},
    {"rank", "data rank --list L --score S", &RunRank},
    {"flash", "data flash", &RunFlash},
    {"powerup", "data powerup [--add P:T...] [--ticks N]", &RunPowerup},
    {"tray", "data tray [--items N] [--inc N] [--fly N] [--ticks N]", &RunTray},
    {"robot-cel", "data robot-cel --angle A...", &RunRobotCel},
    {"trophies", "data trophies [--check MODE] [--test]", &RunTrophies},
    {"badge-next", "data badge-next SCORE...", &RunBadgeNext},
    {"badge", "data badge SCORE", &RunBadge},
    {"trophy-image", "data trophy-image INDEX --out FILE", &RunTrophyImage},
    {"badge-image", "data badge-image SCORE --out FILE", &RunBadgeImage},
    {"parse-customers", "data parse-customers FILE [--define NAME]...", &RunParseCustomers},
    {"eval-customers",
     "data eval-customers FILE --customer ID [--define NAME]... [--seed N] [--seed2 N] [--global-seed N] "
     "[--gen-level G]",
     &RunEvalCustomers},
    {"order-lines", "data order-lines --out DIR [--seeds N] FILE...", &RunOrderLines},
    {"snapshot", "data snapshot [--have ITEM]... --order ITEM...", &RunSnapshot},
    {"combine", "data combine [--test] ITEM TARGET [--png FILE]", &RunCombine},
    {"dish", "data dish CLASS TYPE... [--png FILE]", &RunDish},
    {"make", "data make sandwich|snack|salad [CODES] | ingredients T1 [T2..T5] [--png FILE]", &RunMake},
    {"inserts", "data inserts", &RunInserts},
    {"catalogue", "data catalogue", &RunCatalogue},
    {"choices", "data choices --picks IDS --level L", &RunChoices},
    {"offers", "data offers [--take first|last]", &RunOffers},
    {"lesson-runs", "data lesson-runs", &RunLessonRuns},
    {"machine", "data machine TYPE", &RunMachine},
    {"layout", "data layout FILE [--active ID]", &RunLayout},
    {"board-geometry", "data board-geometry [LAYOUT...]", &RunBoardGeometry},
    {"kitchens", "data kitchens", &RunKitchens},
    {"days", "data days [--seed N]", &RunDays},
    {"dialogs", "data dialogs", &RunDialogs},
    {"menu", "data menu --picks IDS [--n N]", &RunMenu},
    {"write-choices", "data write-choices", &RunWriteChoices},
    {"level-setup", "data level-setup --level N [--picks IDS] [--current] [--seed N] [--global-seed N]",
     &RunLevelSetup},
    {"tutorial", "data tutorial --level N | --test N [--events E,...] [--no-robot-count N] [--mask M] "
                 "[--need-right-click] [--hint-annoying] [--hint-dogbag]",
     &RunTutorial},
    {"export", "data export MAKER", &RunExport},
    {"coverage", "data coverage [--seed N]", &RunCoverage},
};

} // namespace

// args must hold at least the subcommand; everything after it is given to the row.
int RunDataCommand(const std::string& startFolder, const std::string& resources, const std::vector<std::string>& args) {
    const DataCommand* command = nullptr;
    // Every row is compared, so with two rows of the same name the later one would be chosen.
    for (const DataCommand& candidate : kDataCommands) {
        if (args[0] == candidate.mName)
            command = &candidate;
    }
    // An unknown subcommand fails before the working folder is changed.
    if (command == nullptr) {
        std::fprintf(stderr, "game_harness: unknown data subcommand '%s'\n", args[0].c_str());
        return kBadArguments;
    }
    // The readers take the game's relative paths, from the resource folder as the game does.
    std::error_code failure;
    // The error_code form reports a failure instead of throwing, and a folder that cannot be
    // entered exits with the read-failed status.
    std::filesystem::current_path(resources, failure);
    if (failure) {
        std::fprintf(stderr, "game_harness: cannot enter the resource folder %s\n", resources.c_str());
        return kReadFailed;
    }
    DataRequest request;
    // The subcommand itself is dropped, so a row sees only its own arguments.
    request.mArgs.assign(args.begin() + 1, args.end());
    request.mStartFolder = startFolder;
    Json out;
    std::string error;
    int status = 0;
    // On failure the row's status is returned as the exit code unchanged.
    if (!command->mRun(request, &out, &error, &status)) {
        // A file the reader rejects is reported in the reader's own words, as the game would.
        if (status == kReadFailed)
            std::fprintf(stderr, "%s\n", error.c_str());
        else
            std::fprintf(stderr, "game_harness: %s: %s\n", command->mUsage, error.c_str());
        return status;
    }
    // A report meant for people is printed as it reads, not quoted.
    const std::string text = out.GetType() == Json::Type::String ? out.GetString() : out.ToText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

} // namespace Harness
} // namespace Tolo
