// "data anim", "data money", "data time", "data outline" and "data rank": the item model's
// animation, text, outline and rank helpers run on the numbers given, through the game's own
// code and, where they need it, its string table.
#include "DataCommandRows.h"
#include "Script.h"

#include "core/Localizer.h"
#include "core/ToloCommon.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/ImageInfo.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "graphics/Color.h"
#include "graphics/MemoryImage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>

namespace Tolo {
namespace Harness {

namespace {

// The string that names the thousands separator.
constexpr int kCommaCharString = 10;
// Bounds that keep the helpers' products within an int and their images modest.
constexpr long kMaxCels = 10000;
constexpr long kMaxSpeed = 1000;
constexpr long kMaxTicks = 1000000;
constexpr long kMaxOutlineSide = 4096;
constexpr long kMaxOutlineThickness = 256;

// "--name value" pairs of the allowed names; false for any other word or a name without a
// value.
bool ReadNamedValues(const std::vector<std::string>& args, const std::vector<std::string>& names,
                     std::map<std::string, std::string>* values, std::string* error) {
    for (size_t i = 0; i < args.size(); i += 2) {
        if (std::find(names.begin(), names.end(), args[i]) == names.end()) {
            *error = "unknown argument '" + args[i] + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            *error = args[i] + " needs a value";
            return false;
        }
        (*values)[args[i]] = args[i + 1];
    }
    return true;
}

// The named value as a number within [low, high]; an absent optional one keeps *value.
bool TakeInt(const std::map<std::string, std::string>& values, const std::string& name, long low, long high,
             bool required, int* value, std::string* error) {
    const auto found = values.find(name);
    if (found == values.end()) {
        if (required)
            *error = name + " is needed";
        return !required;
    }
    if (!ParseScriptInt(found->second, low, high, value)) {
        *error = name + " is a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" +
                 found->second + "'";
        return false;
    }
    return true;
}

// Every argument as a number within [low, high].
bool TakeNumbers(const std::vector<std::string>& args, long low, long high, std::vector<int>* numbers,
                 std::string* error) {
    for (const std::string& arg : args) {
        int number = 0;
        if (!ParseScriptInt(arg, low, high, &number)) {
            *error = "a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" + arg + "'";
            return false;
        }
        numbers->push_back(number);
    }
    return true;
}

// The game's string table, read as at start-up, with the separator it names.
bool LoadStrings(std::string* error, int* status) {
    StrSetDefines("mac");
    Localizer* strings = StrGetLocalizer();
    if (!strings->Parse("properties/strings.xml")) {
        *error = strings->GetError();
        *status = kDataReadFailed;
        return false;
    }
    const std::string comma = StrLookup(kCommaCharString);
    gToloCommaChar = comma.empty() ? '\0' : comma[0];
    return true;
}

} // namespace

// The cel drawn time ticks into a fill of total ticks; null when none is.
bool RunAnim(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::map<std::string, std::string> values;
    if (!ReadNamedValues(request.mArgs, {"--cels", "--loop", "--speed", "--total", "--time"}, &values, error))
        return false;
    int cels = 0;
    int speed = ImageInfo::kDefaultSpeed;
    int total = 0;
    int time = 0;
    if (!TakeInt(values, "--cels", 1, kMaxCels, true, &cels, error) ||
        !TakeInt(values, "--speed", 1, kMaxSpeed, false, &speed, error) ||
        !TakeInt(values, "--total", 0, kMaxTicks, true, &total, error) ||
        !TakeInt(values, "--time", 0, kMaxTicks, true, &time, error))
        return false;
    int loopStart = ImageInfo::kNoLoop;
    int loopEnd = ImageInfo::kNoLoop;
    const auto loop = values.find("--loop");
    if (loop != values.end()) {
        const size_t comma = loop->second.find(',');
        if (comma == std::string::npos || !ParseScriptInt(loop->second.substr(0, comma), -1, cels, &loopStart) ||
            !ParseScriptInt(loop->second.substr(comma + 1), -1, cels, &loopEnd)) {
            *error = "--loop is START,END, each from -1 to the number of cels, not '" + loop->second + "'";
            return false;
        }
    }
    ImageInfo info;
    info.SetNumFrames(cels);
    info.SetLoop(loopStart, loopEnd);
    info.mSpeed = speed;
    const int cel = info.GetAnimCel(time, total);
    *out = Json::MakeObject();
    out->Set("cel", cel >= 0 && cel < cels ? Json(cel) : Json());
    return true;
}

bool RunMoney(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::vector<std::string> operands = request.mArgs;
    const auto flag = std::find(operands.begin(), operands.end(), "--localised");
    const bool localised = flag != operands.end();
    if (localised)
        operands.erase(flag);
    std::vector<int> amounts;
    if (!TakeNumbers(operands, INT_MIN, INT_MAX, &amounts, error))
        return false;
    if (!LoadStrings(error, status))
        return false;
    *out = Json::MakeArray();
    for (int amount : amounts)
        out->Push(GetMoneyString(amount, localised));
    return true;
}

bool RunTime(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::vector<int> ticks;
    if (!TakeNumbers(request.mArgs, 0, INT_MAX, &ticks, error))
        return false;
    *out = Json::MakeArray();
    for (int t : ticks)
        out->Push(GetTimeString(t));
    return true;
}

// The outline mask of an opaque W x H item: its size and the rectangle its non-zero indices
// cover (null when none).
bool RunOutline(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::map<std::string, std::string> values;
    if (!ReadNamedValues(request.mArgs, {"--w", "--h", "--t"}, &values, error))
        return false;
    int width = 0;
    int height = 0;
    int thickness = 0;
    if (!TakeInt(values, "--w", 1, kMaxOutlineSide, true, &width, error) ||
        !TakeInt(values, "--h", 1, kMaxOutlineSide, true, &height, error) ||
        !TakeInt(values, "--t", 0, kMaxOutlineThickness, true, &thickness, error))
        return false;
    MemoryImage source;
    source.Create(width, height);
    std::uint32_t* bits = source.GetBits();
    std::fill(bits, bits + static_cast<long>(width) * height, 0xFFFFFFFFu);
    source.BitsChanged();
    const std::unique_ptr<MemoryImage> mask(CreateOutlineImage(&source, Color(255, 255, 255), thickness, nullptr));

    int left = mask->mWidth;
    int top = mask->mHeight;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < mask->mHeight; ++y) {
        for (int x = 0; x < mask->mWidth; ++x) {
            if (mask->mColorIndices[static_cast<long>(y) * mask->mWidth + x] == 0)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    Json solid;
    if (right >= 0) {
        solid = Json::MakeArray();
        solid.Push(left);
        solid.Push(top);
        solid.Push(right - left + 1);
        solid.Push(bottom - top + 1);
    }
    *out = Json::MakeObject();
    out->Set("width", mask->mWidth);
    out->Set("height", mask->mHeight);
    out->Set("solid", std::move(solid));
    return true;
}

// The rank of a score in list 0 (normal) or 1 (expert) and the four figures beside it.
bool RunRank(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::map<std::string, std::string> values;
    if (!ReadNamedValues(request.mArgs, {"--list", "--score"}, &values, error))
        return false;
    int list = 0;
    int score = 0;
    if (!TakeInt(values, "--list", 0, 1, true, &list, error) ||
        !TakeInt(values, "--score", INT_MIN, INT_MAX, true, &score, error))
        return false;
    if (!LoadStrings(error, status))
        return false;
    int nextScore = 0;
    std::string previousTitle;
    int previousScore = 0;
    int rankScore = 0;
    const std::string title = GetFrittoRankEx(list, score, &nextScore, &previousTitle, &previousScore, &rankScore);
    *out = Json::MakeObject();
    out->Set("title", title);
    out->Set("nextScore", nextScore);
    out->Set("previousTitle", previousTitle);
    out->Set("previousScore", previousScore);
    out->Set("rankScore", rankScore);
    return true;
}

} // namespace Harness
} // namespace Tolo
