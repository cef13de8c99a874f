// A static picture on the kitchen board (a counter top, a shelf, a machine's casing) that
// lights up with the stations it belongs to.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/Station.h"

#include <string>
#include <vector>

namespace Tolo {

class Image;

// OUTLINE: resolving the ids at level start, the static background and the per-frame
// drawing with hilites and foreground stations join with the effects.
class ImageStation : public Station {
public:
    // The station owns the image.
    explicit ImageStation(Image* image);
    ~ImageStation() override;

    // A station whose hilite also lights the picture.
    void AddHiliteStation(const std::string& id);
    // A station, resolved at level start, that the picture marks when it draws.
    void AddForegroundStation(const std::string& id);

    Image* mImage; // owned; drawn with its top-left corner at the station's position
    std::vector<std::string> mHiliteStationIds;
    std::vector<std::string> mForegroundStationIds;
    std::vector<SmartPtr<Station>> mHiliteStations;
    std::vector<SmartPtr<Station>> mForegroundStations;
};

} // namespace Tolo
