#pragma once

#include <QStringList>

namespace tavelorn {

/// The lines of an order mail's text as the shop writes them: the four letters that a mail in ISO 8859-2
/// read as code page 1250 spoils (ą ľ © ®) put back as š ž Š Ž, lines longer than 1,024 characters cut into
/// several.
QStringList shopMailLines(QString text);

/// `AUTOCTIIOTAVELORN`: every mail of the incoming mailbox from the shop's sender that is marked
/// "IO=*/TAVELORN/*" registers its customer when it asks to and becomes an order received of unit
/// `orderUnit`; a mail whose order was imported is logged and deleted, any other stays.
void AUTOCTIIOTAVELORN(const QString& orderUnit, const QString& location, const QString& oneTimeCustomer,
                       bool automatic, const QString& partnerUnit);

/// `AUTOCTIIORTAVELORN`: every mail marked "IOR=*/TAVELORN/*" registers its customer; a mail without surname,
/// e-mail or telephone stays.
void AUTOCTIIORTAVELORN(bool automatic, const QString& partnerUnit);

} // namespace tavelorn
