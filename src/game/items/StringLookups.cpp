/*
 * Each function forwards to the single global localizer, so all callers share one loaded table and
 * one set of defines; StrSubComma is built on StrGetIntByName and StrSub.
 */
#include "game/items/StringLookups.h"

#include "app/ToloAppBase.h"
#include "core/Localizer.h"
#include "core/ToloCommon.h"

#include <cstdio>
#include <cstdlib>

namespace Tolo {

std::string StrLookup(int id) { return gLocalizer.GetString(id); }

// The localizer writes into the out-parameter; arguments left out take the header's empty defaults
// and are passed on as empty strings.
std::string StrSub(int id, const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    std::string result;
    gLocalizer.GetStringSub(&result, id, a, b, c, d);
    return result;
}

std::string StrGetStrName(int id) { return gLocalizer.GetStringName(id); }

int StrGetNumInts(int id) { return gLocalizer.GetNumInts(id); }

std::string StrGetIntName(int parameterId) { return gLocalizer.GetIntName(parameterId); }

std::string StrGetStrParam(int parameterId) { return gLocalizer.GetStrParam(parameterId); }

int StrIntLookup(int parameterId) { return gLocalizer.GetInt(parameterId); }

int StrGetIntByName(int id, const std::string& name, int defaultValue) {
    return gLocalizer.GetIntByName(id, name, defaultValue);
}

std::string StrGetParamByName(int id, const std::string& name) { return gLocalizer.GetStrParamByName(id, name); }

int StrIdToIntId(int id) { return gLocalizer.GetIntIdByStrId(id); }

Localizer* StrGetLocalizer() { return &gLocalizer; }

void StrSetDefines(const std::string& define) {
    // Clearing first means defines never pile up across calls.
    gLocalizer.ClearDefines();
    if (!define.empty())
        gLocalizer.AddDefine(define);
}

bool StrLoadData(const std::string& file) {
    if (gLocalizer.Parse(file))
        return true;
    const std::string error = gLocalizer.GetError();
    // Without the application there is no window for the popup, so the error goes to standard
    // error and the process exits at once.
    if (gToloAppBase == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(ToloAppBase::kFatalExitCode);
    }
    gToloAppBase->Popup(error, false);
    // A table that cannot be read is fatal: the program cannot show a word without it.
    gToloAppBase->DoExit(ToloAppBase::kFatalExitCode);
}

std::string StrSubComma(int id, int number) {
    // A string without a comma parameter gets the default 1 and so is separated.
    const bool comma = StrGetIntByName(id, "comma", 1) != 0;
    return StrSub(id, comma ? CommaSeperate(number) : IntToString(number));
}

} // namespace Tolo
