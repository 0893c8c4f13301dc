#pragma once

#include "platform/forms/controls/control.h"
#include "platform/values/decimal.h"

#include "wire/statements/operation_order.h"

#include <functional>

namespace tavelorn {

class qvt02;
struct StatementHeader;

// What the grid pages of a shift share beside their grid: the checks of a line before anything is written,
// the look-up of the stock code that a line's choice means, the issue of an input, the machine column and
// the price's speed.

/// Tells why a line of the grid cannot be saved, naming its number; each answers true once it has told.
class LineRefusal {
public:
    explicit LineRefusal(int line) : line_(line) {}

    /// A message of the group QVT that names the line as `radek`.
    bool tell(int message) const;

private:
    int line_;
};

/// An input of a line issued at the location: permitted whole from its oldest batches when the stock state
/// can give the need, else wholly ordered from no batch, to be delivered on its order once it has come.
LayerIssue lineIssue(const QString& location, const QString& code, Decimal need);

/// Of the stock states at the location whose code begins with the candidate and which `qualifies`: the first
/// with something available, else the first; else the first card beginning with the candidate; else the
/// candidate itself.
QString firstStockCode(const QString& location, const QString& candidate,
                       const std::function<bool(const QString& paddedCode)>& qualifies);

/// The machine column of a grid: the machines of the header's plant, refused with "Je třeba zadat provoz"
/// while there is none.
Control& machineColumn(qvt02& window);

/// The header's speed (two blanks for none) and variant (nothing for none), two characters each, as the
/// piece-rate price takes them.
QString speedAndVariant(const StatementHeader& header);

/// The output's card when it has none and the user wants one ("Chcete ji vytvořit?").
void offerOutputCard(const QString& code, const QString& description, const QString& unit);

} // namespace tavelorn
