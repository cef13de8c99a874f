// Reads a kitchen layout file: which stations stand where, which of them take part in the
// level, how the filling machines are timed and drawn together, and the conveyor belt with
// its cooking robot; the stations go to a board.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "core/ToloCommon.h"
#include "core/XMLElementEx.h"
#include "core/ZorvParser.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class Board;
class FillingStation;
class Station;

class LayoutParser : public ZorvParser {
public:
    enum StationType {
        StationType_None = 0,
        StationType_WorkStation = 1,
        StationType_TrashCan = 2,
        StationType_IceCreamMachine = 3,
        StationType_SodaMachine = 4,
        StationType_SidesMachine = 5,
        StationType_ToppingMachine = 6,
        StationType_MilkShakeMachine = 7,
        StationType_CondimentMachine = 8,
        StationType_TipMeter = 9,
        StationType_TreatTray = 10,
        StationType_Image = 11,
        StationType_GenStation = 12,
        StationType_Toaster = 13,
        StationType_Oven = 14,
        StationType_BoilingPot = 15,
    };

    explicit LayoutParser(Board* board);
    ~LayoutParser() override;

    bool DoParse() override;

    // Sets the id of the active list to use and empties the active set.
    void SetActiveId(const std::string& id);
    // True when the id was not in the active set yet.
    bool InsertActive(const std::string& id);
    // An active station of the file, by id without regard to case; null when none.
    Station* GetStationById(const std::string& id);

    // A station element of the last parse where it ended up, active or not.
    struct PlacedStation {
        std::string mId;
        int mX, mY;
        bool mActive;
    };
    // Every station element of the last parse, in file order.
    const std::vector<PlacedStation>& GetPlaced() const { return mPlaced; }
    // The ids that take part besides those without an id or with one beginning with "_".
    const std::set<std::string, StringLessNoCase>& GetActiveSet() const { return mActiveSet; }

    // The offset of a station placed relative to the previous station element.
    TPoint<int> GetStationOffset(StationType kind) const;

private:
    void ParseStation(StationType kind);
    void ParseConveyorBelt();
    void ParseActiveList();
    SmartPtr<Station> CreateImageStation(const XMLElementEx& element);
    SmartPtr<Station> CreateGenerator(const XMLElementEx& element);
    void ParseDrawBackground(const XMLElementEx& element, FillingStation* machine);
    void ParseDrawForeground(const XMLElementEx& element, FillingStation* machine);
    void ParseTimes(FillingStation* machine);
    void ParseFillingSettings(const XMLElementEx& element, FillingStation* machine, StationType kind,
                              bool active, bool placedRelatively);

    StationType mPrevStationType;
    int mPrevX, mPrevY;
    SmartPtr<Station> mPrevActiveStation;
    int mTransX, mTransY;
    int mPrevGenTime; // the previous dispenser's time; -1 before the first
    std::set<std::string, StringLessNoCase> mActiveSet;
    std::string mActiveId;
    std::map<StationType, SmartPtr<Station>> mLastStationOfType;
    std::map<std::string, SmartPtr<Station>, StringLessNoCase> mStationsById;
    std::vector<PlacedStation> mPlaced;
    Board* mBoard; // not owned
};

} // namespace Tolo
