/*
 * Draws a fixed picture whose light follows linked stations. Ids are stored as strings while the
 * board is built and become station pointers only in InitLevel. Draw relies on
 * DrawStaticBackground's cached copy: the picture is drawn again only while lit or on request, and
 * each time every foreground station is asked to draw again over it.
 */
#include "game/app/ImageStation.h"

#include "game/items/DrawingHelpers.h"
#include "game/kitchen/Board.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Tolo {

namespace {
// Cleared first, so a repeated InitLevel leaves no stale pointers; with a null board the lists
// stay empty.
void Resolve(Board* board, const std::vector<std::string>& ids, std::vector<SmartPtr<Station>>& stations) {
    stations.clear();
    if (board == nullptr)
        return;
    for (const std::string& id : ids) {
        if (Station* station = board->GetStationById(id))
            stations.push_back(SmartPtr<Station>(station));
    }
}
} // namespace

ImageStation::ImageStation(Image* image) : mImage(image) {}

ImageStation::~ImageStation() {
    delete mImage;
}

void ImageStation::AddHiliteStation(const std::string& id) {
    mHiliteStationIds.push_back(id);
}

void ImageStation::AddForegroundStation(const std::string& id) {
    mForegroundStationIds.push_back(id);
}

void ImageStation::InitLevel(Board* board) {
    Resolve(board, mHiliteStationIds, mHiliteStations);
    Resolve(board, mForegroundStationIds, mForegroundStations);
}

void ImageStation::DrawStaticBackground(Graphics* g) {
    if (mImage != nullptr)
        g->DrawImage(mImage, mX, mY);
}

bool ImageStation::IsLit() const {
    if (mHilite)
        return true;
    for (const SmartPtr<Station>& station : mHiliteStations) {
        if (station->mHilite)
            return true;
    }
    return false;
}

void ImageStation::Draw(Graphics* g) {
    if (mImage == nullptr)
        return;
    const bool lit = IsLit();
    if (!lit && !mRedrawOver)
        return;
    // One request yields one redraw.
    mRedrawOver = false;
    for (const SmartPtr<Station>& station : mForegroundStations)
        station->mRedrawOver = true;
    DrawImageHilite(g, mImage, mX, mY, kHiliteIntensity, lit);
}

} // namespace Tolo
