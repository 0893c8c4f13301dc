// A register opens with its default filter, and a document from it, in about the same time however many
// documents the firm has.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "documents/registers/stock_document_registers.h"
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

constexpr int documentsADay = 40;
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
    Transaction filling(firm.database(), {.durable = false});
    for (int serial = 1; serial <= count; ++serial) {
        const DocumentNumber number("FV", "01", serial);
        const Date issued = firstDay + (serial - 1) / documentsADay;
        headers.insert({{sypohb::doklad, number},
                        {sypohb::cislodokl, 20260000 + serial},
                        {sypohb::prno, "01"},
                        {sypohb::prkod, "P" + QString::number(serial % 500)},
                        {sypohb::nazev, "Odběratel " + QString::number(serial % 500)},
                        {sypohb::vystdat, issued},
                        {sypohb::devcastka, Decimal(serial % 10'000)}},
                       asStored());
        for (int item = 1; item <= 2; ++item)
            items.insert({{skuchb::cislouc, number.itemKey(item)},
                          {skuchb::kod, "A" + QString::number(item)},
                          {skuchb::mnoz, Decimal(item)},
                          {skuchb::lokace, "01"}},
                         asStored());
    }
    filling.commit();
    const Date last = firstDay + (count - 1) / documentsADay;
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update({{syjedn::ldat, last}}, asStored());
    return last;
}

/// A firm with the given number of issued invoices, and its register.
class Firm {
public:
    explicit Firm(int invoices) { writeInvoices(firm_, invoices); }

    std::shared_ptr<evsumodul> openRegister() {
        const auto window = Window::create<evsumodul>("registr", "FV", "01");
        window->show();
        processPending();
        return window;
    }
    void openAndClose() {
        openRegister()->close();
        processPending();
    }
    void openDocument(evsumodul& invoices) {
        invoices.findSelected();
        invoices.dokledit(invoices.headers());
        processPending();
        if (const auto document = Window::named(invoices.selected().text()))
            document->close();
        processPending();
    }

private:
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
};

} // namespace
} // namespace tavelorn::bench

int main() {
    using namespace tavelorn;
    using namespace tavelorn::bench;

    TemporaryFolder::placeAllIn("/var/tmp");
    const Desktop desktop;
    auto small = std::make_unique<Firm>(1'000);
    small->openAndClose();
    const double smallRegister = seconds([&] { small->openAndClose(); });
    auto smallInvoices = small->openRegister();
    const double smallDocument = seconds([&] { small->openDocument(*smallInvoices); });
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
    report("register_200000_against_1000", largeRegister / smallRegister, 1.5);
    report("document_open_ms", 1000 * largeDocument, 100);
    report("document_200000_against_1000", largeDocument / smallDocument, 1.5);
    return exitStatus();
}
