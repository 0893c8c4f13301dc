#pragma once

#include "platform/report/pages.h"

#include <QStringList>

namespace tavelorn::report {

/// The entry of every printer list that prints into a PDF file, so that a workstation without a printer can
/// still print.
extern const QString filePrinter;

/// The printers of this workstation and the one that prints when nobody chooses: the system's default, else
/// the first. The list always ends with filePrinter, which is the default when there is no other.
struct PrinterList {
    QStringList names;
    QString defaultName;
};
PrinterList installedPrinters();

struct PrintRequest {
    /// A name of installedPrinters(); filePrinter writes `file`.
    QString printer;
    /// Where filePrinter writes the pages.
    QString file;
    /// The system's print dialog first, in which the user may choose another printer or cancel.
    bool askFirst = false;
    int copies = 1;
};

/// Prints the pages as they were measured, each on a sheet of its own size. False when the user cancelled
/// the print dialog. Throws Error when the printer refuses.
bool printPages(const Document& document, const PrintRequest& request);

/// Prints a layout file over the selected alias, for the rows that meet the condition (with or without a
/// leading FOR), through the print dialog; where the workstation has no printer, into a PDF file that the
/// user names. False when the user cancelled. Throws LayoutError.
bool printLayout(const QString& path, const QString& condition);
/// Prints pages that are already rendered in the same way: through the print dialog, or into a PDF file that
/// the user names where the workstation has no printer. False when the user cancelled.
bool printAfterDialog(const Document& document);

} // namespace tavelorn::report
