#include "consistency/documents.h"
#include "consistency/posting/posting.h"
#include "consistency/stock/stock.h"
#include "consistency/totals/totals.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn::consistency {
namespace {

/// The vouchers of one production order.
struct Costing {
    std::vector<RecordNumber> products;
    std::vector<RecordNumber> issuedMaterial;
    Decimal price; ///< of the products
    Decimal cost;  ///< of all the others
};

Costing costingOf(const Unit& unit, const DocumentNumber& order) {
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    Cursor vouchers = liveRows(unit, skuchb::table, "cislopz");
    Costing costing;
    Decimal received;
    bool dismantles = false;
    for (const Record& voucher : vouchers.startingWith(order)) {
        const bool isGoods = voucher[skuchb::typ] == "SK";
        if (requests.seek(voucher[skuchb::cislopz]) && requests[skpzhb::hlav]) {
            costing.products.push_back(vouchers.recordNumber());
            costing.price += voucher[skuchb::cena];
            dismantles = isGoods && !voucher[skuchb::skstr];
        } else if (isGoods && voucher[skuchb::skstr]) {
            received += voucher[skuchb::cena].abs(); // written as a credit or on the other side
        } else {
            costing.cost += voucher[skuchb::cena];
            if (isGoods)
                costing.issuedMaterial.push_back(vouchers.recordNumber());
        }
    }
    // Material that comes back lowers the cost; that of a product taken apart is what the product becomes.
    costing.cost += dismantles ? received : -received;
    return costing;
}

/// What the issue drew; only the goods that it still waits for keep their estimate.
Decimal priceOfMaterial(const Unit& unit, const Record& voucher) {
    Decimal drawn;
    Decimal waiting = voucher[skuchb::mnoz];
    for (const Record& row : unit.open(skrohb::table, "cislouc").startingWith(voucher[skuchb::cislouc])) {
        if (row[skrohb::cislozb].isEmpty())
            continue;
        drawn += row[skrohb::skcena];
        waiting -= row[skrohb::mnoz];
    }
    if (waiting == voucher[skuchb::mnoz])
        return voucher[skuchb::cena];
    const Decimal estimate = (voucher[skuchb::djcena] * waiting).rounded(2);
    return voucher[skuchb::skstr] == voucher[skuchb::ucstr] ? drawn + estimate : -drawn - estimate;
}

/// An ordinary write, so that the layers of a product follow its price.
void reprice(Inspection& run, const Unit& unit, Cursor& voucher, Decimal price) {
    if (price == voucher[skuchb::cena])
        return;
    const DocumentNumber owner(voucher[skuchb::cislouc]);
    voucher.update({{skuchb::cena, price}, {skuchb::dcena, price}}, WriteContext(unit, owner));

    const QString request = voucher[skuchb::cislopz];
    const Decimal invoiced =
        liveRows(unit, skuchb::table, "cislopz").startingWith(request).sum(skuchb::dcena);
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    if (requests.seek(request))
        requests.update({{skpzhb::ucena, invoiced}}, run.service());

    settleDocument(run, documentTotals, owner);
    settlePosting(run, itemLines, owner);
    settlePosting(run, productionLines, owner);
}

/// Material may still stand at the estimate that it got before it was issued. It is put right first, or the
/// product would lose its true cost to that estimate.
void repairCosting(Inspection& run, const Unit& unit, const DocumentNumber& order) {
    Cursor voucher = unit.open(skuchb::table);
    for (const RecordNumber material : costingOf(unit, order).issuedMaterial) {
        voucher.goTo(material);
        reprice(run, unit, voucher, priceOfMaterial(unit, voucher.record()));
    }
    const Costing costing = costingOf(unit, order);
    voucher.goTo(costing.products.front());
    reprice(run, unit, voucher, voucher[skuchb::cena] + costing.cost - costing.price);
}

void checkProduct(Inspection& run, const Unit& unit, Cursor& header) {
    const DocumentNumber order = header[sypohb::doklad];
    const Costing costing = costingOf(unit, order);
    if (costing.products.empty() || costing.cost == costing.price)
        return;
    run.report(order.padded() + " | " + figure(costing.cost) + "!=" + figure(costing.price), "@",
               [&] { repairCosting(run, unit, order); });
}

} // namespace

void TESTVYRO(Inspection& run) {
    const auto isProductionOrder = [](const Unit& unit) { return unit.moduleRow()[symods::kod] == "VY"; };
    examineDocuments(run, {"cenu výrobku", isProductionOrder, &checkProduct});
}

} // namespace tavelorn::consistency
