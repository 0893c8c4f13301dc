#pragma once

#include "cards/spreading/overhead_spreading.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Rozpouštění nákladů na kartu" (`korvarezie`): the period's overhead costs of the ledger spread onto the
/// production orders by the cards each made on each day, weighted by the installation's `vratkorvarezie`.
/// The lists and work items start at their defaults with VYREZIE.TXT applied. "Provést" checks the period,
/// the location, the function and the costs before it writes anything, then writes the audit line, the
/// report and the lines, booked on the period's day, and closes.
class korvarezie : public mainform {
public:
    explicit korvarezie(const QString& name);

private:
    Layout layout() override;
    bool init() override;

    TextBox& listField(const QString& name, QString& value);
    TextBox& workField(const QString& name, QString& value);
    void run();

    OverheadSettings settings_;
    Date oddata_;
    Date dodata_;
    /// The location of the overhead lines; no field changes it.
    QString lokace_ = "01";
};

} // namespace tavelorn
