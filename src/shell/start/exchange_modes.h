#pragma once

#include <QString>

namespace tavelorn {

class yksystem;

/// As the first parameter and as TCPSrv, it makes the program the exchange server.
inline const QString serverWord = "COMM_SERVER";

/// A key of tcp_comm.ini.
QString exchangeSetting(const QString& key);

/// Logs in, fetches the changes of code lists from the exchange server, and runs the main loop.
void runExchangeClient(yksystem& application);
/// After a client's login: connects to the exchange server that tcp_comm.ini names and fetches the changes
/// of code lists from it.
void joinExchangeServer(yksystem& application);
/// Logs in as the user of tcp_comm.ini and serves remote installations until it is told to stop.
void runExchangeServer(yksystem& application);

/// Whether saves go to the exchange server. The first call of an exchange client connects to it.
bool VRAT_TCP_STATUS();
/// Closes that connection.
void ZAVRI_TCP_OBJ();

} // namespace tavelorn
