/*
 * Recomputes the quantities and values stored on requests, stock states, deliveries, layers and
 * serial numbers from the rows beneath them. Each audit fills Sums under the same key as the rows
 * that store the totals, then lets Audit::compare match both. The four audits share nothing but
 * the rows in Audit, and none needs the result of another.
 */
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "support/invariants/audit.h"

namespace tavelorn::invariants {
namespace {

// Takes its rows by value, so the maps in Audit stay whole. It serves items as well as requests.
RowsByKey ofGoods(RowsByKey rows) {
    std::erase_if(rows, [](const auto& row) { return row.second[skpzhb::typ] != "SK"; });
    return rows;
}

void auditRequests(Audit& audit) {
    for (const auto& [key, request] : audit.requests) {
        Decimal placed;
        // A negative level would lower the sum and hide that the others exceed the quantity, so
        // each is checked by itself too. Levels of 4 and 6 fit a quantity of 10 but not one of 9.
        for (auto level : {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo, skpzhb::dodano}) {
            audit.require(request[level] >= 0, level.name() + " is at least 0", key);
            placed += request[level];
        }
        audit.require(placed <= request[skpzhb::mnoz], "the levels fit into the quantity", key);
    }

    Sums invoiced, delivered, corrected;
    for (const auto& [key, item] : audit.items) {
        invoiced.add(item[skuchb::cislopz], skpzhb::mnozuc, item[skuchb::mnoz]);
        invoiced.add(item[skuchb::cislopz], skpzhb::ucena, item[skuchb::dcena]);
        invoiced.add(item[skuchb::cislopz], skpzhb::ucenadph, item[skuchb::dcenadph]);
    }
    // A correction counts against its request and is also noted on the delivery it corrects: 10
    // delivered and 3 corrected leave dodano 7 on the request and mnopr 3 on the first delivery.
    for (const auto& [key, delivery] : audit.deliveries) {
        const bool corrects = !delivery[skzbhb::cislodo].isEmpty();
        delivered.add(delivery[skzbhb::cislopz], skpzhb::dodano,
                      (corrects ? -1 : 1) * delivery[skzbhb::mnoz]);
        if (corrects)
            corrected.add(delivery[skzbhb::cislodo], skzbhb::mnopr, delivery[skzbhb::mnoz]);
    }
    audit.compare("request", audit.requests, invoiced, {skpzhb::mnozuc, skpzhb::ucena, skpzhb::ucenadph});
    // Only requests for goods take part, so a delivery sum that lands on another request lacks its
    // row and counts as wrong.
    audit.compare("request", ofGoods(audit.requests), delivered, {skpzhb::dodano});
    audit.compare("delivery", audit.deliveries, corrected, {skzbhb::mnopr});
}

void auditStates(Audit& audit) {
    using namespace skstlo;
    // The stock level is derived twice, from the deliveries and from what the layers have left.
    // The two need separate sums, as adding both to one would double stav.
    Sums sums, left;
    for (const auto& [key, request] : ofGoods(audit.requests)) {
        const QString state = keyOf(request, {"LOKACE", "KOD"});
        const bool comes = request[skpzhb::skstr];
        sums.add(state, comes ? objprij : objvyd, request[skpzhb::mnobje]);
        sums.add(state, comes ? rezprij : rezvyd, request[skpzhb::mnreze]);
        sums.add(state, comes ? blkprij : blkvyd, request[skpzhb::mnblok]);
        sums.add(state, comes ? povprij : povvyd, request[skpzhb::mnpovo]);
    }
    for (const auto& [key, delivery] : audit.deliveries) {
        const QString state = keyOf(delivery, {"LOKACE", "KOD"});
        const bool comes = delivery[skzbhb::skstr];
        sums.add(state, comes ? prijem : vydej, delivery[skzbhb::mnoz]);
        // Deliveries of 10 in and 4 out give prijem 10, vydej 4 and stav 6.
        sums.add(state, stav, (comes ? 1 : -1) * delivery[skzbhb::mnoz]);
    }
    for (const Record& row : audit.fifoRows)
        left.add(keyOf(row, {"LOKACE", "KOD"}), stav, row[skrohb::zbyva]);

    const RowsByKey states = audit.rowsOf(table, {"LOKACE", "KOD"});
    audit.compare("state", states, sums,
                  {objprij, objvyd, rezprij, rezvyd, blkprij, blkvyd, povprij, povvyd, prijem, vydej, stav});
    audit.compare("state of layers", states, left, {stav});
}

// Ties the value of a row to its quantity at both ends. A row of 10 worth 100 must be worth 0 with
// nothing left and 100 with all 10 left; in between, the value only has to be no less than 0. A
// row of quantity 0 meets both ends at once, so its skcena must be 0.
void auditFifoRow(Audit& audit, const Record& row) {
    using namespace skrohb;
    const QString key = "FIFO row " + row[cisloro];
    audit.require(row[zbyva] >= 0 && row[zbyva] <= row[mnoz], "what is left lies within the quantity", key);
    audit.require(row[zbcena] >= 0 && row[skcena] >= 0, "no value is negative", key);
    audit.require(row[zbyva] > 0 || row[zbcena].isZero(), "an empty layer is worth nothing", key);
    audit.require(row[zbyva] < row[mnoz] || row[zbcena] == row[skcena], "a whole layer has its whole value",
                  key);
    // A row that names no source passes. The test against end() comes first, because the source's
    // fields can be read only when it was found.
    if (const auto source = audit.deliveries.find(row[odkazzb]); !row[odkazzb].isEmpty()) {
        audit.require(source != audit.deliveries.end() &&
                          keyOf(source->second, {"LOKACE", "KOD"}) == keyOf(row, {"LOKACE", "KOD"}),
                      "its source holds the same goods at the same location", key);
    }
}

void auditLayers(Audit& audit) {
    using namespace skrohb;
    Sums ofDeliveries, ofItems, lost, drawn;
    for (const Record& row : audit.fifoRows) {
        auditFifoRow(audit, row);
        // Rows without a delivery are left out, since a sum under an empty key would have no row
        // to match. The same goes for items below, where a key that starts with a minus is skipped
        // too.
        if (!row[cislozb].isEmpty())
            ofDeliveries.add(row[cislozb], mnoz, row[mnoz]);
        if (!row[cislouc].isEmpty() && !row[cislouc].startsWith(u'-'))
            ofItems.add(row[cislouc], mnoz, row[mnoz]);
        // What a layer has lost is its first quantity and value less what remains: 10 with 6 left
        // has lost 4.
        if (row[skstr]) {
            lost.add(row[cislozb], mnoz, row[mnoz] - row[zbyva]);
            lost.add(row[cislozb], skcena, row[skcena] - row[zbcena]);
        }
        // Rows without a source gather under the empty key; drawn is read only by the keys of
        // deliveries.
        drawn.add(row[odkazzb], mnoz, row[mnoz]);
        drawn.add(row[odkazzb], skcena, row[skcena]);
    }
    audit.compare("delivery", audit.deliveries, ofDeliveries, {mnoz});
    audit.compare("item", ofGoods(audit.items), ofItems, {mnoz});
    // The rows that name a delivery as their source must together have drawn what its layers lost,
    // in quantity and in value.
    for (const auto& [key, delivery] : audit.deliveries) {
        if (delivery[skzbhb::skstr]) {
            audit.compare("the quantity that its layers lost", key, lost.of(key, mnoz), drawn.of(key, mnoz));
            audit.compare("the value that its layers lost", key, lost.of(key, skcena), drawn.of(key, skcena));
        }
    }
}

void auditSerialNumbers(Audit& audit) {
    // One list serves the rows, the sums and the stored table, so that their keys agree.
    const std::initializer_list<const char*> number{"LOKACE", "KOD", "SCISLO"};
    Sums sums;
    for (const Record& row : audit.fifoRows) {
        if (!row[skrohb::scislo].isEmpty())
            sums.add(keyOf(row, number), skstsc::stav, row[skrohb::zbyva]);
    }
    // A serial number row counts towards objstav only while it names no delivery, as plus with
    // skstr set and as minus without.
    for (const Record& row : audit.rowsOf(skschb::table)) {
        if (row[skschb::cislozb].isEmpty())
            sums.add(keyOf(row, number), skstsc::objstav, (row[skschb::skstr] ? 1 : -1) * row[skschb::mnoz]);
    }
    audit.compare("serial number", audit.rowsOf(skstsc::table, number), sums,
                  {skstsc::stav, skstsc::objstav});
}

} // namespace

void auditStock(Audit& audit) {
    auditRequests(audit);
    auditStates(audit);
    auditLayers(audit);
    auditSerialNumbers(audit);
}

} // namespace tavelorn::invariants
