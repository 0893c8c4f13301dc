// Two workstations transfer the same advance at once: each proposes the whole of it, and whichever saves
// second finds it used and writes nothing. Run on files and, by its second CTest entry, on the tests' server.

#include "bank/module.h"
#include "bank/payments/advance_document.h"
#include "bank/payments/transfer_saving.h"
#include "documents/framework/document_opening.h"
#include "handles/sypohb.h"
#include "support/books_test.h"
#include "support/child_process.h"

#include <QTemporaryDir>

#include <filesystem>

namespace tavelorn {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// With the stores on a server, the other workstation runs in a copy of the installation folder and so
/// shares nothing with this one but the server; with the stores in files the two share the folder.
class TransferOnTwoWorkstations : public BooksTest {
protected:
    TransferOnTwoWorkstations() {
        registerBank(registry());
        if (std::getenv("TAVELORN_TEST_SERVER"))
            std::filesystem::copy(firm.path().toStdString(), elsewhere_.path().toStdString(),
                                  std::filesystem::copy_options::recursive);
    }

    QString otherFolder() const {
        return std::getenv("TAVELORN_TEST_SERVER") ? elsewhere_.path() : QString();
    }

    DocumentNumber paidAdvance(Decimal amount) {
        EditedDocument asked(firm.unit("ZP"));
        nactinova(asked);
        asked.header().set({{sypohb::prkod, QString("ALFA")},
                            {sypohb::prno, asked.unit().partnerUnit()},
                            {sypohb::fdevcastka, amount}});
        EXPECT_TRUE(zadoklad01::advanceSaving().save(asked).saved());
        books.pay(asked.number(), {.amount = amount});
        return asked.number();
    }

    std::vector<Record> transfersOf(const DocumentNumber& paying) {
        std::vector<Record> found;
        for (const Record& row : openHeaders(firm.unit("UP")).startingWith(Prefix{"UP01"}))
            if (DocumentNumber(row[sypohb::odoklad]) == paying)
                found.push_back(row);
        return found;
    }

private:
    QTemporaryDir elsewhere_;
};

TEST_F(TransferOnTwoWorkstations, TheAdvanceIsUsedOnlyOnceWhoeverSavesFirst) {
    const DocumentNumber advance = paidAdvance(1000);
    const DocumentNumber here = books.write("FV", {{"A1", 10, 100}});
    const DocumentNumber there = books.write("FV", {{"A2", 10, 100}});
    ChildProcess other("transfer_workstation", {}, otherFolder());
    ASSERT_EQ(other.readLine(), "ready");

    // The other workstation saves first.
    EXPECT_THAT(other.ask("prepare " + advance.text() + " " + there.text()).toStdString(),
                StartsWith("1000"));
    EditedDocument mine = newPaymentTransfer(firm.unit("UP"), advance, here);
    EXPECT_EQ(mine.header()[sypohb::devcastka], 1000_d);
    EXPECT_EQ(other.ask("save"), "saved");
    user.expect("lze převést nejvýše", Answer::Ok);
    EXPECT_FALSE(paymentTransferSaving().save(mine).saved());

    // This one saves first.
    const DocumentNumber next = paidAdvance(400);
    EXPECT_THAT(other.ask("prepare " + next.text() + " " + here.text()).toStdString(), StartsWith("400"));
    EditedDocument again = newPaymentTransfer(firm.unit("UP"), next, here);
    EXPECT_TRUE(paymentTransferSaving().save(again).saved());
    EXPECT_THAT(other.ask("save").toStdString(), HasSubstr("refused"));
    EXPECT_EQ(other.wait(), 0);

    EXPECT_EQ(transfersOf(advance).size(), 1u);
    EXPECT_EQ(transfersOf(next).size(), 1u);
    EXPECT_EQ(books.header(advance)[sypohb::devpouzit], 1000_d);
    EXPECT_EQ(books.header(next)[sypohb::devpouzit], 400_d);
    EXPECT_EQ(books.openRest(there), 210_d);
    EXPECT_EQ(books.openRest(here), 810_d);
}

} // namespace
} // namespace tavelorn
