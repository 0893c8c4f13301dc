#include "core/context/shared_tables.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "reader_run.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using bank::linesOf;
using bank::record;

const Date day(2026, 4, 3);

/// A bookkeeper of "Žďár a.s." who sends the payment orders of BP01, from 0-2001234567/2010, to the bank in
/// an ABO file.
class PaymentOrderFileCases : public testing::Test {
protected:
    PaymentOrderFileCases() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 4, 2));
        books->changeUnit("BP", {{syjedn::ucet2, Decimal(2001234567)}, {syjedn::ucet3, 2010}});
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        firms.update({{symain::nazev, "Žďár a.s."}});
    }

    DocumentNumber order(Decimal amount, const QString& symbol) {
        const Unit unit = books->unit("BP");
        Record header = openHeaders(unit).newRecord();
        header.set({{sypohb::mena, "Kč"},
                    {sypohb::vystdat, day},
                    {sypohb::phdat, day},
                    {sypohb::devcastka, amount},
                    {sypohb::castka, amount},
                    {sypohb::cucet2, 2000145399},
                    {sypohb::cucet3, 800},
                    {sypohb::vsymbol, symbol}});
        return openHeaders(unit).insert(header, WriteContext(unit))[sypohb::doklad];
    }

    User& exportAs(const QString& path) {
        return user.click("Export do banky")
            .pick("exptyp", "ABO – konstantní symbol před kódem banky")
            .click("vyber")
            .picksFile(path)
            .click("Uložit");
    }

    static QByteArray group(const QByteArray& hundredths, const QByteArray& symbol) {
        return linesOf({record(24, {{1, "2"}, {4, hundredths}, {19, "030426"}}),
                        record(81, {{1, "000000-2001234567"},
                                    {19, "000000-2000145399"},
                                    {37, hundredths},
                                    {52, symbol},
                                    {63, "0000"},
                                    {67, "0800"},
                                    {72, "0000000000"}}),
                        "3 +"});
    }
    static QByteArray heads() {
        return linesOf(
            {record(58, {{1, "UHL1020426ZDAR A.S.           2001234567001999"}, {47, "000000000000"}}),
             "1 1501 001000 2010"});
    }

    QString path(const QString& name) const { return storedPath(folder.path() + "/" + name); }

    std::vector<Record> stored() const {
        std::vector<Record> found;
        for (const Record& header : openHeaders(books->unit("BP")).startingWith(Prefix{"BP01"}))
            found.push_back(header);
        return found;
    }

    TemporaryFolder folder;
    TestShell shell;
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
};

// An order that another user deleted after the register was shown does not go to the bank; the orders that
// do are left as they were stored, neither marked nor changed.
TEST_F(PaymentOrderFileCases, AnOrderDeletedMeanwhileStaysOutAndTheOthersAreUnchanged) {
    order(100, "1");
    const DocumentNumber gone = order(200, "2");
    order(300, "3");
    user.choose("Finance", "Bankovní příkazy");
    Cursor headers = openHeaders(books->unit("BP"));
    ASSERT_TRUE(headers.seek(gone));
    headers.remove(WriteContext(books->unit("BP")));
    const std::vector<Record> before = stored();
    ASSERT_EQ(before.size(), 2u);

    const QString file = path("prikazy.txt");
    exportAs(file);
    EXPECT_EQ(readBytes(file), heads() + group("00000000010000", "0000000001") +
                                   group("00000000030000", "0000000003") + linesOf({"5 +"}));
    const std::vector<Record> after = stored();
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t at = 0; at < after.size(); ++at)
        EXPECT_EQ(after[at], before[at]) << "the writer changes no order";
}

// A register without orders sends a file of the client header, the file header and the end line only.
TEST_F(PaymentOrderFileCases, AnEmptyRegisterSendsTheHeadersAndTheEnd) {
    user.choose("Finance", "Bankovní příkazy");
    const QString file = path("prazdny.txt");
    exportAs(file);
    EXPECT_EQ(readBytes(file), heads() + linesOf({"5 +"}));
}

} // namespace
} // namespace tavelorn
