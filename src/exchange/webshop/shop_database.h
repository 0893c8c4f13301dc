#pragma once

#include "platform/storage/mysql/link.h"

#include <QString>

namespace tavelorn {

/// How the shop's database is reached: WEBDBSERVER (a host, host:port, or the path of a local socket),
/// WEBDBUSER and WEBDBHESLO (sealed) in tavelorn.ini, and the database's name. The login goes over TLS
/// wherever the server offers it, its certificate checked against the authorities of CACERTS or the system's,
/// and WEBDBTLS "A" refuses a server that does not offer it; a server that asks for the password as typed is
/// refused.
mysql::LinkSettings shopDatabase(const QString& database);

/// `AUTOCTIIOKELM`: every order of the shop's database whose state is "0" becomes an order received of the
/// unit that its number names, for the partner whose whole code the order names; once imported, its state is
/// set to "1", unless the shop changed the order meanwhile. An order that cannot be imported stays "0". The
/// unit, one-time customer and automatic flag of the mail import, and the old local container, are taken and
/// not needed.
void AUTOCTIIOKELM(const QString& location, const QString& partnerUnit, const QString& database);

/// `WEBDBSIFROVANI`: asks whether TLS is required of the shop's database (WEBDBTLS), telling how it is now.
void WEBDBSIFROVANI();

/// `WEBDBHESLO`: asks for the password of the shop's database and keeps it sealed in tavelorn.ini.
void WEBDBHESLO();

} // namespace tavelorn
