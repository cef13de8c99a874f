// The drawing-context operations the widget tree's draw walk and text measuring need.
// The contexts are opaque here; the rendering layer installs the implementation that works
// on its `Graphics`, and tests install a recording one. The do-nothing default hands the
// widgets a null context (nothing is drawn, every text measures 0).
#pragma once

#include <string>

namespace Tolo {

class Graphics;
class MemoryImage;
class Font;

class WidgetGraphicsOps {
public:
    virtual ~WidgetGraphicsOps() = default;

    // A context on the screen image, its surface locked for the whole drawing.
    virtual Graphics* BeginScreen(MemoryImage*) { return nullptr; }
    // Unlocks what BeginScreen locked and frees the context.
    virtual void EndScreen(Graphics*, MemoryImage*) {}

    // A separate copy of the drawing state; freed with Delete.
    virtual Graphics* Copy(Graphics*) { return nullptr; }
    virtual void Delete(Graphics*) {}
    virtual void Translate(Graphics*, int, int) {}
    virtual void ClipRect(Graphics*, int, int, int, int) {}
    virtual void PushState(Graphics*) {}
    virtual void PopState(Graphics*) {}
    // Fast stretching on and linear blending off, the reverse on the 3D path.
    virtual void SetStretchMode(Graphics*, bool is3D) { (void)is3D; }
    virtual bool DestinationIs3D(Graphics*) { return false; }

    // The height a word-wrapped text takes at that width with the font (a measuring
    // context without a destination image).
    virtual int GetWordWrappedHeight(Font*, int, const std::string&, int) { return 0; }

    static WidgetGraphicsOps& Get();
    // Null puts the do-nothing implementation back. The caller keeps ownership.
    static void Install(WidgetGraphicsOps* ops);
};

} // namespace Tolo
