// The game's only way to its string table: texts by string id, their named parameters,
// placeholders filled in, and the loading of the table itself.
#pragma once

#include <string>

namespace Tolo {

class Localizer;

// Parameter ids address a string's named parameters in order: string id x 256 + index.
std::string StrLookup(int id);
std::string StrSub(int id, const std::string& a, const std::string& b = std::string(),
                   const std::string& c = std::string(), const std::string& d = std::string());
std::string StrGetStrName(int id);
int StrGetNumInts(int id);
std::string StrGetIntName(int parameterId);
std::string StrGetStrParam(int parameterId);
int StrIntLookup(int parameterId);
// The name is compared without regard to letter case.
int StrGetIntByName(int id, const std::string& name, int defaultValue);
std::string StrGetParamByName(int id, const std::string& name);
int StrIdToIntId(int id);
Localizer* StrGetLocalizer();
// Replaces the table's defines by the one given (none when empty).
void StrSetDefines(const std::string& define);
// Reads the table; a file that cannot be read shows the reader's error and ends the
// program with the fatal status.
bool StrLoadData(const std::string& file);
// The string with "%s1" replaced by the number, thousands separated unless the string's
// "comma" parameter is 0.
std::string StrSubComma(int id, int number);

} // namespace Tolo
