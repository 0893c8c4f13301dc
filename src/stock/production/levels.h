#pragma once

#include "documents/stock/reservation_window.h"

namespace tavelorn {

/// The reservation levels of a production order's items (`vyreze`): the components move up through the
/// levels while the order's state lies in their issue, the product once the components are issued and the
/// product received; "Zvýšit vše" and "Snížit vše" never touch the product row. The production register's
/// "Rezervace" opens it under "reze" and the order's number.
class vyreze : public skreze {
public:
    using skreze::skreze;

    void selpol() override;
    void povol() override;

private:
    Layout headerFields() override;
    void shapeItems(maingrid& items) override;
    void allItems(bool raise) override;
    /// A production order's save tells the check's number and opens no serial numbers.
    void serialsWanting(int refusal) override;
    /// Whether the order's state lets the levels of the product row, or of components, change; a refusal is
    /// told to the user.
    bool stateAllows(bool product);
};

} // namespace tavelorn
