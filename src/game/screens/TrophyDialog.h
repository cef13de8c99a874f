// The dialog that presents the trophies just won, up to four with their descriptions, and
// optionally the rank a score reaches with the ranks around it.
#pragma once

#include "game/app/DialogIds.h"
#include "graphics/Color.h"
#include "ui/dialogs/SimpleDialog.h"

namespace Tolo {

class TrophyMgr;

class TrophyDialog : public SimpleDialog {
public:
    static constexpr int kDialogId = DialogIds::kTrophyDialog;
    static constexpr int kMaxShown = 4;

    TrophyDialog(int expert, int rankScore, TrophyMgr* trophyMgr);
    ~TrophyDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using SimpleDialog::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyChar(char c) override;

    Color GetLineColor() const { return Color(0xCC0C0C); }
    Color GetBigTextColor() const { return Color(0x210303); }
    Color GetSmallTextColor() const { return Color(0x9E0F0F); }

    void DrawNewRank(Graphics* g);
    void DrawTrophies(Graphics* g);
    void DrawSeparator(Graphics* g);
    // The trophies drawn: the first of the newly won, at most four.
    int GetNumShown() const;
    // Column width and the centre of column i for the trophies drawn.
    int GetColumnWidth() const;
    int GetColumnCentre(int i) const;

    TrophyMgr* mTrophyMgr; // not owned
    int mRankScore;
    int mLayoutY = 110;
    int mMargin = 60;
    int mExpert;
    bool mShowRank;
    bool mShowTrophies;
};

} // namespace Tolo
