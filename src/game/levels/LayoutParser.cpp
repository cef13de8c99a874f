/*
 * Turns a kitchen layout XML into the board's stations. DoParse clears the board and the parser's
 * state, then dispatches each top-level element: the one required ConveyorBelt, ActiveList, Trans,
 * or a station kind. ParseStation positions each station, relative to the previous one when x or y
 * is missing, then builds it and, for machines, reads fill times and draw-order links. Stations
 * not in the active list are still built and recorded but never join the board. SetActiveId has to
 * come before DoParse, and an ActiveList, Trans or ConveyorBelt affects only the stations parsed
 * after it.
 */
#include "game/levels/LayoutParser.h"

#include "app/ToloAppBase.h"
#include "graphics/software/NativeImage.h"
#include "core/Spline2.h"
#include "core/ZorvException.h"
#include "game/app/ImageStation.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/SandwichStation.h"
#include "game/kitchen/TipMeter.h"
#include "game/kitchen/TrashCan.h"
#include "game/kitchen/TreatStation.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/StationBuilders.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace Tolo {

namespace {

// A literal -1000 in the file is indistinguishable from a missing coordinate.
constexpr int kUnsetPos = -1000;
// A spline needs this many control points: the robot takes the first curve.
constexpr int kMinSplinePoints = 3;
// Positions far off the board behave alike; keeping them within this bound lets offsets,
// translations and the pictures' moves be added without overflowing.
constexpr int kMaxCoord = 1 << 20;

// For example, 5,000,000 becomes 1,048,576 and -5,000,000 becomes -1,048,576.
int ClampCoord(long value) {
    return static_cast<int>(value < -kMaxCoord ? -kMaxCoord : value > kMaxCoord ? kMaxCoord : value);
}

// Any character of separators splits, and runs of separators yield no empty ids. With ", " as
// separators, "a,,b " gives {"a", "b"}, and an empty text gives no ids.
std::vector<std::string> SplitIds(const std::string& text, const char* separators) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            ids.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return ids;
}

// Data names files under the resource folder only: no absolute names, no ".." parts.
std::string ResourcePath(const char* folder, const std::string& name) {
    // Rejects empty names, names starting with either slash, and any colon. The ".." check looks
    // at whole parts split on both slashes, so "sub/../x" throws while "..x" passes.
    bool unsafe = name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos;
    for (const std::string& part : SplitIds(name, "/\\"))
        if (part == "..")
            unsafe = true;
    if (unsafe)
        ThrowZorvException("Invalid file name: %s", name.c_str());
    return std::string(folder) + name;
}

struct TypeWord {
    const char* mWord;
    MachineType mType;
};

// Case-insensitive match. An unknown word throws with the message formatted around the word.
MachineType LookUpMachine(const std::string& word, const TypeWord* words, size_t count, const char* message) {
    for (size_t i = 0; i < count; ++i)
        if (CompareNoCase(word, words[i].mWord) == 0)
            return words[i].mType;
    ThrowZorvException(message, word.c_str());
}

// Exactly these kinds are cast to FillingStation in ParseStation, so each must build one.
bool IsFillingKind(LayoutParser::StationType kind) {
    switch (kind) {
    case LayoutParser::StationType_IceCreamMachine:
    case LayoutParser::StationType_SodaMachine:
    case LayoutParser::StationType_SidesMachine:
    case LayoutParser::StationType_ToppingMachine:
    case LayoutParser::StationType_MilkShakeMachine:
    case LayoutParser::StationType_CondimentMachine:
    case LayoutParser::StationType_Oven:
    case LayoutParser::StationType_BoilingPot:
        return true;
    default:
        return false;
    }
}

// The name at index i maps to enum value i + 1, so this list must follow the enum's order from
// WorkStation on; "TrashCan", for example, gives value 2. The match is case-sensitive.
LayoutParser::StationType KindByName(const std::string& name) {
    static const char* const kNames[] = {"WorkStation", "TrashCan",    "IceCreamMachine", "SodaMachine",
                                         "SidesMachine", "ToppingMachine", "MilkShakeMachine", "CondimentMachine",
                                         "TipMeter",    "TreatTray",   "Image",           "GenStation",
                                         "Toaster",     "Oven",        "BoilingPot"};
    for (size_t i = 0; i < sizeof(kNames) / sizeof(kNames[0]); ++i)
        if (name == kNames[i])
            return static_cast<LayoutParser::StationType>(i + 1);
    return LayoutParser::StationType_None;
}

