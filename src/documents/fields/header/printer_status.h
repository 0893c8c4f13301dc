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

/// A status report as read: its reading, or what the user is told instead.
struct PrinterStatus {
    std::optional<PrinterReading> reading;
    QString fault;
};

/// Reads a printer's status report, which begins with "PRINTER SN:" in any case. Any other text, a report
/// that lacks one of its keys or whose time cannot be read is refused whole, saying why.
PrinterStatus readPrinterStatus(const QString& report);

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
