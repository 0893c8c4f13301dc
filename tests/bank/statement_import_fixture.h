/*
 * Prepares a firm with a bank unit and two open invoices, and builds the statement files that pay
 * them. The constructor puts the data in place, statement() and nextStatement() make the bytes,
 * file() stores them and importFile() takes the path through the register's dialog. Tests then
 * read the result back with bankDocuments() and bankUnit(), which go to the tables at each call.
 * The symbols and amounts in the builders have to agree with the invoices written by the
 * constructor.
 */
#pragma once

#include "bank/gpc_records.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavelorn {

constexpr qint64 ownAccount = 2001234567; // BA01's, 0-2001234567/2010

/// An accountant who imports the bank's statements into BA01, where an issued invoice of 1,000 and a
/// received one of 400 are open.
class StatementImportFixture : public testing::Test {
protected:
    StatementImportFixture() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        // The books stand on the day after the first statement, so both 1 and 2 April can be
        // imported.
        books->on(Date(2026, 4, 2));
        // As the administrator enters it on the unit's page of bank details.
        books->changeUnit("BA", {{syjedn::ucet2, Decimal(ownAccount)}, {syjedn::ucet3, 2010}});
        // N0 on both sides keeps tax out, so the open amounts are exactly the 1,000 and 400 that
        // the statement pays.
        books->addWork("W", {{skcisl::dphprod, "N0"}, {skcisl::dphnak, "N0"}});
        // The statement carries this symbol padded to ten digits, 0020260001, and the purchase's
        // 7788 as 0000007788; pairing has to see through the zeros.
        sale = books->write("FV", {{"W", 1, 1000}}, {.fields = {{sypohb::vsymbol, "20260001"}}});
        purchase = books->write("FP", {{"W", 1, 400}}, {.fields = {{sypohb::vsymbol, "7788"}}});
    }

    /// The statement of 1 April: 1,000 for the issued invoice, 400 for the received one, 250 from
    /// somebody unknown.
    QByteArray statement(qint64 account = ownAccount, qint64 creditCents = 125000,
                         const QByteArray& previous = "000000", qint64 openingCents = 0,
                         std::optional<qint64> closingCents = std::nullopt) const {
        // The defaults add up: credits 100000 + 25000 = 125000, debit 40000, closing = opening +
        // 85000. The arguments for credit and closing change the header alone, never the lines. A
        // caller either wants totals that disagree or appends the missing line itself, as with
        // 135000 and 95000 for one more credit of 10000. Code '2' is a credit and '1' a debit.
        return bank::gpc::crlf({bank::gpc::header({.number = account,
                                                   .previous = previous,
                                                   .date = "010426",
                                                   .opening = openingCents,
                                                   .closing = closingCents.value_or(openingCents + 85000),
                                                   .debit = 40000,
                                                   .credit = creditCents},
                                                  false),
                                bank::gpc::line({.ownNumber = account,
                                                 .transaction = "0000000000001",
                                                 .cents = 100000,
                                                 .code = '2',
                                                 .symbol = "0020260001",
                                                 .constant = "0000201000",
                                                 .name = "ALFA"},
                                                false),
                                bank::gpc::line({.ownNumber = account,
                                                 .transaction = "0000000000002",
                                                 .cents = 40000,
                                                 .code = '1',
                                                 .symbol = "0000007788",
                                                 .name = "DODAVATEL"},
                                                false),
                                bank::gpc::line({.ownNumber = account,
                                                 .transaction = "0000000000003",
                                                 .cents = 25000,
                                                 .code = '2',
                                                 .symbol = "0000000000",
                                                 .name = "NEZNAMY"},
                                                false)});
    }

    /// The statement of 2 April, after that of 1 April: 100 from somebody unknown.
    QByteArray nextStatement(const QByteArray& previous, qint64 openingCents) const {
        // The previous statement and the opening balance are left to the caller, so that a test
        // can make this one follow the first or break the chain. Opening with 85000, it closes at
        // 95000.
        return bank::gpc::crlf({bank::gpc::header({.number = ownAccount,
                                                   .previous = previous,
                                                   .date = "020426",
                                                   .opening = openingCents,
                                                   .closing = openingCents + 10000,
                                                   .debit = 0,
                                                   .credit = 10000,
                                                   .statement = 8},
                                                  false),
                                bank::gpc::line({.ownNumber = ownAccount,
                                                 .transaction = "0000000000004",
                                                 .cents = 10000,
                                                 .code = '2',
                                                 .symbol = "0000000000",
                                                 .name = "NEZNAMY"},
                                                false)});
    }

    // Returns the full path for the file dialog. A test that needs two files at once has to give
    // the second another name, since the default would lead to the same path.
    QString file(const QByteArray& bytes, const QString& name = "vypis.gpc") {
        const QString path = folder.path() + "/" + name;
        writeBytes(path, bytes);
        return path;
    }

    // Stops once the file is picked and checks nothing; the returned user lets the test go on with
    // what is seen. The register stays open, so a second import in the same test clicks Import
    // directly.
    User& importFile(const QString& path) {
        return user.choose("Finance", "Banka").click("Import").picksFile(path);
    }

    // The documents come in the order of their keys, which lets a test find a newly added one
    // behind those saved before.
    std::vector<Record> bankDocuments() const {
        std::vector<Record> found;
        for (const Record& header : openHeaders(books->unit("BA")).startingWith(Prefix{"BA01"}))
            found.push_back(header);
        return found;
    }

    // A copy of the unit as it is now; a value kept from before an import does not follow the
    // change, so call it again.
    Record bankUnit() const {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("BA", "01");
        return units.record();
    }

    // Declared first and so destroyed last: the statement files outlive the shell that reads them.
    TemporaryFolder folder;
    TestShell shell;
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
    DocumentNumber sale, purchase;
};

} // namespace tavelorn