Image* LoadImage(const std::string& path) {
    // Null when there is no application object.
    return gToloAppBase != nullptr ? gToloAppBase->GetImage(path, true) : nullptr;
}

// Reads "(x, y)" pairs with blanks around every token.
class PairReader {
public:
    explicit PairReader(const std::string& text) : mText(text) {}

    // Returns false, without throwing, at the end or when the next non-blank is not '('. A pair
    // that opens but is malformed throws. For example, "(10, 20) (30,40)" gives two pairs and then
    // false.
    bool Next(int& x, int& y) {
        SkipBlanks();
        if (mPos >= mText.size() || mText[mPos] != '(')
            return false;
        ++mPos;
        x = ReadInt();
        Expect(',', "Expecting ,");
        y = ReadInt();
        Expect(')', "Expecting )");
        return true;
    }

private:
    void SkipBlanks() {
        while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos])))
            ++mPos;
    }
    int ReadInt() {
        SkipBlanks();
        const char* start = mText.c_str() + mPos;
        char* end = nullptr;
        // strtol skips leading white space on its own; values past the long range saturate and are
        // then clamped.
        const long value = std::strtol(start, &end, 10);
        if (end == start)
            ThrowZorvException("Integer expected");
        mPos += static_cast<size_t>(end - start);
        return ClampCoord(value);
    }
    void Expect(char c, const char* message) {
        SkipBlanks();
        if (mPos >= mText.size() || mText[mPos] != c)
            ThrowZorvException("%s", message);
        ++mPos;
    }

    // A reference only, so the text must outlive the reader.
    const std::string& mText;
    size_t mPos = 0;
};

} // namespace

LayoutParser::LayoutParser(Board* board)
    : mPrevStationType(StationType_None), mPrevX(0), mPrevY(0), mTransX(0), mTransY(0), mPrevGenTime(-1),
      mBoard(board) {}

LayoutParser::~LayoutParser() = default;

// Clears the set, so a list gathered for an earlier id does not carry over; DoParse itself leaves
// the set alone.
void LayoutParser::SetActiveId(const std::string& id) {
    mActiveId = id;
    mActiveSet.clear();
}

// True only when the id was not in the set yet.
bool LayoutParser::InsertActive(const std::string& id) {
    return mActiveSet.insert(id).second;
}

// Only active stations are entered by id, so an inactive or unknown id gives null.
Station* LayoutParser::GetStationById(const std::string& id) {
    const auto found = mStationsById.find(id);
    return found == mStationsById.end() ? nullptr : found->second.get();
}

bool LayoutParser::DoParse() {
    // Every parse starts from a known previous station, so a first station without a
    // position stands at a fixed offset from the origin.
    mPrevStationType = StationType_None;
    mPrevX = 0;
    mPrevY = 0;
    mPrevActiveStation = SmartPtr<Station>();
    mTransX = 0;
    mTransY = 0;
    mPrevGenTime = -1;
    mLastStationOfType.clear();
    mStationsById.clear();
    mPlaced.clear();
    // Board pointers from an earlier parse are dropped, so leftover stations cannot mix into this
    // layout.
    mBoard->mStations.clear();
    mBoard->mBelt = SmartPtr<ConveyorBelt>();
    mBoard->mFrittoTron = SmartPtr<FrittoTron>();
    mBoard->mTipMeter = SmartPtr<TipMeter>();
    mBoard->mTreatStation = SmartPtr<TreatStation>();
    mBoard->mTrashCan = SmartPtr<TrashCan>();

    while (NextElement(XMLElement::TYPE_START)) {
        const std::string name = mElement.mValue;
        if (name == "ConveyorBelt") {
            ParseConveyorBelt();
        } else if (name == "ActiveList") {
            ParseActiveList();
        } else if (name == "Trans") {
            mTransX = ClampCoord(mElement.GetIntReq("x"));
            mTransY = ClampCoord(mElement.GetIntReq("y"));
            EndElement();
        } else {
            const StationType kind = KindByName(name);
            if (kind == StationType_None)
                ThrowZorvException("Unexpected element: %s", name.c_str());
            ParseStation(kind);
        }
    }
    // Reached only when no element threw, so the function either returns true or throws.
    if (!mBoard->mBelt)
        ThrowZorvException("Need <ConveyorBelt>");
    return true;
}

