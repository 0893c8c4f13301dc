// The lines of a payment-order file that the register of payment orders imports: each is saved as an
// order, with a payment line on the document that it pays or on the account that it gives.

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/registers/document_import.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;

class PaymentOrderPairing : public testing::Test {
protected:
    PaymentOrderPairing() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FV", {}); // the sales side has a document of its own
        firm.set("DLEDATA", false, {.module = "BP"});
        books.changeUnit("BP", {{syjedn::import, "TESTPRIKAZ"}});
        writeBytes(firm.path() + "/prikaz.txt", "obsah");
        registry().routine("TESTPRIKAZ", [this](const QString&, const Value& frame) {
            auto& import = dynamic_cast<DocumentImport&>(*frame.object());
            for (const Record& row : lines)
                import.append(import.startRow().copyFrom(row));
            return 0;
        });
    }

    /// A received invoice to pay, of the symbol, at 100 a piece without VAT.
    DocumentNumber invoice(const QString& symbol, int pieces = 8, const QString& currency = {}) {
        return books.write("FP", {{"A1", pieces, 100}},
                           {.currency = currency, .fields = {{sypohb::vsymbol, symbol}}});
    }
    /// A line of the file: an order of the amount that pays the document named, by the symbol.
    void line(const QString& marker, const QString& symbol, Decimal amount, const DocumentNumber& pays) {
        Record row = openHeaders(books.unit("BP")).newRecord();
        row.set(sypohb::popis, marker).set(sypohb::vsymbol, symbol).set(sypohb::mena, "Kč");
        row.set(sypohb::devcastka, amount).set(sypohb::castka, amount);
        row.set(sypohb::vystdat, Date(2026, 3, 2)).set(sypohb::phdat, Date(2026, 3, 2));
        row.set(sypohb::prkod, "ALFA").set(sypohb::prno, "01").set(sypohb::odoklad, pays);
        row.set(sypohb::ucstr, pays.isEmpty() ? false : books.header(pays)[sypohb::ucstr]);
        row.set(sypohb::doklno, marker)
            .set(sypohb::vypno, 1)
            .set(sypohb::ucetno, books.unit("BP").row()[syjedn::ucetno]);
        lines.push_back(row);
    }
    void import() {
        user.start([] { GENMODUL("BP"); }).click("Import").picksFile(firm.path() + "/prikaz.txt");
    }
    /// The documents that the payment lines of the line's order pay.
    QStringList paired(const QString& marker) {
        for (const Record& header : openHeaders(books.unit("BP")).startingWith(Prefix{"BP01"})) {
            if (header[sypohb::popis] != marker)
                continue;
            QStringList paid;
            for (const Record& posting :
                 books.unit("BP").open(uckohb::table, "doklad").startingWith(header[sypohb::doklad]))
                if (posting[uckohb::pricina] == u"Z" && !posting[uckohb::zruseno])
                    paid << posting[uckohb::saldo].text();
            return paid;
        }
        return {"not saved"};
    }

    /// The accounts of the payment lines of the line's order.
    QStringList accounts(const QString& marker) {
        QStringList found;
        for (const Record& header : openHeaders(books.unit("BP")).startingWith(Prefix{"BP01"}))
            if (header[sypohb::popis] == marker)
                for (const Record& posting :
                     books.unit("BP").open(uckohb::table, "doklad").startingWith(header[sypohb::doklad]))
                    if (posting[uckohb::pricina] == u"Z")
                        found << posting[uckohb::ucetno];
        return found;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    std::vector<Record> lines;

    User user;
};

// Worked by hand: an invoice of 968 (800 and VAT 21 %) carries the symbol 0000000123, and a line of 968 with
// the symbol 123 names it as the document it pays. The order pays it, once: one payment line on the
// invoice, none on the order itself, though it is an open order of the symbol.
TEST_F(PaymentOrderPairing, ALineThatNamesTheDocumentItPaysPaysItOnce) {
    const DocumentNumber padded = invoice("0000000123");
    const Decimal amount = books.header(padded)[sypohb::devcastka];
    ASSERT_EQ(amount, 968_d);
    line("zeros", "123", amount, padded);
    import();
    EXPECT_THAT(paired("zeros"), testing::ElementsAre(padded.text()));
}

// Worked by hand: a line that gives the account 518 in its purpose and names no document is posted to that
// account without an open item; one that gives neither gets no payment line.
TEST_F(PaymentOrderPairing, ALineOfAnAccountIsPostedToItAndOneOfNeitherIsNot) {
    line("account", "", 500, {});
    lines.back().set(sypohb::ucel, "518");
    line("neither", "7002", 10, {});
    import();
    EXPECT_THAT(paired("account"), testing::ElementsAre(QString()));
    EXPECT_THAT(accounts("account"), Contains("518"));
    EXPECT_THAT(paired("neither"), testing::IsEmpty());
}

} // namespace
} // namespace tavelorn
