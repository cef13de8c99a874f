// The parsed form of one bitmap font, shared by an image font and its duplicates: named
// layers with glyph images and glyph tables, and the character map every lookup goes
// through. It reads font descriptor files (as a descriptor reader) and legacy width files.
#pragma once

#include "core/DescParser.h"
#include "graphics/Color.h"
#include "ui/fonts/FontLayer.h"

#include <atomic>
#include <list>
#include <map>
#include <string>

namespace Tolo {

class Image;
class ToloAppBase;

class FontData : public DescParser {
public:
    FontData();
    ~FontData() override;
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    void Ref();
    // The last reference deletes the data.
    void DeRef();

    // False, doing nothing, on initialised data. Otherwise true even when reading failed:
    // only mInitialized tells.
    bool Load(ToloAppBase* app, const std::string& file);
    // A font made of one glyph strip and a width file. The image stays the caller's.
    bool LoadLegacy(Image* image, const std::string& file);

    bool HandleCommand(const ListDataElement& command) override;
    // Shows the error box (on the main thread) and returns false.
    bool Error(const std::string& message) override;

    // Null and false for a list; a word naming no layer reports "Undefined Layer".
    bool DataToLayer(const DataElement* element, FontLayer** layer);
    // Leaves the colour unchanged when the element is not a colour.
    bool GetColorFromDataElement(const DataElement* element, Color& color);

    bool mInitialized = false;
    // Images of other threads' fonts take and drop references while the main thread draws.
    std::atomic<int> mRefCount{0};
    ToloAppBase* mApp = nullptr;
    int mDefaultPointSize = 0;
    unsigned char mCharMap[CharData::kCharCount];
    // Layers never move: the map and the active layers of image fonts point into the list.
    std::list<FontLayer> mFontLayerList;
    std::map<std::string, FontLayer*> mFontLayerMap;
    std::string mSourceFile;
    std::string mFontErrorHeader;

private:
    struct CommandEntry;
    static const CommandEntry kCommands[];

    // Creates the layer (a copy of source when given); a taken name is reported and the
    // layer is still appended, unreachable by name.
    bool AddLayer(const std::string& name, const FontLayer* source);
    void ReplaceDefine(const std::string& upperName, DataElement* value);

    // One handler per command; params are the command's words after its name.
    typedef std::vector<DataElement*> Params;
    bool CmdDefine(const Params& params);
    bool CmdCreateHorzSpanRectList(const Params& params);
    bool CmdSetDefaultPointSize(const Params& params);
    bool CmdSetCharMap(const Params& params);
    bool CmdCreateLayer(const Params& params);
    bool CmdCreateLayerFrom(const Params& params);
    bool CmdLayerRequireTags(const Params& params);
    bool CmdLayerExcludeTags(const Params& params);
    bool CmdLayerPointRange(const Params& params);
    bool CmdLayerSetPointSize(const Params& params);
    bool CmdLayerSetHeight(const Params& params);
    bool CmdLayerSetImage(const Params& params);
    bool CmdLayerSetDrawMode(const Params& params);
    bool CmdLayerSetColorMult(const Params& params);
    bool CmdLayerSetColorAdd(const Params& params);
    bool CmdLayerSetAscent(const Params& params);
    bool CmdLayerSetAscentPadding(const Params& params);
    bool CmdLayerSetLineSpacingOffset(const Params& params);
    bool CmdLayerSetOffset(const Params& params);
    bool CmdLayerSetCharWidths(const Params& params);
    bool CmdLayerSetSpacing(const Params& params);
    bool CmdLayerSetSpacingMult(const Params& params);
    bool CmdLayerSetSpacingAdd(const Params& params);
    bool CmdLayerSetImageMap(const Params& params);
    bool CmdLayerSetCharOffsets(const Params& params);
    bool CmdLayerSetKerningPairs(const Params& params);
    bool CmdLayerSetBaseOrder(const Params& params);
    bool CmdLayerSetCharOrders(const Params& params);

    // Parameter kinds; each reports nothing itself beyond what the reader reports.
    bool ReadName(const DataElement* element, std::string* name);
    bool ReadInteger(const DataElement* element, int* value);
    bool ReadNumber(const DataElement* element, double* value);
    // A layer and one integer: the shape of the many single-value layer commands.
    bool ReadLayerAndInteger(const Params& params, FontLayer** layer, int* value);
    bool InvalidParameter();
};

} // namespace Tolo
