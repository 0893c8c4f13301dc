/*
 * Logs in a test session, gives its firm and unit BP fixed values, saves payment orders there and
 * builds the bytes expected of the exported ABO file. The values set in the constructor and in
 * order() return as literal text in heads() and group(), so both sides have to change together.
 */
#pragma once

#include "core/context/shared_tables.h"
#include "core/writes/row_writes.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/paths.h"
#include "reader_run.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavelorn {

/// A bookkeeper of "Žďár a.s." who sends the payment orders of BP01, from 0-2001234567/2010, to the bank
/// in a file.
class PaymentOrderFileFixture : public testing::Test {
protected:
    // Logging in comes first, because the firm behind books and the row sought through gfino are
    // both taken from the session.
    PaymentOrderFileFixture() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 4, 2));
        books->changeUnit("BP", {{syjedn::ucet2, Decimal(2001234567)}, {syjedn::ucet3, 2010}});
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        firms.update({{symain::nazev, "Žďár a.s."}});
    }

    /// An order of 3 April to 2000145399/0800 as its window saves it.
    DocumentNumber order(Decimal amount, const QString& symbol, const Changes& fields = {}) {
        const Date day(2026, 4, 3);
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
        // Applied after the defaults, so a caller can replace them; group() still expects the
        // default day and payee.
        header.set(fields);
        return openHeaders(unit).insert(header, WriteContext(unit))[sypohb::doklad];
    }

    /// The three lines of one order in the ABO file.
    static QByteArray group(const QByteArray& hundredths, const QByteArray& symbol) {
        // Positions count from 1 and the texts must fill their columns: 100 Kč is the 14 digits
        // 00000000010000, the symbol has 10.
        return bank::linesOf({bank::record(24, {{1, "2"}, {4, hundredths}, {19, "030426"}}),
                              bank::record(81, {{1, "000000-2001234567"},
                                                {19, "000000-2000145399"},
                                                {37, hundredths},
                                                {52, symbol},
                                                {63, "0000"},
                                                {67, "0800"},
                                                {72, "0000000000"}}),
                              "3 +"});
    }
    /// The client header and the file header that open the ABO file.
    static QByteArray heads() {
        // 020426 is the day given to books, and the firm's name stands in capitals without
        // diacritics, padded to 20 characters.
        return bank::linesOf(
            {bank::record(58, {{1, "UHL1020426ZDAR A.S.           2001234567001999"}, {47, "000000000000"}}),
             "1 1501 001000 2010"});
    }

    QString path(const QString& name) const { return storedPath(folder.path() + "/" + name); }

    TemporaryFolder folder;
    TestShell shell;
    // Refers into shell, which therefore has to be declared before it.
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
};

} // namespace tavelorn
