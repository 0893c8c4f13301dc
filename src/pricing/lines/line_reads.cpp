#include "pricing/lines/line_reads.h"

#include "handles/skpzhb.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn {

void readLineAhead(HeldReads& held, const Unit& unit, const Record& line) {
    using namespace skpzhb;
    if (line[typ].trimmed() != u"SK" || line[kod].isEmpty())
        return;
    // Each is what a step of the entry calls, so that the reads ahead are the very ones that it makes.
    held.readAhead({[&] { URCISKLC(unit, line[lokace], line[kod]); }, [&] { URCISTAV(unit, line, 0); },
                    [&] { storedRequest(unit, line); },
                    [&] { URCISKLC(unit, line[lokace], line[kod], keysOf(line)); }});
}

} // namespace tavelorn
