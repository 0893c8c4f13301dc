#include "core/writes/row_writes.h"

#include "core/access/rights.h"
#include "handles/audit.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/tables/transaction.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

constexpr Field<QString> aradek{"ARADEK"};
constexpr Field<QString> krodkaz{"KRODKAZ"}; ///< the key of the row that this one is paired with

constexpr Field<Decimal> paidSums[]{sypohb::devuhraz, sypohb::uhraz, sypohb::devpouzit, sypohb::pouzit};
constexpr Field<Decimal> invoicedSums[]{skpzhb::mnozuc, skpzhb::ucena, skpzhb::ucenadph};

bool isHeader(const Record& row) {
    return row.has(sypohb::devuhraz) && row.has(sypohb::devpouzit);
}

bool isItem(const Record& row) {
    return row.has(skpzhb::mnozuc) && row.has(skpzhb::dodano);
}

/// Nothing before the login, when only the installation's own tables are written.
std::optional<Unit> unitOf(const WriteContext& context) {
    if (context.unit || session().gpathf.isEmpty())
        return context.unit;
    return Unit::current();
}

QString moduleKind(const WriteContext& context) {
    const std::optional<Unit> unit = unitOf(context);
    return unit ? unit->moduleRow()[symods::typm] : QString();
}

/// An order or a service document: its items are delivered and invoiced by other documents only.
bool keepsRequestsOnly(const WriteContext& context) {
    const std::optional<Unit> unit = unitOf(context);
    return unit && unit->moduleRow()[symods::jenpozad];
}

template <class T>
void setWherePresent(Record& row, Field<T> field, const T& value) {
    if (row.has(field))
        row.set(field, value);
}

void startSumsAtZero(Record& row, const WriteContext& context) {
    // A payment transfer is made of its paid and used sums.
    if (isHeader(row) && moduleKind(context) != "H") {
        for (Field<Decimal> sum : paidSums)
            setWherePresent(row, sum, Decimal());
        setWherePresent(row, sypohb::upomin, {});
    }
    if (isItem(row) && !context.Neaktualizovat_MnozUC) {
        for (Field<Decimal> sum : invoicedSums)
            setWherePresent(row, sum, Decimal());
        row.set(skpzhb::dodano, 0);
    }
}

/// The issuing row of a transfer takes the greater of the pair's two keys.
void handOverKeyPair(const Record& row, WriteContext& context) {
    if (context.Kodovat_cislopz && row.has(skpzhb::cislopr) && !row[skpzhb::cislopr].isEmpty()) {
        const auto [smaller, greater] =
            std::minmax({row[skpzhb::cislopz], row[skpzhb::cislopr]}, TextOrder());
        context.kodujcislopz = row[skpzhb::skstr] ? smaller : greater;
        context.kodujcislopr = row[skpzhb::skstr] ? greater : smaller;
    } else if (context.Original_CisloPz && row.has(skpzhb::cislopz)) {
        context.kodujcislopr = row[skpzhb::cislopz];
    }
}

/// A row that was paired with the new one under its provisional key now learns the final one.
void linkPairedRow(const Cursor& table, const WriteContext& context) {
    if (!table.has(aradek) || !table.has(krodkaz) || table[krodkaz].isEmpty())
        return;
    const std::optional<Unit> unit = unitOf(context);
    const Changes link{{krodkaz, table[skpzhb::cislopz]}};

    if (moduleKind(context) == "S" && context.inxali) {
        Cursor copy = context.inxali->clone();
        if (copy.locate([&](const Record& row) { return row[krodkaz] == context.docklic; }))
            copy.update(link);
    } else if (!unit || !Ispris("KRIZAK", placeOf(*unit))) {
        return;
    }

    Cursor paired = table.openAgain(table.order().tag.isEmpty() ? "cislopz" : table.order().tag);
    if (paired.seek(table[krodkaz])) {
        WriteContext forPaired = context;
        forPaired.docklic = table[krodkaz];
        paired.update(link, forPaired);
    }
}

template <class T>
void keepStored(Record& row, const Record& stored, Field<T> field) {
    if (stored.has(field))
        row.set(field, stored[field]);
}

void keepPaidSums(Record& row, const Record& stored, const WriteContext& context) {
    for (Field<Decimal> sum : paidSums)
        keepStored(row, stored, sum);
    // Dunning and penalty letters mark an invoice while its editor may hold an older copy.
    if (stored.has(sypohb::upomin) && moduleKind(context) == "F") {
        keepStored(row, stored, sypohb::upomin);
        keepStored(row, stored, sypohb::udatum);
        keepStored(row, stored, sypohb::penaliz);
        keepStored(row, stored, sypohb::penale);
    }
}

void keepDeliveredSums(Record& row, const Record& stored, const WriteContext& context) {
    if (!context.Neaktualizovat_MnozUC) {
        for (Field<Decimal> sum : invoicedSums)
            keepStored(row, stored, sum);
    }
    if (row[skpzhb::dodano] == stored[skpzhb::dodano])
        return;

    const bool workTakenBack = row[skpzhb::typ] == "VK" &&
                               (row[skpzhb::mnpovo] + row[skpzhb::dodano]).isZero() &&
                               moduleKind(context) == "V";
    if (workTakenBack)
        return;

    // An import that brings a greater delivered quantity goes on to deliver what it has permitted.
    const bool isStock = stored[skpzhb::typ] == "SK";
    const bool importDelivers = isStock && (context.Kodovat_cislopz || context.Nemenit_cislopz) &&
                                context.inxali && stored[skpzhb::dodano] < (*context.inxali)[skpzhb::dodano];
    if (!importDelivers)
        keepStored(row, stored, skpzhb::mnpovo);
    // A service document's work is delivered by delivery notes only, and the work of an order counts as
    // delivered as its invoices invoice it; either may be written while the document is edited elsewhere,
    // and its window's older copy must not undo them. A writer that gives the invoiced sums itself gives
    // what they deliver too.
    const bool deliveredElsewhere =
        moduleKind(context) == "S" || (keepsRequestsOnly(context) && !context.Neaktualizovat_MnozUC);
    if (isStock || deliveredElsewhere)
        keepStored(row, stored, skpzhb::dodano);
}

void stamp(Record& row, Field<QString> who, Field<DateTime> when) {
    setWherePresent(row, who, session().gaktjmeno);
    setWherePresent(row, when, Clock::now());
}

} // namespace

const Record& MainIns(Cursor& table, const Record& row, const WriteContext& context) {
    Record whole = table.newRecord().copyFrom(row);
    WriteContext forRules = context;
    startSumsAtZero(whole, context);
    handOverKeyPair(whole, forRules);
    if (context.Nemenit_cislopz && !context.docklic.isEmpty() && !context.inklic.isEmpty())
        whole.setValue(context.inklic, context.docklic);

    Transaction transaction(table.database());
    table.insert(whole, forRules);
    linkPairedRow(table, context);
    transaction.commit();
    return table.record();
}

const Record& MainEdit(Cursor& table, const Record& row, const WriteContext& context) {
    const auto overwrite = [&](Record& written) {
        const Record stored = written;
        written.copyFrom(row);
        if (isHeader(stored))
            keepPaidSums(written, stored, context);
        if (isItem(stored))
            keepDeliveredSums(written, stored, context);
    };
    return table.modify(overwrite, context);
}

void MainDele(Cursor& table, const WriteContext& context) {
    table.remove(context);
}

void stampCreated(Record& row) {
    stamp(row, audit::zadaval, audit::datzada);
}

void stampChanged(Record& row) {
    stamp(row, audit::opravil, audit::datopra);
}

} // namespace tavelorn