void LayoutParser::ParseActiveList() {
    const std::string id = mElement.GetStringReq("id");
    NextElementReq(XMLElement::TYPE_ELEMENT);
    // Only the list whose id matches mActiveId (case ignored) fills the set; several matching
    // lists add up.
    if (CompareNoCase(id, mActiveId) == 0)
        for (const std::string& station : SplitIds(mElement.mValue, " \t\r\n"))
            mActiveSet.insert(station);
    EndElement();
}

// Chosen by the previous station's kind, sometimes refined by this kind; everything else falls
// back to (10, 10). For example, a station without coordinates after a WorkStation at (100, 200)
// goes to (52, 215).
TPoint<int> LayoutParser::GetStationOffset(StationType kind) const {
    switch (mPrevStationType) {
    case StationType_WorkStation:
        return TPoint<int>(-48, 15);
    case StationType_IceCreamMachine:
        return TPoint<int>(31, 9);
    case StationType_SodaMachine:
        return TPoint<int>(25, 7);
    case StationType_SidesMachine:
        return TPoint<int>(-30, 9);
    case StationType_ToppingMachine:
        return kind == StationType_MilkShakeMachine ? TPoint<int>(28, 9) : TPoint<int>(28, 8);
    case StationType_MilkShakeMachine:
        if (kind == StationType_ToppingMachine)
            return TPoint<int>(28, 9);
        break;
    case StationType_CondimentMachine:
        return TPoint<int>(-39, 11);
    case StationType_Oven:
        if (kind == StationType_Oven)
            return TPoint<int>(0, -95);
        if (kind == StationType_BoilingPot)
            return TPoint<int>(1, -140);
        break;
    case StationType_BoilingPot:
        return TPoint<int>(69, 5);
    default:
        break;
    }
    return TPoint<int>(10, 10);
}

