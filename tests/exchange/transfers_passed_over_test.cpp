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

    QString file(const QString& paying, const QString& paid, Decimal amount) {
        const Layouts layouts = *Layouts::load();
        Record row = openHeaders(office.unit("FV")).newRecord();
        row.set({{sypohb::odoklad, DocumentNumber(paying)},
                 {sypohb::fdoklad, paid},
                 {sypohb::devcastka, amount}});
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
    // sakes; a transfer applied counts as stored here.
    EXPECT_TRUE(registry().call("IMPORT", {file(o, f, 500)}).logical());
    EXPECT_EQ(office.openRest(invoice), 710_d);
}

} // namespace
} // namespace tavelorn
