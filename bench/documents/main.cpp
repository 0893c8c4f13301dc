// A register opens with its default filter, and a document from it, in about the same time however many
// documents the firm has. An item line is accepted, from its code to its save into the document, within a
// frame of the screen however many stock items the firm has.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/fields/edited_item.h"
#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/framework/edited_document.h"
#include "documents/framework/item_save.h"
#include "documents/module.h"
#include "documents/registers/stock_document_registers.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

namespace tavelorn::bench {
namespace {

// Fixed for both sizes of firm, so more invoices mean more days and not fuller ones: 1,000
// invoices cover 25 days, 200,000 cover 5,000.
constexpr int documentsADay = 40;
// StockFirm also dates its prices and its invoice with this day, so that the two agree.
const Date firstDay(2026, 1, 1);

WriteContext asStored() {
    WriteContext copy;
    copy.servisni_stav = copy.replica = true;
    return copy;
}

/// Invoices of the first unit, some a day, each with two items, and the unit's last date after them.
Date writeInvoices(const TestFirm& firm, int count) {
    const Unit unit = firm.unit("FV");
    Cursor headers = unit.open(sypohb::table);
    Cursor items = unit.open(skuchb::table);
    // Headers and items share this one transaction up to the commit, three rows for each invoice.
    Transaction filling(firm.database(), {.durable = false});
    for (int serial = 1; serial <= count; ++serial) {
        const DocumentNumber number("FV", "01", serial);
        // Integer division moves the date on after every 40 invoices: serial 40 is still 1
        // January, serial 41 is 2 January.
        const Date issued = firstDay + (serial - 1) / documentsADay;
        headers.insert({{sypohb::doklad, number},
                        {sypohb::cislodokl, 20260000 + serial},
                        {sypohb::prno, "01"},
                        {sypohb::prkod, "P" + QString::number(serial % 500)},
                        {sypohb::nazev, "Odběratel " + QString::number(serial % 500)},
                        {sypohb::vystdat, issued},
                        {sypohb::devcastka, Decimal(serial % 10'000)}},
                       asStored());
        // Both items take their keys from the header's document number, which ties them to their
        // invoice.
        for (int item = 1; item <= 2; ++item)
            items.insert({{skuchb::cislouc, number.itemKey(item)},
                          {skuchb::kod, "A" + QString::number(item)},
                          {skuchb::mnoz, Decimal(item)},
                          {skuchb::lokace, "01"}},
                         asStored());
    }
    filling.commit();
    // The loop's own formula for the last serial, so the unit's date equals that of the newest
    // invoice: 25 January for 1,000 invoices.
    const Date last = firstDay + (count - 1) / documentsADay;
    Cursor units = openTable(syjedn::table, "jednno");
    // The seek has to come first, because the update writes to the row on which the cursor stands.
    units.seek("FV", "01");
    units.update({{syjedn::ldat, last}}, asStored());
    return last;
}

/// A firm with the given number of issued invoices, and its register.
class Firm {
public:
    explicit Firm(int invoices) { writeInvoices(firm_, invoices); }

    // Pending events are processed before returning, so that work queued by showing the window
    // falls within the time measured by the caller.
    std::shared_ptr<evsumodul> openRegister() {
        const auto window = Window::create<evsumodul>("registr", "FV", "01");
        window->show();
        processPending();
        return window;
    }
    // The second round of events lets the closing finish here, and not within the next
    // repetition's time.
    void openAndClose() {
        openRegister()->close();
        processPending();
    }
    // Opens the register's selected invoice and closes it again. The register itself stays open,
    // so its opening is no part of the document's time.
    void openDocument(evsumodul& invoices) {
        invoices.findSelected();
        invoices.dokledit(invoices.headers());
        processPending();
        // The document's window is looked up by the number of the selected invoice.
        if (const auto document = Window::named(invoices.selected().text()))
            document->close();
        processPending();
    }

private:
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
};

// Six digits after the letter, so item 7919 becomes Z007919; the constructor and acceptLine must
// both use it to mean the same goods.
QString itemCode(int item) {
    return "Z" + QString::number(item).rightJustified(6, u'0');
}

/// A firm with that many stock items, each with a price and some stock, and a new issued invoice of it.
class StockFirm {
public:
    explicit StockFirm(int items) : items_(items) {
        const Unit unit = firm_.unit("SK");
        Cursor cards = unit.open(skcisl::table), prices = unit.open(skcsci::table),
               states = unit.open(skstlo::table);
        Transaction filling(firm_.database(), {.durable = false});
        // Counts from 0 to items - 1, the same range that the remainder in acceptLine yields.
        for (int item = 0; item < items; ++item) {
            const QString code = itemCode(item);
            cards.insert({{skcisl::kod, code},
                          {skcisl::popis, "Zboží " + QString::number(item)},
                          {skcisl::mjedn, "ks"},
                          {skcisl::kodz, "ZBOZI"},
                          {skcisl::dphprod, "T21"},
                          {skcisl::dphnak, "T21"},
                          {skcisl::aktivni, true}});
            prices.insert({{skcsci::kod, code}, {skcsci::platiod, firstDay}, {skcsci::cena1, 100}});
            states.insert({{skstlo::lokace, "01"}, {skstlo::kod, code}, {skstlo::stav, 1'000}});
        }
        filling.commit();
        invoice_.windowName = "FV0100000000";
        invoice_.newCopies();
        // The header is filled once; acceptLine then keeps adding lines to this same invoice.
        invoice_.header().set({{sypohb::prno, "01"},
                               {sypohb::prkod, "P1"},
                               {sypohb::mena, invoice_.unit().homeCurrency()},
                               {sypohb::kurzmn, 1},
                               {sypohb::vystdat, firstDay},
                               {sypohb::phdat, firstDay}});
    }

    /// One line as the item window accepts it: its code, its quantity, its save.
    void acceptLine() {
        Record line = invoice_.items().newRecord();
        // Steps through the goods by a prime that shares no factor with 1,000 or 100,000, so no
        // item returns before all have been used. Among 1,000 items the first codes are those of
        // 0, 919 and 838. The product fits an int up to about 271,000 lines.
        line.set({{skuchb::cislouc, invoice_.nextItemKey()},
                  {skuchb::typ, "SK"},
                  {skuchb::lokace, "01"},
                  {skuchb::kod, itemCode(next_++ * 7919 % items_)}});
        EditedItem entry{invoice_, line};
        // The steps follow the item window's order, and a refusal throws, so that a line cut short
        // never counts as a fast one.
        if (!acceptCode(entry))
            throw Error("The bench's item has no card.");
        line.set(skuchb::mnoz, 3);
        // The save is tried only once the quantity has been accepted.
        if (!acceptQuantity(entry) || !ulozpol(entry))
            throw Error("The bench's item line was refused.");
    }

private:
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    const int items_;
    // Built from firm_, so it must stay declared after it; members are constructed in that order
    // and destroyed in reverse.
    EditedDocument invoice_{firm_.unit("FV")};
    // Runs on from the warming lines into the timed ones, so the timed lines ask for goods not yet
    // used.
    int next_ = 0;
};

/// Milliseconds that a line takes, the median of a few after some have warmed the caches.
double lineMilliseconds(int items) {
    StockFirm stock(items);
    for (int warming = 0; warming < 5; ++warming)
        stock.acceptLine();
    return 1000 * seconds([&] { stock.acceptLine(); }, 21);
}

} // namespace
} // namespace tavelorn::bench

int main() {
    using namespace tavelorn;
    using namespace tavelorn::bench;

    // Has to precede the first firm, whose files are to lie in this folder.
    TemporaryFolder::placeAllIn("/var/tmp");
    // Created before any window and, as a local of main, destroyed after the firms and registers
    // below.
    const Desktop desktop;
    const double fewItemsLine = lineMilliseconds(1'000);
    const double manyItemsLine = lineMilliseconds(100'000);

    // Held by pointer so that the small firm can be destroyed before the large one is built.
    auto small = std::make_unique<Firm>(1'000);
    // An untimed first opening, so that the cost of the very first one does not distort the ratio;
    // the large firm gets the same.
    small->openAndClose();
    const double smallRegister = seconds([&] { small->openAndClose(); });
    auto smallInvoices = small->openRegister();
    const double smallDocument = seconds([&] { small->openDocument(*smallInvoices); });
    // The register is closed and released before its firm goes.
    smallInvoices->close();
    smallInvoices.reset();
    small.reset();

    Firm large(200'000);
    large.openAndClose();
    const double largeRegister = seconds([&] { large.openAndClose(); });
    const auto largeInvoices = large.openRegister();
    const double largeDocument = seconds([&] { large.openDocument(*largeInvoices); });
    largeInvoices->close();

    report("register_open_ms", 1000 * largeRegister, 100);
    // Large against small: 60 ms against 50 ms gives 1.2, within the limit of 1.5.
    report("register_200000_against_1000", largeRegister / smallRegister, 1.5);
    report("document_open_ms", 1000 * largeDocument, 100);
    report("document_200000_against_1000", largeDocument / smallDocument, 1.5);
    // Both sizes are held to the same 16 ms, about one frame at 60 Hz, rather than to a ratio.
    report("item_line_1000_items_ms", fewItemsLine, 16);
    report("item_line_100000_items_ms", manyItemsLine, 16);
    return exitStatus();
}
