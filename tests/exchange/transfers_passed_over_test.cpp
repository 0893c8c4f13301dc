#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "exchange/files/layouts.h"
#include "exchange/module.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An advance of 1210 paid on received order OP01, and an invoice FV01 of the same customer, which transfers
/// from another installation may join.
class TransfersPassedOver : public testing::Test {
protected:
    TransfersPassedOver() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        office.addItem("A1");
        order = office.write("OP", {{"A1", 1, 1000}});
        office.pay(order);
        invoice = office.write("FV", {{"A1", 1, 1000}});
    }

    QString file(const QString& paying, const QString& paid, Decimal amount, const QString& currency = {}) {
        const Layouts layouts = *Layouts::load();
        Record row = openHeaders(office.unit("FV")).newRecord();
        row.set({{sypohb::odoklad, DocumentNumber(paying)},
                 {sypohb::fdoklad, paid},
                 {sypohb::devcastka, amount},
                 {sypohb::mena, currency}});
        const QString path = folder + "/UHRADY.EXP";
        writeBytes(path,
                   (encodeRecord("UHRA", "1000", *layouts.find("UHRA", "1000"), row) + "\r\n").toLatin1());
        return path;
    }

    /// Every header of the transfer units and every line of cause E in the ledger.
    int transferRows() const {
        const auto ofATransfer = [](const QString& number) {
            return number.startsWith("UP", Qt::CaseInsensitive) ||
                   number.startsWith("UV", Qt::CaseInsensitive);
        };
        int rows = 0;
        for (const Record& header : openHeaders(firm.unit("UP")).all())
            rows += ofATransfer(header[sypohb::doklad].text());
        for (const Record& line : firm.unit("FV").open(uckohb::table, "doklad").all())
            rows += line[uckohb::pricina] == "E" || ofATransfer(line[uckohb::doklad].text());
        return rows;
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    QString folder = firm.path() + "/PRENOSY";
    DocumentNumber order, invoice;
};

// A transfer that names no paid document, no paying one, or one that is not here, that moves nothing, or
// whose paying number is no order is passed over: nothing is written, and the import, which stored nothing,
// answers false.
TEST_F(TransfersPassedOver, ATransferThatCannotBeAppliedWritesNothing) {
    const QString o = order.text(), f = invoice.text();
    const struct {
        const char* what;
        QString paying;
        QString paid;
        Decimal amount;
        const char* logged = nullptr; ///< telling the log what is not here is this program's own
    } cases[] = {
        {"no paid document", o, "", 500},
        {"no paying document", "", f, 500},
        {"a paying order not here", "OP0199999999", f, 500, "platící doklad OP0199999999 zde není"},
        {"a paid document not here", o, "FV0199999999", 500, "placený doklad FV0199999999 zde není"},
        {"nothing moved", o, f, 0},
        {"the paying number is no order", f, o, 500},
    };
    for (const auto& c : cases) {
        if (c.logged)
            user.expectInput(c.logged, std::nullopt);
        EXPECT_FALSE(registry().call("IMPORT", {file(c.paying, c.paid, c.amount)}).logical()) << c.what;
        EXPECT_EQ(transferRows(), 0) << c.what;
        EXPECT_EQ(office.openRest(invoice), 1210_d) << c.what;
        user.verify();
    }
    user.verify();

    // The same file with both documents applies, which shows that the cases above were refused for their own
    // sakes; a transfer, like a code-list row, is no document stored, so a file of transfers alone answers
    // false even when all of it was applied.
    EXPECT_FALSE(registry().call("IMPORT", {file(o, f, 500)}).logical());
    EXPECT_EQ(office.openRest(invoice), 710_d);
}

/// Transfers that apply: the fixture's received order OP01 and invoice FV01, and an issued order OV01 with
/// its advance of 1210 paid, and a received invoice FP01.
struct TransfersApplied : TransfersPassedOver {};

