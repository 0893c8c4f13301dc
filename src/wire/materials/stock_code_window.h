#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// `qvt08` "Přidat kód": a material of the stock cards for a list counted by units of measure, which does not
/// hold it yet. The code is chosen from the cards of the current stock unit; "Ulož" appends its code, name,
/// unit of measure and bar code to the list of its window set (its fields KOD, POPIS, SPEC and EANKOD;
/// countedListOf()) and closes.
class qvt08 : public detform {
public:
    qvt08();

private:
    Layout layout() override;
    void save();

    QString kod_;
};

} // namespace tavelorn
