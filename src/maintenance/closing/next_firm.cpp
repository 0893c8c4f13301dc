/*
 * Sets up the firm that carries the books on after a closing date and returns its number. GENFIRMU
 * either tops up the next firm the open one already has, or builds a new database and then enrols
 * it in the list of firms. Both ways pass through complete, which fills only what is lacking, so a
 * repeated run leaves the next firm's own units and configuration as they are. The unit rows must
 * be in place before KONTRSOUBORY, which reads from them which modules need tables.
 */
#include "maintenance/closing/next_firm.h"

#include "codelists/users/spreading_rights.h"
#include "core/context/unit.h"
#include "core/context/unit_counters.h"
#include "core/context/unit_tables.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sysprs.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/firms/firm_database.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/structure/upgrade_log.h"
#include "maintenance/structure/whole_tables.h"
#include "platform/files/paths.h"
#include "platform/tables/transaction.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

/// The firm-wide tables of set 00 that are no configuration of the firm, but filled by a step of their own
/// or the next year's own from the start.
const QStringList ownedBySteps{"SYJEDN00", "SYSPRS00", "SYPRIS00", "SYERLG00",
                               "SYDODA00", "DOUCT00",  "SYUZAV00"};

constexpr Field<Decimal> sumsOfTheYear[]{syjedn::devstav, syjedn::devprij, syjedn::devvyd, syjedn::devstavx,
                                         syjedn::stav,    syjedn::prij,    syjedn::vyd};
constexpr Field<int> lastNumbers[]{syjedn::lastpz, syjedn::lastuc, syjedn::lastzb,
                                   syjedn::lastro, syjedn::lastpc, syjedn::lastsc,
                                   syjedn::lastst, syjedn::lastex, syjedn::lastpr};
// Unlike the sums and last numbers, these don't restart at 0 but at a value worked out from the
// period's serial.
constexpr Field<int> counters[]{syjedn::ident, syjedn::evident, syjedn::dident};

struct Period {
    Date closing;
    Date last;  ///< of the next firm
    int serial; ///< the first number of the next year's series
};

/// Order and reminder modules, service and production look back on documents that stay open for long.
bool looksFarBack(const QString& module) {
    return module.startsWith(u'O') || module == "SZ" || module == "RE" || module == "VY";
}

// Fields not set here keep the open firm's values, so a unit goes on with its old settings and
// only its sums, numbers and dates start afresh.
Record nextUnitRow(Record unit, const Period& period) {
    for (Field<Decimal> sum : sumsOfTheYear)
        unit.set(sum, Decimal());
    for (Field<int> last : lastNumbers)
        unit.set(last, 0);
    for (Field<int> counter : counters)
        unit.set(counter, countersStartingAt(period.serial));
    const QString module = unit[syjedn::modul];
    // The subtraction is in days: with a closing date of 31 December 2023, a far-looking module
    // gets 5 April 2021 and the others the closing date itself.
    unit.set({{syjedn::uzdat, looksFarBack(module) ? period.closing - 1000 : period.closing},
              {syjedn::ddat, period.closing + 1},
              {syjedn::ldat, module == "BA" ? period.closing : period.closing + 1},
              {syjedn::hdat, period.last}});
    return unit;
}

/// The menus, modules, right definitions, reports and the like belong to the firm rather than to its year.
/// They reach the next firm once, while it has none of its own; after that it keeps what it changes.
void takeOverConfiguration(Database& open, Database& next) {
    for (const QString& table : open.tables("??????00.DBF")) {
        // A table that the next firm lacks is skipped, not created, and a single row in it is
        // enough to stop the copy.
        if (!ownedBySteps.contains(table) && next.has(table) && next.open(table).rowCount() == 0)
            appendAllRows(open, table, next);
    }
}

// Goes unit by unit, matching on module and number together, so a unit added to the open firm
// later still arrives while rows already there keep their counters.
void addMissingUnits(Database& open, Database& next, const Period& period) {
    Cursor units = next.open(syjedn::table.inSet("00"), "jednno");
    for (const Record& unit : open.open(syjedn::table.inSet("00"), "jednno").all()) {
        if (!units.seek(unit[syjedn::modul], unit[syjedn::jednno]))
            MainIns(units, nextUnitRow(unit, period), asCarriedOver());
    }
}

void takeOverRegistry(Database& open, Database& next) {
    const QString registry = sysprs::table.inSet("00");
    if (next.open(registry).rowCount() == 0)
        appendAllRows(open, registry, next);
}

void complete(Database& open, Database& next, const Period& period) {
    next.setComment(open.comment());
    takeOverConfiguration(open, next);
    addMissingUnits(open, next, period);
    takeOverRegistry(open, next);
    KONTRSOUBORY(next);
    aktpris(next);
}

