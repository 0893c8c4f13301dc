#pragma once

#include "cards/spreading/ink_spreading.h"
#include "cards/tools/stock_taking_window.h"

namespace tavelorn {

/// "Rozpouštění barev" (`korvabarvy`): the offset inks held at the location at the end of the period,
/// counted, their shortfalls assembled into the CMY ink, and the CMY and PANTONE inks issued onto the
/// orders printed in the period by their colour-sheets.
class korvabarvy : public StockTakingWindow {
public:
    explicit korvabarvy(const QString& name);

private:
    bool accepts() override;
    std::vector<Row> moreFields() override;

    InkItems inks_;
};

} // namespace tavelorn
