#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

class Unit;

/// A document of the unit printed through its report into a PDF of a new folder of the run's own, named after
/// the number printed on it (`DOKLADPDF`), for the formulas of a bulk e-mail. Empty when the unit has no such
/// document; throws Error, so that no mail goes without it, when the print wrote nothing.
QString DOKLADPDF(const Unit& unit, const DocumentNumber& document, const QString& report);

/// Gives every row of the alias that has no address yet the address that the print of its document would
/// be mailed to (`ADRESAPRIJEMCE`), and ticks it; the initial formula of a bulk e-mail of documents calls it
/// with `_EF_CURSOR`, so that a firm that keeps its partners' addresses on the partner card mails there.
void ADRESAPRIJEMCE(const Unit& unit, const QString& alias);

/// "Odesílání emailu" over the documents of the register that the user works in (`ROZESLIDOKLADY`), as its
/// filter shows them: the rows of one
/// address make one e-mail, which names each of its documents and carries each printed through the report
/// into a PDF, and is put before the user to check. Every row starts with the address that its print would
/// be mailed to. The columns of the grid view stand beside the addresses.
void ROZESLIDOKLADY(const QString& report, const QString& view);

} // namespace tavelorn
