/*
 * Stores the reason of an intervention as a new row, either in the production table or among the
 * document's long texts. Each way inserts inside its own transaction and commits it explicitly.
 */
#include "field_service/consumption/reasons.h"

#include "core/context/session.h"
#include "core/context/unit_tables.h"
#include "core/writes/guarded_transaction.h"
#include "handles/sydesc.h"
#include "handles/vyduvo.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"

namespace tavelorn {

void keepInProduction(const Unit& document, const ConsumptionReason& reason) {
    const QString current = session().currentUnit("VY");
    // The document's own unit is used both when no VY unit is current and when the current one
    // cannot be found.
    const std::optional<Unit> production =
        current.isEmpty() ? std::nullopt : Unit::find(document.firm(), "VY", current);
    const Unit& unit = production ? *production : document;
    // The new table takes its definition from set "01" of the template folder and is renamed for
    // this unit. It is made before the transaction begins.
    if (!unit.has(vyduvo::table))
        unit.firm().create(
            Database::at(templateFolder).definition(vyduvo::table.inSet("01")).named(unit.tableName(vyduvo::table)));
    GuardedTransaction transaction(unit.firm());
    unit.open(vyduvo::table).insert({{vyduvo::doklad, reason.doklad},
                                     {vyduvo::stav, reason.stav},
                                     {vyduvo::duvod, reason.duvod},
                                     {vyduvo::zadaval, session().gaktjmeno},
                                     {vyduvo::datzada, Clock::today()}});
    transaction.commit();
}

void keepInTexts(const Unit& document, const ConsumptionReason& reason) {
    Cursor texts = document.open(sydesc::table, "doklad");
    QChar last;
    // Looks for the highest second character among types that start with a blank: " 0", " 1" and "
    // 4" give 4, while "A7" is passed over. The size test protects the read of the second
    // character.
    for (const Record& row : texts.startingWith(reason.doklad)) {
        const QString type = row[sydesc::typ];
        if (type.startsWith(u' ') && type.size() > 1 && (last.isNull() || type.at(1) > last))
            last = type.at(1);
    }
    // Counts by character code, so " 4" is followed by " 5", and after " 9" comes " :".
    const QChar next = last.isNull() ? QChar(u'0') : QChar(last.unicode() + 1);
    GuardedTransaction transaction(document.firm());
    texts.insert({{sydesc::doklad, reason.doklad},
                  {sydesc::typ, QString(u' ') + next},
                  {sydesc::popis, reason.duvod}});
    transaction.commit();
}

} // namespace tavelorn
