#include "cards/inspection/inspection_windows.h"
#include "cards/records/operation_records.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "handles/vyprty.h"
#include "platform/formula/mask.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

/// The personalisation of the data and of the mailing, in the order the list shows them.
const std::array personalisations{"DA-", "PL-"};
/// The products whose personalisation is listed for every order of the project that makes one of them.
const std::array collectiveProducts{"PPOLY", "PPERSON"};

/// The orders whose records the list shows: the order alone, or for a collective product every order of its
/// project with a product of the same family, in the order of their numbers.
std::vector<DocumentNumber> listedOrders(const Unit& unit, const Record& header) {
    const QString product = header[sypohb::kodsest];
    const auto family = std::ranges::find_if(
        collectiveProducts, [&](const char* collective) { return product.startsWith(collective); });
    if (family == collectiveProducts.end())
        return {header[sypohb::doklad]};
    const QString project = header[sypohb::projekt];
    std::vector<DocumentNumber> orders;
    openHeaders(unit)
        .startingWith(Prefix{QString("VY")})
        .forEach({sypohb::doklad.id(), sypohb::projekt.id(), sypohb::kodsest.id()}, [&](const Record& row) {
            if (row[sypohb::projekt] == project && row[sypohb::kodsest].startsWith(*family))
                orders.push_back(row[sypohb::doklad]);
        });
    return orders;
}

QString lineOf(const Record& row, Cursor& types) {
    const QString code = row[vypreb::stav];
    const QString text = types.seek(code) ? types[vyprty::popis].trimmed() : code.trimmed();
    const QString quantity = masked(row[vypreb::mnoz].rounded(), "999 999 999").trimmed();
    return czech::date(row[vypreb::datzada]) + " - " + text + ": " + quantity + " " +
           row[vypreb::zadaval].trimmed();
}

} // namespace

stkorvavystkpers::stkorvavystkpers(const EntryCall& call)
    : stkorvabase(call, {.caption = "Výstupní kontrola personalizace",
                         .smena = false,
                         .saves = false,
                         .ordersOf = "VY02",
                         .fillsAtOpening = true}) {}

Layout stkorvavystkpers::entries() {
    return field("vysledek", vysledek_).lines(14).width(70).readOnly(true);
}

void stkorvavystkpers::plndata() {
    vysledek_ = hasOrder() ? personalisationList(unit(), dokldata()) : QString();
}

QString stkorvavystkpers::personalisationList(const Unit& unit, const Record& header) {
    const QString lineEnd = "\r\n";
    QString list = "Datifikace" + lineEnd;
    const std::vector<DocumentNumber> orders = listedOrders(unit, header);
    Cursor records = openRecords(unit, "doklad");
    Cursor types = unit.open(vyprty::table, "korvaoptyp");
    for (const char* personalisation : personalisations) {
        for (const DocumentNumber& order : orders) {
            for (const Record& row : records.startingWith(order, Prefix{QString(personalisation)}))
                list += lineOf(row, types) + lineEnd;
        }
    }
    return list;
}

} // namespace tavelorn
