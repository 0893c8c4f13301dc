/*
 * Imports rows into a document register through its window and checks what lands in the headers
 * and the ledger. The fixture saves one document with one posting and registers a routine that
 * hands the test's rows to the import frame and returns the test's result code. Rows and result
 * must therefore be set before the file is picked. The tests then read the stored data through
 * newly opened cursors, and one also compares the register's list on the screen.
 */
#include "documents/registers/document_import.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// The import frame of a register that is not a bank's, fed by a routine of the test's own: what it appends
/// to the working copy is what the register saves.
class ImportFrame : public testing::Test {
protected:
    ImportFrame() {
        shell.logIn();
        writeBytes(shell.path() + "/soubor.txt", "obsah");
        const Unit journal{session().firm(), "UD", "01"};
        // The document starts with the date of 2 March and a text of its own, so that a change
        // made by the import shows. Its number is kept for addressing it later.
        document = openHeaders(journal).insert({{sypohb::mena, "Kč"},
                                                {sypohb::prkod, "UHRADA"},
                                                {sypohb::phdat, Date(2026, 3, 2)},
                                                {sypohb::popis, "Před importem"}},
                                               WriteContext(journal))[sypohb::doklad];
        // The posting carries the header's date of 2 March; the update test expects it to follow
        // the header to 10 March.
        journal.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, "221"},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::castka, 100},
                     {uckohb::dcastka, 100}},
                    WriteContext(journal));
        // The routine holds the fixture by pointer and reads rows and result when it runs, not
        // when it is registered. The content of the chosen file plays no part.
        registry().routine("TESTIMPORT", [this](const QString&, const Value& frame) {
            auto& import = dynamic_cast<DocumentImport&>(*frame.object());
            for (const Record& row : rows) {
                Record copy = import.startRow().copyFrom(row);
                import.append(copy);
                // The number goes onto the appended row in a step of its own. A row without one
                // skips this step and ends as a new document.
                if (!row.value("DOKLAD").isEmpty())
                    import.rows().update({{ sypohb::doklad, row[sypohb::doklad] }});
            }
            return result;
        });
    }

    User& runImport() {
        user.start([] { GENMODUL("UD"); });
        // gaktobj is read inside this second action, once the register is open, because the
        // formula calls importdokl on the object it names.
        user.start([] { Formula(session().gaktobj + ".importdokl('TESTIMPORT')").evaluate(); });
        return user.picksFile(shell.path() + "/soubor.txt");
    }

    // The fixture's own document counts too, so 1 means that the import added none.
    static int documents() {
        int count = 0;
        for ([[maybe_unused]] const Record& header :
             openHeaders(Unit(session().firm(), "UD", "01")).startingWith(Prefix{"UD01"}))
            ++count;
        return count;
    }

    Cursor ledger() const { return Unit(session().firm(), "UD", "01").open(uckohb::table, "doklad"); }

    TestShell shell;
    User& user = shell.user;
    DocumentNumber document;
    std::vector<Record> rows;
    int result = 0;
};

TEST_F(ImportFrame, ARowWithTheNumberOfADocumentUpdatesItAndRedatesItsPostings) {
    Record row = openHeaders(Unit(session().firm(), "UD", "01")).newRecord();
    row.set(sypohb::doklad, document).set(sypohb::prkod, "UHRADA").set(sypohb::mena, "Kč");
    row.set(sypohb::phdat, Date(2026, 3, 10)).set(sypohb::popis, "Po importu");
    rows = {row};
    runImport();
    Cursor headers = openHeaders(Unit(session().firm(), "UD", "01"));
    ASSERT_TRUE(headers.seek(document));
    EXPECT_EQ(headers[sypohb::popis], "Po importu");
    EXPECT_EQ(headers[sypohb::phdat], Date(2026, 3, 10));
    EXPECT_TRUE(headers[sypohb::ajmeno].isEmpty());
    Cursor lines = ledger();
    ASSERT_TRUE(lines.seek(document, "Z", "221"));
    EXPECT_EQ(lines[uckohb::datum], Date(2026, 3, 10));
    EXPECT_EQ(documents(), 1) << "no document was added";
}

TEST_F(ImportFrame, ANewRowBecomesAnUnlockedDocumentThatTheRegisterLists) {
    Record row = openHeaders(Unit(session().firm(), "UD", "01")).newRecord();
    row.set(sypohb::prkod, "NOVY").set(sypohb::mena, "Kč").set(sypohb::popis, "Z importu");
    row.set(sypohb::vystdat, session().gdatum).set(sypohb::phdat, session().gdatum);
    rows = {row};
    // The steps of runImport stand here one by one because the list must be counted between
    // opening the register and importing.
    user.start([] { GENMODUL("UD"); });
    const int listed = int(user.rows("doklady").size());
    user.start([] { Formula(session().gaktobj + ".importdokl('TESTIMPORT')").evaluate(); });
    user.picksFile(shell.path() + "/soubor.txt");
    EXPECT_EQ(documents(), 2);
    int imported = 0;
    for (const Record& header : openHeaders(Unit(session().firm(), "UD", "01")).startingWith(Prefix{"UD01"}))
        if (header[sypohb::popis] == u"Z importu") {
            ++imported;
            EXPECT_TRUE(header[sypohb::ajmeno].isEmpty()) << "saved unlocked";
        }
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(int(user.rows("doklady").size()), listed + 1);
}

TEST_F(ImportFrame, WhatTheRoutineRefusesIsToldAndNothingIsSaved) {
    Record row = openHeaders(Unit(session().firm(), "UD", "01")).newRecord();
    row.set(sypohb::prkod, "NOVY").set(sypohb::phdat, Date(2026, 3, 10));
    rows = {row};
    // With 7 nothing is saved, although the routine has appended a row before returning it.
    result = 7;
    runImport().sees("Soubor se nepodařilo číst od začátku").click("OK");
    EXPECT_EQ(documents(), 1);

    // Nothing read is no error, and nothing is saved either.
    rows.clear();
    result = 0;
    // The register is still open from runImport, so the import alone is started again.
    user.start([] { Formula(session().gaktobj + ".importdokl('TESTIMPORT')").evaluate(); });
    user.picksFile(shell.path() + "/soubor.txt");
    EXPECT_EQ(documents(), 1);
}

} // namespace
} // namespace tavelorn
