// A skin's companion for one dialog: updated and drawn with it, so a skin can decorate each
// of its dialogs. The base does nothing; a skin's subclass fills it in.
#pragma once

#include "core/RefCount.h"

namespace Tolo {

class Graphics;
class SimpleDialog;

class DialogSkinInst : public RefCount {
public:
    explicit DialogSkinInst(SimpleDialog* dialog) : mDialog(dialog) {}
    ~DialogSkinInst() override = default;

    // Once per update, before the dialog's own animations.
    virtual void Update() {}
    virtual void PreDraw(Graphics*) {}
    virtual void Draw(Graphics*) {}
    // After the dialog has laid itself out, with its new rectangle.
    virtual void Resize(int, int, int, int) {}

    SimpleDialog* mDialog; // not owned
};

} // namespace Tolo
