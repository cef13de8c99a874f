#include "game/app/ImageStation.h"

#include "graphics/Image.h"

namespace Tolo {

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

} // namespace Tolo
