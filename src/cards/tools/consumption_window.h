#pragma once

#include "cards/tools/consumption_count.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Inventurní odpis do spotřeby (ID)" (`korvainvid`): a location counted on a day, its differences
/// written off into consumption by an internal document of its own. Without `INVKOD` of SK the location's
/// items in stock are listed, and the window closes after its write-off; with it, "Kód" and "Doklad" list an
/// item range or an order's items, each write-off is booked on the day itself, and the window stays open,
/// adding the next write-offs to the document of the first. `jenbarvy` counts only the inks.
class korvainvid : public mainform {
public:
    korvainvid(const QString& name, const QString& jenbarvy);

private:
    Layout layout() override;

    /// The list made anew for the fields as they are, in the mode of the field that was left.
    void relist(CountingMode mode);
    /// The mode that leaving the location takes: the order's when one is typed.
    CountingMode locationMode() const;
    void writeOff();

    const bool byCode_;
    const bool inksOnly_;
    /// The document that the window's write-offs go into once the first is saved (`aktdokl`).
    DocumentNumber aktdokl_;
    QString lokace_;
    Date dodata_;
    QString kod_;
    QString doklad_;
    Cursor list_;
};

} // namespace tavelorn