// The number stays 0 until the insert gives one, and prevfino is what enrolNextFirm later uses to
// find the open firm. The period always ends with the calendar year: closing on 30 June 2024 gives
// 1 July to 31 December 2024.
Record nextFirmRowFor(const Record& open, const NextFirmRequest& request) {
    const Date first = request.closingDate + 1;
    Record next = open;
    next.set({{symain::fino, 0},
              {symain::nextfino, 0},
              {symain::prevfino, open[symain::fino]},
              {symain::pathf, asFolder(request.folder.trimmed())},
              {symain::startdat, first},
              {symain::minucdat, first},
              {symain::enddat, Date(first.year(), 12, 31)},
              {symain::hlavfi, nextHeading(open[symain::hlavfi], request.closingDate)},
              {symain::fikod, nextFirmCode(open[symain::fikod])},
              {symain::datazamek, QString()}});
    return next;
}

/// The rows come last and together: the next firm's, and the open firm's that names it.
int enrolNextFirm(Cursor& firms, const Record& nextRow, const Date& closingDate) {
    const int openFino = nextRow[symain::prevfino];
    Transaction transaction(firms.database());
    const int fino = MainIns(firms, nextRow)[symain::fino];
    // The insert went through the same cursor, so the open firm's row has to be sought again
    // before it is edited. If it is gone, the throw comes before the commit.
    if (!firms.seek(openFino))
        throw Error(QString("Firma číslo %1 neexistuje.").arg(openFino));
    Record open = firms.record();
    open.set({{symain::nextfino, fino}, {symain::enddat, closingDate}});
    MainEdit(firms, open);
    transaction.commit();
    return fino;
}

Record firmRowOf(Cursor& firms, int fino) {
    if (!firms.seek(fino))
        throw Error(QString("Firma číslo %1 neexistuje.").arg(fino));
    return firms.record();
}

} // namespace

// Closing on 31 December 2023 turns "Firma 2023" into "Firma 2024", at every place the year
// occurs; a heading without the closed year gets the new one appended. A closing within the year
// leaves a heading that names that year unchanged.
QString nextHeading(const QString& heading, const Date& closingDate) {
    const QString closed = QString::number(closingDate.year());
    const QString year = QString::number((closingDate + 1).year());
    if (!heading.contains(closed))
        return heading.trimmed() + " " + year;
    return QString(heading).replace(closed, year);
}

// Padding or cutting to two characters makes sure there is a second one to raise: "A1" becomes
// "A2". The first character never changes.
QString nextFirmCode(const QString& code) {
    const QString pair = code.leftJustified(2, u' ', true);
    return pair.left(1) + QChar(pair[1].unicode() + 1);
}

void KONTRSOUBORY(Database& firm) {
    QStringList modules;
    for (const Record& unit : firm.open(syjedn::table.inSet("00"), "jednno").all()) {
        // Several units can share a module, whose tables are requested just once.
        if (!modules.contains(unit[syjedn::modul]))
            modules << unit[syjedn::modul];
    }
    for (const QString& module : modules)
        createUnitTables(firm, module);
}

int GENFIRMU(int fino, const NextFirmRequest& request) {
    Cursor firms = openTable(symain::table, "fino");
    const Record openRow = firmRowOf(firms, fino);
    const QString openFolder = asFolder(openRow[symain::pathf].trimmed());
    Database& open = Database::at(openFolder);

    // Here the folder in the request is not used: the existing row gives both the folder and the
    // end of the period.
    if (const std::optional<Record> existing = CarryOver::nextFirmRow(openRow)) {
        Database& next = Database::at(asFolder((*existing)[symain::pathf].trimmed()));
        UpgradeLog log;
        takeOverTables(openFolder, next, log);
        const sybott progress;
        // Covers the filling only; the tables were taken over before it began.
        Transaction transaction(next);
        complete(open, next, {request.closingDate, (*existing)[symain::enddat], request.initialSerial});
        transaction.commit();
        return (*existing)[symain::fino];
    }

    const Record nextRow = nextFirmRowFor(openRow, request);
    if (const std::optional<QString> objection = objectionToFolder(nextRow[symain::pathf]))
        throw Error(*objection);
    NewFirmDatabase data(nextRow);
    data.buildLike(openFolder, [&](Database& next) {
        complete(open, next, {request.closingDate, nextRow[symain::enddat], request.initialSerial});
    });
    // Enrolment waits until the database is filled, so the list never names a firm whose building
    // failed. The call to keep is reached only when both steps have succeeded.
    const int nextFino = enrolNextFirm(firms, nextRow, request.closingDate);
    data.keep();
    return nextFino;
}

} // namespace tavelorn
