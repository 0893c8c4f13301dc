#include "consistency/documents.h"
#include "consistency/posting/posting.h"
#include "consistency/stock/stock.h"
#include "consistency/totals/totals.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn::consistency {
namespace {

/// Returned material lowers the cost, whether it is written as a credit or on the other side.
Decimal costOf(const Record& voucher) {
    const bool isReturn = voucher[skuchb::typ] == "SK" && voucher[skuchb::skstr];
    return isReturn ? -voucher[skuchb::cena].abs() : voucher[skuchb::cena];
}

void reprice(Inspection& run, const Unit& unit, Cursor& voucher, Decimal price) {
    voucher.update({{skuchb::cena, price}, {skuchb::dcena, price}}, run.service());

    const QString request = voucher[skuchb::cislopz];
    const Decimal invoiced =
        liveRows(unit, skuchb::table, "cislopz").startingWith(request).sum(skuchb::dcena);
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    requests.seek(request);
    requests.update({{skpzhb::ucena, invoiced}}, run.service());

    const DocumentNumber owner(voucher[skuchb::cislouc]);
    settleDocument(run, documentTotals, owner);
    settlePosting(run, itemLines, owner);
    settlePosting(run, productionLines, owner);
}

void checkProduct(Inspection& run, const Unit& unit, Cursor& header) {
    const DocumentNumber order = header[sypohb::doklad];
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    Cursor vouchers = liveRows(unit, skuchb::table, "cislopz");
    Decimal components, products;
    RecordNumber firstProduct = 0;
    for (const Record& voucher : vouchers.startingWith(order)) {
        const bool isProduct = requests.seek(voucher[skuchb::cislopz]) && requests[skpzhb::hlav];
        if (isProduct)
            products += voucher[skuchb::cena];
        else
            components += costOf(voucher);
        if (isProduct && firstProduct == 0)
            firstProduct = vouchers.recordNumber();
    }
    if (firstProduct == 0 || components == products)
        return;
    run.report(order.padded() + " | " + figure(components) + "!=" + figure(products), "@", [&] {
        vouchers.goTo(firstProduct);
        reprice(run, unit, vouchers, vouchers[skuchb::cena] + components - products);
    });
}

} // namespace

void TESTVYRO(Inspection& run) {
    const auto isProductionOrder = [](const Unit& unit) { return unit.moduleRow()[symods::kod] == "VY"; };
    examineDocuments(run, {"cenu výrobku", isProductionOrder, &checkProduct});
}

} // namespace tavelorn::consistency