void LayoutParser::ParseStation(StationType kind) {
    // A copy, because reading child elements later replaces mElement.
    const XMLElementEx element = mElement;
    int x = element.GetInt("x", kUnsetPos);
    int y = element.GetInt("y", kUnsetPos);
    const std::string id = element.GetString("id");
    const int dropPri = element.GetInt("DropPri", 0);

    // An empty set makes everything active, and a station with no id or an id starting with '_' is
    // always active.
    const bool active = mActiveSet.empty() || id.empty() || id[0] == '_' || mActiveSet.count(id) != 0;
    bool placedRelatively = false;
    // Either missing coordinate replaces both. Ovens never count as placed relatively, so they get
    // no automatic foreground link.
    if (x == kUnsetPos || y == kUnsetPos) {
        const TPoint<int> offset = GetStationOffset(kind);
        x = mPrevX + offset.mX;
        y = mPrevY + offset.mY;
        placedRelatively = kind != StationType_Oven;
    }
    x = ClampCoord(x);
    y = ClampCoord(y);
    // The previous position is stored before translation, so the next relative station is offset
    // in untranslated coordinates.
    mPrevStationType = kind;
    mPrevX = x;
    mPrevY = y;

    static const TypeWord kIceCream[] = {
        {"vanilla", MachineVanilla}, {"chocolate", MachineChocolate}, {"strawberry", MachineStrawberry}};
    static const TypeWord kSoda[] = {{"cola", MachineCola},     {"orange", MachineOrange}, {"lemonlime", MachineLemonLime},
                                     {"coffee", MachineCoffee}, {"oj", MachineOJ},         {"milk", MachineMilk}};
    static const TypeWord kSides[] = {{"fries", MachineFries},         {"onionrings", MachineOnionRings},
                                      {"curlyfries", MachineCurlyFries}, {"flakes", MachineFlakes},
                                      {"fruityos", MachineFruityOs},     {"oatmeal", MachineOatmeal},
                                      {"chickensoup", MachineChickenSoup}, {"potatosoup", MachinePotatoSoup},
                                      {"tomatosoup", MachineTomatoSoup}};
    static const TypeWord kCondiments[] = {{"ketchup", MachineKetchup}, {"mustard", MachineMustard},
                                           {"ranch", MachineRanch},     {"syrup", MachineSyrup},
                                           {"whipcream", MachineWhipCream}, {"gravy", MachineGravy}};

    SmartPtr<Station> station;
    switch (kind) {
    case StationType_WorkStation:
        station = SmartPtr<Station>(new SandwichStation());
        // A fixed old position per kind, which the displacement below is measured from after
        // TranslateFromOldPos.
        station->mOldPosX = station->mLastPosX = 567;
        station->mOldPosY = station->mLastPosY = 370;
        break;
    case StationType_TrashCan: {
        auto* trash = new TrashCan(mBoard);
        station = SmartPtr<Station>(trash);
        station->mOldPosX = station->mLastPosX = 410;
        station->mOldPosY = station->mLastPosY = 69;
        mBoard->mTrashCan = SmartPtr<TrashCan>(trash);
        break;
    }
    case StationType_TipMeter: {
        // An inactive tip meter is cleared from the board at the end, so a later one is still
        // accepted.
        if (mBoard->mTipMeter)
            ThrowZorvException("Only one tip meter allowed.");
        auto* meter = new TipMeter(mBoard);
        station = SmartPtr<Station>(meter);
        station->mOldPosX = station->mLastPosX = 20;
        station->mOldPosY = station->mLastPosY = 270;
        mBoard->mTipMeter = SmartPtr<TipMeter>(meter);
        break;
    }
    case StationType_TreatTray: {
        auto* tray = new TreatStation(mBoard);
        station = SmartPtr<Station>(tray);
        station->mOldPosX = station->mLastPosX = 553;
        station->mOldPosY = station->mLastPosY = 272;
        mBoard->mTreatStation = SmartPtr<TreatStation>(tray);
        const LevelParser* levels = mBoard->mLevelParser;
        if (levels != nullptr && levels->mCurLevel != nullptr && levels->mCurLevel->mSampleTraySinglePickup)
            tray->SetSampleTraySinglePickup(true);
        // Linked only when the belt was parsed earlier in the file.
        if (mBoard->mBelt)
            tray->SetConveyorBelt(mBoard->mBelt.get(), active);
        break;
    }
    case StationType_Image:
        station = CreateImageStation(element);
        break;
    case StationType_GenStation:
        station = CreateGenerator(element);
        break;
    case StationType_Toaster:
        station = CreateToaster();
        break;
    case StationType_Oven:
        station = CreateOven(element.GetBool("bottom", false));
        break;
    case StationType_BoilingPot:
        station = CreateBoilingPot();
        break;
    case StationType_IceCreamMachine:
        // Each count passed to LookUpMachine must equal the size of its word table.
        station = CreateIceCreamStation(LookUpMachine(element.GetStringReq("type"), kIceCream, 3,
                                                      "Invalid ice cream type: %s"));
        break;
    case StationType_SodaMachine:
        station = CreateDrinkStation(LookUpMachine(element.GetStringReq("type"), kSoda, 6, "Invalid soda type: %s"));
        break;
    case StationType_SidesMachine:
        station =
            CreateSidesStation(LookUpMachine(element.GetStringReq("type"), kSides, 9, "Invalid sides type: %s"));
        break;
    case StationType_CondimentMachine:
        station = CreateCondimentStation(
            LookUpMachine(element.GetStringReq("type"), kCondiments, 6, "Invalid condiment type: %s"));
        break;
    case StationType_ToppingMachine:
        station = CreateToppingStation(element.GetStringReq("type"));
        break;
    case StationType_MilkShakeMachine:
        station = CreateMilkShakeStation();
        break;
    // Every kind KindByName returns has a case above, and DoParse rejects StationType_None.
    default:
        break;
    }

    if (!id.empty())
        station->mId = id;
    station->mDropPri = dropPri;

    // Machines consume their own child elements and closing tag; every other station just ends its
    // element.
    if (IsFillingKind(kind))
        ParseFillingSettings(element, static_cast<FillingStation*>(station.get()), kind, active, placedRelatively);
    else
        EndElement();

    // Stored after the filling settings, so CopyTimesFrom sees the earlier machine of this kind,
    // and inactive stations count too.
    mLastStationOfType[kind] = station;
    station->SetPos(x + mTransX, y + mTransY);
    station->TranslateFromOldPos();

    const TPoint<int> displacement(station->mX - station->mOldPosX, station->mY - station->mOldPosY);
    // A later station with the same id overwrites the displacement.
    if (id == "vanilla" || id == "chocolate" || id == "strawberry")
        gIceCreamTrans = displacement;
    else if (id == "hotfudge" || id == "milkshake")
        gMilkShakeTrans = displacement;
    // Records every station, active or not, with its final position.
    mPlaced.push_back(PlacedStation{id, station->mX, station->mY, active});

    if (active) {
        mPrevActiveStation = station;
        if (!id.empty())
            mStationsById[id] = station;
        mBoard->mStations.push_back(station);
        if (kind == StationType_IceCreamMachine)
            gHaveIceCream = true;
        else if (kind == StationType_ToppingMachine || kind == StationType_MilkShakeMachine)
            gHaveMilkShakeOrHotFudge = true;
    } else {
        // Reset, so the next relatively placed machine does not link its foreground to a station
        // from before this inactive one.
        mPrevActiveStation = SmartPtr<Station>();
        // The board keeps no pointer to an inactive tip meter or treat tray.
        if (kind == StationType_TipMeter)
            mBoard->mTipMeter = SmartPtr<TipMeter>();
        else if (kind == StationType_TreatTray)
            mBoard->mTreatStation = SmartPtr<TreatStation>();
    }
}

