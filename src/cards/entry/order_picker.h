#pragma once

#include "ui/combos/novecombo.h"

namespace tavelorn {

/// The choice of a production order by its S/N. The beginning of an S/N takes the first order listed under
/// it; a text that no S/N begins with narrows the list to the nearest ones and keeps the focus.
class OrderPicker : public novecombo {
protected:
    Verdict check() override;
};

} // namespace tavelorn
