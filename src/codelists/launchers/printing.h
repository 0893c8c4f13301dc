#pragma once

#include "core/context/unit.h"

namespace tavelorn {

// Printing lives in a higher layer, and is called by these names:
//     tisk8                          the print manager
//     printLayout(path, scope)       prints the selected table on a printer that the user chooses
//     openLayout(path)               loads a layout's rows, and gives their alias
//     saveLayout(alias, path)        stores them

/// Shows the print manager that the user prints with, over `alias` with `condition`: the older `tisk`,
/// under a name of its own, where it is built and the user's setting OLDTISK of SY is on; otherwise `tisk8`
/// under `publicName`.
void showPrintManager(const QString& report, const QString& alias, const QString& condition,
                      const QString& publicName);
/// Whether the print manager finds the code in the report catalogue: as a report of its own, or as a variant
/// of the report of the same name ending in "01".
bool isInReportCatalogue(const QString& report);
/// Shows the older print manager `tisk` under `publicName` (none when empty).
void showOlderPrintManager(const QString& report, const QString& alias, const QString& condition,
                           const QString& publicName);

/// Prints one document through the print manager, with its rows of the kind "PZ", "UC", "ZB" or "KOHB" when
/// one is given. A document that does not exist prints nothing.
void TISK_DOKLADU(const Unit& unit, const DocumentNumber& document, const QString& report,
                  const QString& itemKind, bool asPdf);
/// The same through the older print manager, as the windows print whose layouts are made for it.
void printWithOlderManager(const Unit& unit, const DocumentNumber& document, const QString& report,
                           const QString& itemKind);

/// The e-mail address of a printed document's recipient, for the print manager's `URCI_ADRESU`: with the
/// right DALKONT of OB that of the header's contact person among the partner's contacts, otherwise the
/// partner's own address of that contact, false when the partner names no such contact. Nothing for a
/// header without a contact person and a partner.
std::optional<Value> recipientAddress(const Unit& unit, const Record& header);

struct LayoutPrint {
    QString layout;
    QString type;  ///< "R" a report, "L" labels; any other has no layout and only evaluates the formulas
    QString alias; ///< the selected table when not given
    QString scope; ///< empty, or "FOR" and a condition
    QString before;
    QString after;
    bool asPdf = false;
};

/// Prints a table in a layout of the forms folder.
void TISKNIREPORT(const LayoutPrint& print);

/// Makes every report layout of the forms folder print on the printer that is chosen at the time.
void DELREPOVL();

} // namespace tavelorn
