// Where the resource manager gets its images from: the application's shared-image table, a
// blank display-format image and a plain image file. Until the display layer provides the
// application's table and its display-format images, this stand-in keeps a table of plain
// memory images with the same sharing rules, so each call site switches in one line.
#pragma once

#include "graphics/MemoryImage.h"
#include "resources/SharedImage.h"

#include <string>

namespace Tolo {

class ToloAppBase;

// The image type the manager loads into (the display-format image once it exists, which
// carries this flag itself).
class ResourceImage : public MemoryImage {
public:
    explicit ResourceImage(ToloAppBase* app) : MemoryImage(app) {}
    // Make a surface in the display's pixel format.
    bool mWantNativeSurface = false;
};

namespace ResourceImageSource {

// One reference on the entry of (file, variant), names compared without case. A new entry
// is filled outside the lock: a name beginning with "!" gets a blank image, any other is
// read as a file with its bits not committed; an unreadable file leaves the entry empty.
SharedImageRef GetSharedImage(ToloAppBase* app, const std::string& fileName, const std::string& variant,
                              bool* isNew);
// An empty image, owned by the caller.
ResourceImage* CreateNativeImage(ToloAppBase* app);
// The file (with its "_" alpha file) as a new image owned by the caller; null when unreadable.
ResourceImage* GetImage(ToloAppBase* app, const std::string& fileName, bool commitBits);

// The table's image of a reference (every table image is a ResourceImage).
ResourceImage* SharedImageOf(const SharedImageRef& ref);

// Deletes the images of entries nothing references any more.
void CleanSharedImages();

} // namespace ResourceImageSource
} // namespace Tolo
