/*
 * Lets the user pick documents of one series for an open invoice. The headers that share the
 * invoice's partner are copied into a scratch table, the choice window marks rows of that copy,
 * and the numbers of the marked rows are handed to the invoice, which takes the items itself.
 */
#include "trade/invoices/order_invoicing.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/filling/item_choice_window.h"
#include "handles/row_marks.h"
#include "handles/sypohb.h"
#include "platform/tables/database.h"
#include "trade/common/trade_document.h"

namespace tavelorn {
namespace {

std::shared_ptr<TradeDocument> invoiceWindow(const Value& inobj) {
    if (const std::shared_ptr<Window> window = Window::from(inobj))
        return std::dynamic_pointer_cast<TradeDocument>(window);
    // Text is looked up as a window's name; any other value that is no window gives null, and the
    // caller then ends quietly.
    return inobj.is(ValueType::Text) ? Window::named<TradeDocument>(inobj.toDisplay().trimmed()) : nullptr;
}

/// The headers of the series that belong to the partner, each with its mark (ZMENA, ZRUSENO) for the choice.
Cursor partnersDocuments(const Unit& series, const QString& prefix, const Record& invoice) {
    Cursor headers = openHeaders(series);
    std::vector<FieldDefinition> fields = headers.newRecord().structure().fields();
    fields.push_back(FieldDefinition::parse("ZMENA", "L"));
    fields.push_back(FieldDefinition::parse("ZRUSENO", "L"));
    Cursor offered = makeScratchTable(std::move(fields), {{"DOKLAD", "DOKLAD"}});
    offered.orderBy("DOKLAD");
    for (const Record& header : headers.startingWith(Prefix{prefix})) {
        if (header[sypohb::prkod] != invoice[sypohb::prkod] || header[sypohb::prno] != invoice[sypohb::prno])
            continue;
        Record row = offered.newRecord();
        row.copyFrom(header);
        offered.insert(row);
    }
    return offered;
}

} // namespace

void VYBERFAKOBJ(const Value& inobj, const QString& injedn) {
    const std::shared_ptr<TradeDocument> invoice = invoiceWindow(inobj);
    if (!invoice)
        return;
    const Record& header = invoice->document().header();
    // Without a partner the comparison in partnersDocuments could match documents that have none
    // either.
    if (header[sypohb::prkod].isEmpty()) {
        Chyba("SYMODS", 8);
        return;
    }
    const QString series = injedn.trimmed();
    // "OP01" splits into module "OP" and unit "01", looked up in the invoice's own firm.
    const std::optional<Unit> unit =
        Unit::find(invoice->document().unit().firm(), series.left(2), series.mid(2, 2));
    if (!unit)
        return;
    Cursor offered = partnersDocuments(*unit, series, header);
    seloprdl::choose(offered, {.name = "DocPohb", .module = unit->module(), .kind = "POHB", .layout = "01"});
    std::vector<DocumentNumber> chosen;
    for (const Record& row : offered.all()) {
        // A row that carries both marks is left out.
        if (row[row_marks::zmena] && !row[row_marks::zruseno])
            chosen.push_back(row[sypohb::doklad]);
    }
    invoice->takeInvoiceItems(chosen);
}

} // namespace tavelorn
