#pragma once

namespace tavelorn {

class Registry;

/// `datacomm`, the exchange object `tcp_comm_obj` of a client, and the routines of the wire and its logs.
void registerTransport(Registry& names);

} // namespace tavelorn
