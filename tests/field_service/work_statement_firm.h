/*
 * Sets up the firm, its books and a simulated user afresh for each test. A test puts earlier days
 * in with `stated`, writes a document with `job`, and then saves it through the window with
 * `saveAgain`. What came of it is read back from the tables by `statedDays` and `edits`, not from
 * the screen.
 */
#pragma once

// A service firm whose technicians state their days before a repair of their centre is saved (KKELMVYKAZ).

#include "core/context/session.h"
#include "documents/framework/document_windows.h"
#include "field_service/module.h"
#include "handles/sypohb.h"
#include "handles/syvyka.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {

class WorkStatement : public testing::Test {
protected:
    // Everything is dated from Tuesday 10.3.2026; the days that the tests expect, such as 9.3. as
    // the limit, shift with it.
    WorkStatement() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 10));
        books.addItem("KAVOVAR");
        firm.set("KONTROLAD", "KKELMVYKAZ", {"SZ"});
    }

    DocumentNumber job(const QString& centre, const QString& technician = "NOVAK") {
        return books.write("SZ", {},
                           {.fields = {{sypohb::kodsest, "KAVOVAR"},
                                       {sypohb::vcislo, "KV-001"},
                                       {sypohb::zodpoved, technician},
                                       {sypohb::stredisko, centre},
                                       {sypohb::phdat, Date(2026, 3, 10)}}});
    }

    // Inserts straight into the table, past the window and its checks: a day of kind 0 from 7 to
    // 15.
    static void stated(const QString& centre, Date day) {
        openTable(syvyka::table)
            .insert({{syvyka::datum, day},
                     {syvyka::stredisko, centre},
                     {syvyka::typ, "0"},
                     {syvyka::zacatekpr, 7},
                     {syvyka::konecpr, 15}});
    }

    // Rows come in date order, each as day and kind: 9.3.2026 of kind 0 gives "20260309 0". The
    // centre must match whole, so SZ1 leaves out SZ12.
    static QStringList statedDays(const QString& centre) {
        QStringList days;
        for (const Record& row : openTable(syvyka::table, "datum").all())
            if (row[syvyka::stredisko].trimmed() == centre)
                days << row[syvyka::datum].toKey() + " " + row[syvyka::typ];
        return days;
    }

    /// How many times the document was saved after it was written.
    int edits(const DocumentNumber& document) {
        Cursor headers = openHeaders(firm.unit("SZ"));
        headers.seek(document);
        return headers[sypohb::pocopra];
    }

    /// Opens the stored document for editing, changes its description and saves it.
    User& saveAgain(const DocumentNumber& document) {
        user.start([document] { openDocument(document); }).click("Opravit");
        return user.click("Uložit");
    }

    // Selects the cell's old text so that typing replaces it; the line break ends the entry. Rows
    // count from 0.
    User& cell(int row, const QString& header, const QString& text) {
        return user.clickCell("data", row, header).press("HOME", "SHIFT+END").type(text + "\n");
    }

    // Must stand before `books`, which is built from its database.
    TestFirm firm{service_desk::modules({registerFieldService})};
    Bookkeeper books{firm.database()};
    User user;
};
} // namespace tavelorn