void LayoutParser::ParseFillingSettings(const XMLElementEx& element, FillingStation* machine, StationType kind,
                                        bool active, bool placedRelatively) {
    // Draw-order links are made only for active machines, since only active stations can be found
    // by id.
    if (active) {
        ParseDrawBackground(element, machine);
        ParseDrawForeground(element, machine);
    }
    const int time = element.GetInt("time", -1);
    std::string in;
    std::string add;
    // Replaces the machine's types only when both attributes are present and both names are known.
    if (element.GetStringIfPresent("in", in) && element.GetStringIfPresent("add", add)) {
        const ItemType base = GetItemTypeByName(in);
        const ItemType ingredient = GetItemTypeByName(add);
        if (base != ItemType_None && ingredient != ItemType_None) {
            machine->ClearTypes();
            machine->AddTypeWithIngredient(base, ingredient);
        }
    }

    bool hadTimes = false;
    // After the start tag, the next element is either the first Time child or the machine's
    // closing tag.
    NextElement(true);
    if (mElement.mType == XMLElement::TYPE_START) {
        hadTimes = true;
        ParseTimes(machine);
    } else if (mElement.mType != XMLElement::TYPE_END) {
        ThrowZorvException("Expecting end element");
    }

    // A time of at least 1 is applied after any Time children. Without either, the machine takes
    // the times of the previous machine of its kind, or keeps its own when there is none.
    if (time >= 1) {
        machine->SetFillTime(time);
    } else if (!hadTimes) {
        const auto last = mLastStationOfType.find(kind);
        if (last != mLastStationOfType.end())
            machine->CopyTimesFrom(static_cast<FillingStation*>(last->second.get()));
    }

    // A machine placed relative to an active filling station draws in front of it.
    if (placedRelatively && active && mPrevActiveStation) {
        auto* previous = dynamic_cast<FillingStation*>(mPrevActiveStation.get());
        if (previous != nullptr)
            machine->SetDrawForeground(previous);
    }
}

// Entered with mElement at the first child. Each child must be a Time with a known type this
// machine accepts, and the loop returns on the parent's closing tag.
void LayoutParser::ParseTimes(FillingStation* machine) {
    for (;;) {
        if (mElement.mValue != "Time")
            ThrowZorvException("Unexpected element: %s", mElement.mValue.c_str());
        const std::string typeName = mElement.GetStringReq("type");
        const int value = mElement.GetIntReq("val");
        const ItemType type = GetItemTypeByName(typeName);
        if (type == ItemType_None)
            ThrowZorvException("Unknown type: %s", typeName.c_str());
        if (!machine->SetSubFillTime(value, type))
            ThrowZorvException("Innapropriate type for this machine: %s", typeName.c_str());
        EndElement();
        if (!NextElement(true))
            ThrowZorvException("Expecting end element");
        if (mElement.mType == XMLElement::TYPE_END)
            return;
        if (mElement.mType != XMLElement::TYPE_START)
            ThrowZorvException("Expecting end element");
    }
}

