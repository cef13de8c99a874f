#include "DataCommands.h"

#include "Json.h"
#include "Script.h"

#include "core/Localizer.h"

#include <climits>
#include <cstdio>
#include <filesystem>

namespace Tolo {
namespace Harness {

namespace {

constexpr int kReadFailed = 1;
constexpr int kBadArguments = 2;

struct DataCommand {
    const char* mName;
    const char* mUsage;
    // Reads from the resource folder (the working folder); false with an error text and the
    // exit status to give.
    bool (*mRun)(const std::vector<std::string>& args, Json* out, std::string* error, int* status);
};

// Every string, or the given ids, with name, text and parameters in the file's order.
bool RunStrings(const std::vector<std::string>& args, Json* out, std::string* error, int* status) {
    std::vector<int> ids;
    for (const std::string& arg : args) {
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
    if (args.empty()) {
        for (int id = 0; id < strings.GetNumStrings(); ++id)
            ids.push_back(id);
    }
    Json table = Json::MakeObject();
    for (int id : ids) {
        if (id >= strings.GetNumStrings()) {
            table.Set(std::to_string(id), Json());
            continue;
        }
        Json entry = Json::MakeObject();
        entry.Set("name", strings.GetStringName(id));
        entry.Set("text", strings.GetString(id));
        Json parameters = Json::MakeArray();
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
    out->Set("count", strings.GetNumStrings());
    out->Set("strings", std::move(table));
    return true;
}

const DataCommand kDataCommands[] = {
    {"strings", "data strings [ID...]", &RunStrings},
};

} // namespace

int RunDataCommand(const std::string& resources, const std::vector<std::string>& args) {
    const DataCommand* command = nullptr;
    for (const DataCommand& candidate : kDataCommands) {
        if (args[0] == candidate.mName)
            command = &candidate;
    }
    if (command == nullptr) {
        std::fprintf(stderr, "game_harness: unknown data subcommand '%s'\n", args[0].c_str());
        return kBadArguments;
    }
    // The readers take the game's relative paths, from the resource folder as the game does.
    std::error_code failure;
    std::filesystem::current_path(resources, failure);
    if (failure) {
        std::fprintf(stderr, "game_harness: cannot enter the resource folder %s\n", resources.c_str());
        return kReadFailed;
    }
    Json out;
    std::string error;
    int status = 0;
    if (!command->mRun(std::vector<std::string>(args.begin() + 1, args.end()), &out, &error, &status)) {
        std::fprintf(stderr, "game_harness: %s: %s\n", command->mUsage, error.c_str());
        return status;
    }
    const std::string text = out.ToText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

} // namespace Harness
} // namespace Tolo
