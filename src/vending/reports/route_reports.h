#pragma once

#include "platform/values/date.h"
#include "platform/values/value.h"

namespace tavelorn {

class Registry;

// The route reports: generators of the report catalogue that read the selected route statements (the headers
// of ID02 that the report's filter leaves), build their result under a fixed alias and leave it selected;
// each has its remover. A generator whose result is open already only selects it, except the list by
// commodity, which is built anew each time.

inline const QString commodityListAlias = "DocDolvina";
inline const QString consumptionOverviewAlias = "DocDolvinaPerhledOdberu";
inline const QString dailyAveragesAlias = "DocDolvinaNovyDeniPrumer";
inline const QString counterFeesAlias = "DocDolvinaImpSpotr";
inline const QString consumptionCheckAlias = "DocDolvinaSpotreba";

/// `GENDOCDOLVINA`: a row per statement with a column per commodity, the quantity of it put into the machine.
bool GENDOCDOLVINA();
/// `INITDOCDOLVINA`: the empty list, the caller's table staying selected.
bool INITDOCDOLVINA();
bool DELDOCDOLVINA();
/// For the print of the list: the caption of its n-th commodity column, from 1, and the current row's
/// quantity in it, empty for none; `ZBYTEKDOLV` the columns from the n-th on, each with its quantity.
QString SLOUPECDOLV(int column);
QString MNOZDOLV(int column);
QString ZBYTEKDOLV(int first);
/// `SOUCETDOLV`, `ZBYTEKSOUCTUDOLV`: the same over all the list's rows, for its total line.
QString SOUCETDOLV(int column);
QString ZBYTEKSOUCTUDOLV(int first);
/// `OTEVRITISKDOLVINA`, `ZAVRITISKDOLVINA`: the code lists that the list's layout looks up.
bool OTEVRITISKDOLVINA();
bool ZAVRITISKDOLVINA();

/// `VRATAUTOINF`: a row per machine of its counter pulses, the drinks and cups that its ingredients made,
/// their value at drink prices and the takings with the tokens. The machine given does not narrow it.
bool VRATAUTOINF(const Value& machine);
bool DELAUTOINF();

/// `GENNOVYDENIPRUMER`: a row per placement (a machine at a customer) of the period's pulses, cups, takings,
/// drinks and their value, tokens, and the working and calendar days from the first statement to the last.
bool GENNOVYDENIPRUMER();
bool DELNOVYDENIPRUMER();

/// `GENSPOTREBU`: a row per placement of the drinks and cups that the consumption should have given against
/// the counter and the cups used, and of the consumption's value against the takings with the tokens at the
/// token price and at the mean drink price. A machine of packaged goods counts the goods put in less those
/// left in it after its last visit with takings.
bool GENSPOTREBU();
bool DELSPOTREBU();

/// `GENIMPSPOTR`: a row per placement of the opening and closing counter of the period, the working days
/// between, the test pulses and tokens, and the fee by the machine's tier or its own surcharge.
bool GENIMPSPOTR();
bool DELIMPSPOTR();

/// The public array of a machine location's stock: 30 rows of a commodity or item code, the stock before the
/// document, the document's movement and the two together.
inline const QString locationStockName = "DolvinaStav";
/// `GENKAVAVYKAZKOMO`(location, day, document): the location's stock per commodity before the day, less the
/// document's own movements, and the document's movements at any location. A location that nothing ever moved
/// at has zeros.
bool GENKAVAVYKAZKOMO(const QString& location, Date day, const QString& document);
/// `GENKAVAVYKAZ`: the same per item code of the commodities counted by the piece (REFMN 1), the codes that
/// have stock before or a movement above zero, in the order they were met.
bool GENKAVAVYKAZ(const QString& location, Date day, const QString& document);
/// `DELKAVAVYKAZ`: releases the array.
bool DELKAVAVYKAZ();

void registerRouteReports(Registry& names);

} // namespace tavelorn