void LayoutParser::ParseDrawBackground(const XMLElementEx& element, FillingStation* machine) {
    // Each named earlier active station gets this machine as its background. Ids not found,
    // including later stations, are ignored.
    for (const std::string& id : SplitIds(element.GetString("drawbackground"), ", \t\r\n")) {
        auto* earlier = dynamic_cast<FillingStation*>(GetStationById(id));
        if (earlier != nullptr)
            earlier->SetDrawBackground(machine);
    }
}

void LayoutParser::ParseDrawForeground(const XMLElementEx& element, FillingStation* machine) {
    // The reverse link: this machine draws in front of each named earlier active station.
    for (const std::string& id : SplitIds(element.GetString("drawforeground"), ", \t\r\n")) {
        auto* earlier = dynamic_cast<FillingStation*>(GetStationById(id));
        if (earlier != nullptr)
            machine->SetDrawForeground(earlier);
    }
}

SmartPtr<Station> LayoutParser::CreateImageStation(const XMLElementEx& element) {
    const std::string path = ResourcePath("images/", element.GetStringReq("image"));
    // The image is null when there is no application object.
    auto* station = new ImageStation(LoadImage(path));
    SmartPtr<Station> holder(station);
    for (const std::string& id : SplitIds(element.GetString("hilite"), ", \t\r\n"))
        station->AddHiliteStation(id);
    for (const std::string& id : SplitIds(element.GetString("foreground"), ", \t\r\n"))
        station->AddForegroundStation(id);
    return holder;
}

SmartPtr<Station> LayoutParser::CreateGenerator(const XMLElementEx& element) {
    const std::string typeName = element.GetStringReq("type");
    const ItemType type = GetItemTypeByName(typeName);
    if (type == ItemType_None)
        ThrowZorvException("Unknown item type: %s", typeName.c_str());
    auto* generator = new GenStation(type);
    SmartPtr<Station> holder(generator);
    // A missing time repeats the previous generator's time, so a run of generators shares one
    // value; before any has one, the value is -1.
    mPrevGenTime = element.GetInt("time", mPrevGenTime);
    generator->mGenTime = mPrevGenTime;

    NextElementReq(XMLElement::TYPE_ELEMENT);
    const std::string text = mElement.mValue;
    // The reader holds a reference, so it reads this local copy of the text.
    PairReader reader(text);
    int x = 0;
    int y = 0;
    bool any = false;
    // Reading stops silently at the first non-blank that is not '(', so trailing text is ignored.
    while (reader.Next(x, y)) {
        generator->AddItemPos(x, y);
        any = true;
    }
    if (!any)
        ThrowZorvException("Need to specify item positions for GenStation");
    return holder;
}

void LayoutParser::ParseConveyorBelt() {
    if (mBoard->mBelt)
        ThrowZorvException("Only one conveyor belt allowed");
    const int x = ClampCoord(mElement.GetIntReq("x"));
    const int y = ClampCoord(mElement.GetIntReq("y"));
    const std::string image = mElement.GetString("image");
    const int spacing = mElement.GetInt("spacing", 0);
    NextElementReq(XMLElement::TYPE_ELEMENT);
    const std::string pathName = mElement.mValue;

    // The robot takes the belt's x and y and is pushed onto the board before the belt.
    auto* robot = new FrittoTron(mBoard);
    mBoard->mFrittoTron = SmartPtr<FrittoTron>(robot);
    robot->SetPos(x, y);
    auto* belt = new ConveyorBelt();
    mBoard->mBelt = SmartPtr<ConveyorBelt>(belt);
    // A spacing of zero or less keeps the belt's own spacing.
    if (spacing > 0)
        belt->SetItemSpacing(spacing);
    mBoard->mStations.push_back(mBoard->mFrittoTron);

    Spline2 spline;
    // The path file is looked up under "levels/" and must have at least kMinSplinePoints points.
    spline.LoadPoints(ResourcePath("levels/", pathName));
    if (spline.GetNumPoints() < kMinSplinePoints)
        ThrowZorvException("Need at least two points in spline.");
    spline.CalcCoef();
    belt->mPath.CalcFromSpline(spline);

    mBoard->mStations.push_back(mBoard->mBelt);
    robot->SetBelt(belt);
    // The robot's image is optional.
    if (!image.empty())
        robot->SetImage(LoadImage(ResourcePath("images/", image)));
    EndElement();
}

} // namespace Tolo
