#pragma once

#include "support/figures.h"
#include "support/order_road.h"

#include <optional>

namespace tavelorn::bench {

/// What one trip of the road takes with every store of the firm on a database server.
struct ServerRoad {
    double milliseconds;
    /// How many times as long as the yardstick, which travels in turns with it.
    double ratio;
    double roundTrips;
};

/// Whether this process is the one that travels on the server, which travelOnServer() starts.
bool isServerRoad(int argc, char** argv);

/// In that process, whose test firm has all its stores on the server: makes a first trip, and then one for
/// each line on its input, and answers each with what it took. Gives main()'s exit status.
int travelHere(Database& firm, int lines);

/// The road on the server reached over loopback, and through a link that makes each round trip a millisecond
/// longer, as between two buildings.
struct ServerRoads {
    ServerRoad loopback;
    ServerRoad link;
};

/// Starts a private server listening on loopback TCP, and this program again, whose test firm then moves every
/// store there; `trips` trips are made there, each followed by one of `yardstick`. The same is then done by
/// another such process through a slow link. The server is thrown away after. Nothing, said among the
/// figures, where this machine cannot run a server. Throws Error when the road there fails.
std::optional<ServerRoads> travelOnServer(int trips, const Work& yardstick);

/// The item rows that one more trip of the road saves: rows appended to or updated in the item tables of the
/// order, the delivery note and the invoice (requests, deliveries and invoice items), each write counted once.
/// The working copies of windows, kept in memory, and the other tables that a save writes (headers, stock,
/// ledger) are not counted.
int itemRowsOfATrip(OrderRoad& road);

} // namespace tavelorn::bench
