// States the rules of a Challenge or Relax level when the Board starts it: the medal
// thresholds of a Challenge level, or the Money power-up and perfect-service notes of Relax.
#pragma once

#include "game/app/DialogIds.h"
#include "game/levels/LevelSettings.h"
#include "ui/dialogs/SimpleDialog.h"

namespace Tolo {

class ModeIntroDialog : public SimpleDialog {
public:
    static constexpr int kDialogId = DialogIds::kModeIntroDialog;
    static constexpr int kMinWidth = 575;
    static constexpr int kMedalRowGap = 60;

    explicit ModeIntroDialog(const LevelSettings& settings);
    ~ModeIntroDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;

    void Init();
    void DrawRelax(Graphics* g);
    bool IsRelax() const { return mSettings.mMode != GameMode_Challenge; }

    LevelSettings mSettings;
    int mTextHeight = 0;
    int mCounter = 0;
};

} // namespace Tolo
