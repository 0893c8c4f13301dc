// A line of a payment-order file that the register of payment orders imports, which gives an account in
// place of a document that it pays.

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

class PaymentOrderAccountLine : public testing::Test {
protected:
    PaymentOrderAccountLine() {
        books.on(Date(2026, 3, 2));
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

// Worked by hand: a line that gives the account 518 in its purpose and names no document it pays gets one
// payment line, on that account and without an open item.
TEST_F(PaymentOrderAccountLine, IsPostedToTheAccountItGives) {
    line("account", "", 500, {});
    lines.back().set(sypohb::ucel, "518");
    import();
    EXPECT_THAT(paired("account"), testing::ElementsAre(QString()));
    EXPECT_THAT(accounts("account"), testing::ElementsAre("518"));
}

} // namespace
} // namespace tavelorn
