// The game skin's companion of one dialog: the dialog's back, a pair of sparkles and two
// robot heads flanking the title, and two flicker timers that keep the top dialog lively.
#pragma once

#include "game/app/Flicker.h"
#include "ui/dialogs/DialogSkinInst.h"

#include <vector>

namespace Tolo {

class MyDialogSkinInst : public DialogSkinInst {
public:
    struct Sparkle {
        int mX;
        int mY;
        int mCel;
    };
    static constexpr int kStartAllowance = 5;

    explicit MyDialogSkinInst(SimpleDialog* dialog);
    ~MyDialogSkinInst() override;

    void Update() override;
    void PreDraw(Graphics* g) override;
    void Draw(Graphics* g) override;
    void Resize(int x, int y, int width, int height) override;

    // Two random sparkles beside the dialog's edges; only while sparkles are still allowed.
    void MakeSparkles();
    // Adds one and allows no more, so a dialog gets its sparkles once.
    void AddSparkle(int x, int y, int cel);
    void DontAddSparkles();

    Flicker mFlickers[2];
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Sparkle> mSparkles;
    int mSparkleAllowance = kStartAllowance;
};

} // namespace Tolo
