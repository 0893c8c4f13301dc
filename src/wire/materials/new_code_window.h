#pragma once

#include "platform/values/decimal.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// `qvt06` "Nový kód": a wire material for a list of counted materials that does not hold it yet, put
/// together from its kind, diameter and grade (rod) or winding and drawing-type suffix (coils). "Ulož" makes
/// the card on the user's word and appends the code, its name and the typed material specification to the
/// list (fields KOD, POPIS and SPEC); declining the card closes the window with nothing added. The list is
/// that of its window set (countedListOf()).
class qvt06 : public detform {
public:
    qvt06();

private:
    Layout layout() override;
    void save();
    bool rod() const { return druh_ == u"V"; }
    bool refuses() const;
    QString code() const;
    QString cardName() const;

    QString druh_, jakost_, navin_, provedeni_, spec_;
    Decimal prumer_;
};

} // namespace tavelorn