// 500 moved from the issued order onto the received invoice goes to unit UV01, −300 from the received order
// onto the issued invoice to UP01; both in the home currency, whose rate of payment is 1. The paying side's
// line is on the order's account and open item with the signed amount, on the transfer's side, turned for a
// negative amount; the paid side's line is on the invoice's, with the amounts without sign, on the other
// side.
TEST_F(TransfersApplied, TheTransferGoesToTheUnitOfItsOrderWithItsTwoLines) {
    const DocumentNumber issued = office.write("OV", {{"A1", 1, 1000}});
    office.pay(issued);
    const DocumentNumber received = office.write("FP", {{"A1", 1, 1000}});
    const struct {
        DocumentNumber paying, paid;
        int amount;
        const char* unit;
    } cases[] = {{issued, received, 500, "UV01"}, {order, invoice, -300, "UP01"}};
    for (const auto& c : cases) {
        registry().call("IMPORT", {file(c.paying.text(), c.paid.text(), Decimal(c.amount))});
        std::vector<Record> transfers;
        for (const Record& header : openHeaders(firm.unit(QString(c.unit).left(2))).all())
            if (header[sypohb::odoklad] == c.paying && header[sypohb::fdoklad] == c.paid.text())
                transfers.push_back(header);
        ASSERT_EQ(transfers.size(), 1u) << c.unit;
        const Record& transfer = transfers[0];
        EXPECT_TRUE(transfer[sypohb::doklad].text().startsWith(c.unit)) << c.unit;
        EXPECT_EQ(transfer[sypohb::devcastka], Decimal(c.amount)) << c.unit;
        EXPECT_EQ(transfer[sypohb::castka], Decimal(c.amount)) << c.unit;
        std::map<QString, Record> lines;
        for (const Record& line : firm.unit("FV").open(uckohb::table, "doklad").all())
            if (line[uckohb::doklad] == transfer[sypohb::doklad] && line[uckohb::pricina] == "E")
                lines.emplace(line[uckohb::saldo].text(), line);
        ASSERT_EQ(lines.size(), 2u) << c.unit;
        const Record& paying = lines[c.paying.text()];
        const Record& paid = lines[c.paid.text()];
        const bool side = transfer[sypohb::ucstr];
        EXPECT_EQ(paying[uckohb::ucetno], office.header(c.paying)[sypohb::ucetno]) << c.unit;
        EXPECT_EQ(paying[uckohb::ucstr], c.amount < 0 ? !side : side) << c.unit;
        EXPECT_EQ(paying[uckohb::dcastka], Decimal(c.amount)) << c.unit;
        EXPECT_EQ(paying[uckohb::castka], Decimal(c.amount)) << c.unit;
        EXPECT_EQ(paying[uckohb::scastka], Decimal(c.amount)) << c.unit;
        EXPECT_EQ(paid[uckohb::ucetno], office.header(c.paid)[sypohb::ucetno]) << c.unit;
        EXPECT_EQ(paid[uckohb::ucstr], !side) << c.unit;
        EXPECT_EQ(paid[uckohb::dcastka], Decimal(std::abs(c.amount))) << c.unit;
        EXPECT_EQ(paid[uckohb::castka], Decimal(std::abs(c.amount))) << c.unit;
        EXPECT_EQ(paid[uckohb::scastka], transfer[sypohb::devuhraz]) << c.unit;
        EXPECT_EQ(transfer[sypohb::devuhraz], Decimal(c.amount)) << "none in the record: the amount moved";
    }
}

// A transfer in euros is valued at the paying order's rate of payment: of what is paid and not yet used while
// some is left, 30 × (250 − 100) / (100 − 40) = 75,00; of all that was paid once it is used up,
// 10 × 100 / 30 = 33,33; an order whose payment is used up and that has none in the home currency gives no
// rate, and the transfer is passed over.
TEST_F(TransfersApplied, AForeignTransferIsValuedAtThePayingOrdersRateOfPayment) {
    const struct {
        Decimal devuhraz, devpouzit, uhraz, pouzit, amount;
        std::optional<Decimal> castka;
    } cases[] = {
        {100, 40, 250, 100, 30, 75_d},
        {30, 30, 100, 100, 10, 33.33_d},
        {30, 30, 0, 0, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.toString().toStdString());
        const DocumentNumber paying = office.write("OP", {{"A1", 1, 1000}});
        Cursor headers = openHeaders(office.unit("OP"));
        ASSERT_TRUE(headers.seek(paying));
        headers.update({{sypohb::mena, QString("EUR")},
                        {sypohb::devuhraz, c.devuhraz},
                        {sypohb::devpouzit, c.devpouzit},
                        {sypohb::uhraz, c.uhraz},
                        {sypohb::pouzit, c.pouzit}});
        const Decimal rest = office.openRest(invoice);
        if (!c.castka) // the error log naming the order is this program's own
            user.expectInput(paying.text(), std::nullopt);
        registry().call("IMPORT", {file(paying.text(), invoice.text(), c.amount, "EUR")});
        user.verify();
        std::vector<Record> transfers;
        for (const Record& header : openHeaders(firm.unit("UP")).all())
            if (header[sypohb::odoklad] == paying)
                transfers.push_back(header);
        if (!c.castka) {
            EXPECT_TRUE(transfers.empty());
            EXPECT_EQ(office.openRest(invoice), rest);
            continue;
        }
        ASSERT_EQ(transfers.size(), 1u);
        const Record& transfer = transfers[0];
        EXPECT_EQ(transfer[sypohb::mena].trimmed(), "EUR");
        EXPECT_EQ(transfer[sypohb::devcastka], c.amount);
        EXPECT_EQ(transfer[sypohb::devuhraz], c.amount);
        EXPECT_EQ(transfer[sypohb::castka], *c.castka);
        std::map<QString, Record> lines;
        for (const Record& line : firm.unit("FV").open(uckohb::table, "doklad").all())
            if (line[uckohb::doklad] == transfer[sypohb::doklad] && line[uckohb::pricina] == "E")
                lines.emplace(line[uckohb::saldo].text(), line);
        ASSERT_EQ(lines.count(paying.text()), 1u);
        const Record& line = lines[paying.text()];
        EXPECT_EQ(line[uckohb::dmena].trimmed(), "EUR");
        EXPECT_EQ(line[uckohb::dcastka], c.amount);
        EXPECT_EQ(line[uckohb::castka], *c.castka);
        EXPECT_EQ(line[uckohb::smena].trimmed(), "EUR");
        EXPECT_EQ(line[uckohb::scastka], c.amount);
    }
}

} // namespace
} // namespace tavelorn
