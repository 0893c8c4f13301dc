#pragma once

#include <QString>

namespace tavelorn {

/// `AUTOCTIIOTAVELORN`: every mail of the incoming mailbox from the shop's sender that is marked
/// "IO=*/TAVELORN/*" registers its customer when it asks to and becomes an order received of unit
/// `orderUnit`; a mail whose order was imported is logged and deleted, any other stays.
void AUTOCTIIOTAVELORN(const QString& orderUnit, const QString& location, const QString& oneTimeCustomer,
                       bool automatic, const QString& partnerUnit);

/// `AUTOCTIIORTAVELORN`: every mail marked "IOR=*/TAVELORN/*" registers its customer; a mail without surname,
/// e-mail or telephone stays.
void AUTOCTIIORTAVELORN(bool automatic, const QString& partnerUnit);

} // namespace tavelorn
