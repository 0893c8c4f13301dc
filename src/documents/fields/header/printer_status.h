#pragma once

#include "core/context/unit.h"
#include "platform/forms/controls/button.h"

#include <optional>

namespace tavelorn {

/// The counters of a serviced printer, as its status report gives them.
struct PrinterReading {
    QString vcislo;
    DateTime datum;
    QString typ;
    Decimal libzpravy, libcelkem;
    Decimal hodcelkem, hodaktiv, tiskcelkem;
};

/// Reads a printer's status report, which begins with "PRINTER SN:" in any case; nothing for any other text.
/// A key that the report lacks leaves its value blank.
std::optional<PrinterReading> readPrinterStatus(const QString& report);

/// Stores a reading of the service document's printer (SZCONF of its document set). A reading of the same
/// report time that the document has already is kept, but lowered, as replaced.
void storePrinterReading(const Unit& unit, const DocumentNumber& doklad, const PrinterReading& reading);

/// "Načíst konfiguraci" (`dokkelmconf`): the status report that the user copied from a serviced printer
/// becomes a reading of the document; or, where the setting SZCONFFCE names a function, that function gets
/// the document. Shown under SZCONFBUT.
class dokkelmconf : public Button {
public:
    /// The document is asked for at each click, as the window has it then.
    dokkelmconf(Unit unit, std::function<DocumentNumber()> document);

    void click() override;

private:
    Unit unit_;
    std::function<DocumentNumber()> document_;
};

} // namespace tavelorn
