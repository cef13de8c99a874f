// A modal help page: lines of text in up to three columns under a header, with one "Ok"
// button, sized to its columns.
#pragma once

#include <string>
#include <vector>

#include "ui/dialogs/SimpleDialog.h"

namespace Tolo {

class SimpleHelpDialog : public SimpleDialog {
public:
    static constexpr int kNumColumns = 3;

    SimpleHelpDialog(int id, const std::string& title);
    ~SimpleHelpDialog() override;

    void Draw(Graphics* g) override;

    // Clamped to the columns there are.
    void SetCurColumn(int column);
    void AddString(const std::string& text);
    // Sizes the dialog to its columns; its position stays.
    void CalcDimensions();

    int mCurColumn = 0;
    int mColumnWidths[kNumColumns] = {0, 0, 0};
    std::vector<std::string> mColumns[kNumColumns];
};

} // namespace Tolo
