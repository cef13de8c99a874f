// A static picture on the kitchen board (a counter top, a shelf, a machine's casing) that
// lights up with the stations it belongs to and has other stations redraw over it.
#pragma once

#include "core/SmartPtr.h"
#include "game/kitchen/Station.h"

#include <string>
#include <vector>

namespace Tolo {

class Board;
class Graphics;
class Image;

class ImageStation : public Station {
public:
    // Light added over the picture while it is lit.
    static constexpr int kHiliteIntensity = 64;

    // The station owns the image, which may be null.
    explicit ImageStation(Image* image);
    ~ImageStation() override;
    ImageStation(const ImageStation&) = delete;
    ImageStation& operator=(const ImageStation&) = delete;

    // A station whose hilite also lights the picture.
    void AddHiliteStation(const std::string& id);
    // A station, resolved at level start, that draws again over the picture whenever it is drawn.
    void AddForegroundStation(const std::string& id);

    // Resolves both id lists on the board, in order; ids that name no station are skipped.
    void InitLevel(Board* board) override;
    void DrawStaticBackground(Graphics* g) override;
    // Unlit and unasked, the picture already lies in the cached background: nothing is drawn.
    void Draw(Graphics* g) override;

    Image* mImage; // owned; drawn with its top-left corner at the station's position
    std::vector<std::string> mHiliteStationIds;
    std::vector<std::string> mForegroundStationIds;
    std::vector<SmartPtr<Station>> mHiliteStations;
    std::vector<SmartPtr<Station>> mForegroundStations;

private:
    bool IsLit() const;
};

} // namespace Tolo
