/*
 * Asks for the target unit, the day, the module and optionally one of its units and an earlier
 * document, then starts the exchange-rate run with them. The fields are bound to the window's
 * members, which the combos read to narrow their choices and provest reads to build the run. Both
 * the button and the method "vypocetdohadkurzu" end in provest, so the checks there hold for
 * either way in.
 */
#include "accounting/revaluation/exchange_differences_window.h"

#include "accounting/revaluation/exchange_differences.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/posting/run_document.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "ui/combos/code_combos.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

/// The kinds of module whose documents keep open items that can be in another currency.
bool keepsOpenItems(const Record& module) {
    // Compares the module's type in typm, not its code, so several modules of one type are all
    // offered.
    return QStringList{"F", "O", "S", "U", "Z"}.contains(QString(module[symods::typm]));
}

} // namespace

// The module is trimmed and put in upper case, so " ud " works like "UD", and a blank one falls
// back to "UD". It decides which units can receive the differences.
dohadnekurzy::dohadnekurzy(const QString& module)
    : mainform("Výpočet kurzových rozdílů"),
      udmodul(module.trimmed().isEmpty() ? QString("UD") : upper(module.trimmed())) {
    setMaximizable(false);
    property("udmodul", udmodul);
    method("vypocetdohadkurzu", [this] { provest(); });
}

bool dohadnekurzy::init() {
    // The day starts as the session's date and can be changed before the run.
    datum = session().gdatum;
    return true;
}

// Supplies the document combo. Until a valid target unit is chosen, the headers come from document
// set "01" and the range is the module alone; with a unit chosen, the range narrows to module and
// unit together.
Cursor dohadnekurzy::runDocuments() const {
    const std::optional<Unit> target =
        udjednno.isEmpty() ? std::nullopt : Unit::find(session().firm(), udmodul, udjednno);
    Cursor headers = target ? openHeaders(*target)
                            : Unit(session().firm(), {.documents = "01"}).open(sypohb::table, "doklad");
    headers.setRange({Prefix{udmodul + udjednno}});
    return headers;
}

// Limits the units to those of the module in modul at the moment of the call, which is why the
// layout passes a lambda and not a finished cursor.
Cursor dohadnekurzy::unitsOfModule() const {
    Cursor units = openTable(syjedn::table, "jednno");
    units.setRange({KeyPiece(modul)});
    return units;
}

Layout dohadnekurzy::layout() {
    maincombo& module = field<maincombo>("modul", modul)
                            .from(symods::table, "kod", {symods::kod, symods::jmeno})
                            .only(&keepsOpenItems);
    module.setToolTip(QString("Identifikace modulu"));
    maincombo& unit = field<maincombo>("jednno", jednno)
                          .from([this] { return unitsOfModule(); }, {syjedn::jednno, syjedn::nazev});
    unit.setToolTip(QString("Identifikace jednotky"));
    // Without a module the list of units would have nothing to go by, so the field stays disabled.
    unit.setEnabled([this] { return !modul.isEmpty(); });
    return Column{
        Form{
            {"Cílová \\<jednotka účetních dokladů", targetDocumentUnit(udjednno, udmodul)},
            {"\\<Datum, ke kterému se má provést výpočet kurzových rozdílů", field("datum", datum)},
            {"Číslo účetního doklad\\<u",
             field<novecombo>("uddoklad", uddoklad)
                 .from([this] { return runDocuments(); },
                       {sypohb::doklad, sypohb::phdat, sypohb::prkod, sypohb::popis})
                 .only(&isExchangeDifferencesDocument)
                 .isupper()
                 .iprazdne()
                 .enabled([] { return Ispris("UCNADOKL", {.module = "UC"}); })},
            {"\\<Modul", module, "\\<Jednotka", unit},
        },
        Buttons{spacer(), button("provest", "\\<Provést", [this] { provest(); }),
                closeButton("konec", "S\\<končit").asCancel()},
    };
}

// Stops at the first missing value with its own message and leaves the window open for correction.
// The module's unit and the document may stay empty: they mean all units and a new document.
void dohadnekurzy::provest() {
    if (udjednno.isEmpty())
        return void(Chyba("KURZROZ", 1));
    if (datum.isEmpty())
        return void(Chyba("KURZROZ", 2));
    if (modul.isEmpty())
        return void(Chyba("KURZROZ", 3));
    // A unit can be filled in and still not exist, so it is looked up after the empty checks and
    // has its own message.
    const std::optional<Unit> target = Unit::find(session().firm(), udmodul, udjednno);
    if (!target)
        return void(Chyba("KURZROZ", 4));
    const DocumentNumber document = runExchangeDifferences({.target = *target,
                                                            .date = datum,
                                                            .module = modul,
                                                            .unit = jednno,
                                                            .document = DocumentNumber(uddoklad.trimmed())});
    // The field takes the number actually used, which differs from the entry when a new document
    // was made.
    uddoklad = document.text();
    Chyba("SYSTEM", 106);
    close();
}

} // namespace tavelorn
