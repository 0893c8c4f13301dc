#pragma once

#include "support/order_road.h"

#include <optional>

namespace tavelorn::bench {

/// What one trip of the road takes with every store of the firm on a database server.
struct ServerRoad {
    double milliseconds;
    double roundTrips;
};

/// Whether this process is the one that travels on the server, which travelOnServer() starts.
bool isServerRoad(int argc, char** argv);

/// In that process, whose test firm has all its stores on the server: makes `trips` trips after a first one,
/// and prints what they took for the process that started it. Gives main()'s exit status.
int travelHere(Database& firm, int lines, int trips);

/// Starts a private server listening on loopback TCP, and this program again, whose test firm then moves every
/// store there and makes the trips; the server is thrown away after. Nothing, said on the error output, where
/// this machine cannot run a server. Throws Error when the road there fails.
std::optional<ServerRoad> travelOnServer(int trips);

/// The item rows that one more trip of the road saves: rows appended to or updated in the item tables of the
/// order, the delivery note and the invoice (requests, deliveries and invoice items), each write counted once.
/// The working copies of windows, kept in memory, and the other tables that a save writes (headers, stock,
/// ledger) are not counted.
int itemRowsOfATrip(OrderRoad& road);

} // namespace tavelorn::bench
