// Requests compared between a branch and its head office, and a request written for an outside ordering
// system.

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/module.h"
#include "exchange/requests/request_checks.h"
#include "exchange/requests/request_export.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// A head office and its branch as two databases, with one request written at the branch and
// carried to the office by export and import, where it has another number.
class RequestChecks : public testing::Test {
protected:
    RequestChecks() {
        makeFolder(folder);
        // Both sides need the same items, since the request written at the branch names A1 and A2
        // and is then stored at the office.
        for (Bookkeeper* books : {&office, &branch}) {
            books->on(Date(2026, 3, 2));
            books->addItem("A1");
            books->addItem("A2");
        }
        branch.changeUnit("OV", {{syjedn::export_, "1"}, {syjedn::impkod, "OV"}});
        office.changeUnit("OV", {{syjedn::impkod, "OV"}, {syjedn::impno, "OV01"}});
        office.write("OV", {{"A1", 1, 100}}); // the head office's own, so that the copy has another number
        order = branch.write("OV", {{"A1", Decimal::parse("2.5").value(), 100}, {"A2", 4, 10}});
        exportDocuments(branch.unit("OV").firm(), {.file = folder + "/POBOCKA.EXP"});
        EXPECT_TRUE(importDocuments(firm.database(), {.file = folder + "/POBOCKA.EXP"}));
        // The imported copy keeps the branch's number in a field of its own, and the index over
        // that field is the way from the order to the copy.
        Cursor copies = firm.unit("OV").open(sypohb::table, "exdoklad");
        EXPECT_TRUE(copies.seek(order));
        copy = copies[sypohb::doklad];
        EXPECT_NE(copy, order);
    }

    // The report begins with a line end, so the first element is empty; the heading and the dashes
    // follow, and differences start at index 3.
    QStringList report() const { return readText(firm.database().folder() + "/KONPZIMP.TXT").split("\r\n"); }

    // The members below are initialised from the firm, so it must be declared before them.
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
    DocumentNumber order, copy;
};

TEST_F(RequestChecks, TheHeadOfficeFindsTheBranchsRequestsAndReportsWhatDiffers) {
    const QString file = folder + "/ST0103.YKP";
    // The file is written from the branch's data and checked against the office's, so its lines
    // carry the branch's number and the check has to find the office's copy by it.
    writeRequestChecks(branch.unit("OV").firm(), "01", "01", file);
    const QStringList lines = readText(file).split("\r\n");
    ASSERT_EQ(lines.size(), 3) << "two lines, each ended";
    EXPECT_EQ(lines[0], order.padded() + "00010001" + "        2500" + "           0");
    EXPECT_TRUE(lines[2].isEmpty());

    // The check succeeds whether or not it finds differences; only the report tells. With all
    // quantities equal it ends after the dashes.
    ASSERT_TRUE(checkRequests(firm.database(), "01", file));
    QStringList read = report();
    ASSERT_EQ(read.size(), 3) << read.join("\n").toStdString();
    EXPECT_TRUE(read[0].isEmpty());
    EXPECT_TRUE(read[1].startsWith("Kontrola importů dat "));
    EXPECT_EQ(read[2], QString(37, u'-'));

    // The head office's copy of the second item is changed, and a line of a document it has not got is added.
    Cursor items = firm.unit("OV").open(skpzhb::table, "cislopz");
    // The prefix finds the copy's first item and next() moves to the second, A2. Its 4 become 3,
    // so the report says 4 should be there and 3 are.
    ASSERT_TRUE(items.seek(Prefix{copy.padded()}));
    items.next();
    items.update({{skpzhb::mnoz, Decimal(3)}}, WriteContext(firm.unit("OV")));
    // The first added line fills all twelve digits of the quantity: 123456789012 thousandths read
    // as 123 456 789,012. The second names the null document, which must not appear in the report.
    appendText(file, "OV0199999999000100011234567890120000000000000\r\n" + padded("ID0100000000", 12) +
                         "00010001         1000           0\r\n");
    ASSERT_TRUE(checkRequests(firm.database(), "01", file));
    read = report();
    EXPECT_THAT(
        read.mid(3),
        ElementsAre("Doklad " + order.text() +
                        ", ID 00010002, Množství má být 000 000 004,000 je "
                        "000 000 003,000, Dodáno má být 000 000 000,000 je "
                        "000 000 000,000",
                    "Doklad OV0199999999, ID 00010001, Množství má být 123 456 789,012 je 000 000 000,000, "
                    "Dodáno má být 000 000 000,000 je 000 000 000,000"));
    EXPECT_FALSE(checkRequests(firm.database(), "01", folder + "/NENI.YKP"));
}

/// The firm AB orders goods from ALFA, whose line of business is 310, through an outside ordering system.
class RequestExport : public testing::Test {
protected:
    // Sets up what the export draws on: the firm's code and address for the header line, the
    // partner's line of business for the file extension, and the user's export folder.
    RequestExport() {
        books.on(Date(2026, 3, 2));
        workAreas::get("main").modify([](Record& row) {
            row.set({{symain::ackod, "AB"},
                     {symain::prnazev, "Družstvo \"Svornost\""},
                     {symain::prulice, "Hlavní 1"},
                     {symain::prmesto, "Brno"},
                     {symain::prpsc, "602 00"}});
        });
        Cursor partners = books.unit("OV").open(obprtn::table, "prkod");
        partners.seek("ALFA");
        partners.update({{obprtn::obor, "310"}});
        Cursor users = openTable(sylusk::table, "jmeno");
        users.seek(session().gaktjmeno, session().gfino);
        users.update({{sylusk::pathexp, folder}});
        makeFolder(folder);
        books.addItem("A1");
        books.addItem("A2", {{skcisl::popis, "Šroub \"M6\""}});
        books.addItem("A3");
        books.addWork("PRACE");
    }

    // The folder ends with a slash, so the name is simply appended. The files are in code page
    // 852, and a double quote inside a text reads back as ń, because double quotes enclose the
    // fields.
    QStringList written(const QString& name) const {
        return decode(readBytes(folder + name), CodePage::Cp852).split("\r\n");
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
    QString folder = firm.path() + "/OBJEDNAVKY/";
};

TEST_F(RequestExport, WritesTheStockItemsWithTheirComponentsAndLogsEach) {
    // Only the first item has a date of its own, 5 March 2024, written as 050324; the others show
    // 020326, the day the books are set to.
    const DocumentNumber order =
        books.write("OV", {{"A1", 2, 100, "01", {}, {}, {}, {{skpzhb::datusk, Date(2024, 3, 5)}}},
                           {"PRACE", 1, 50},
                           {"A2", Decimal::parse("1.5").value(), 10},
                           {"A3", 1, 10}});
    const Unit unit = books.unit("OV");
    const Record first = books.request(order, 0);
    // Both components have the number 3 and are told apart by their place: 10000 + 3 and 20000 +
    // 3. The work PRACE is written as a component although it is left out as an item, and the
    // quantity 2 is not multiplied by the 2 ordered.
    for (const auto& [type, code] : {std::pair{"SK", "A3"}, std::pair{"VK", "PRACE"}})
        unit.open(skkomp::table)
            .insert({{skkomp::cislopz, first[skpzhb::cislopz]},
                     {skkomp::typ, QString(type)},
                     {skkomp::detno, 3},
                     {skkomp::kod, QString(code)},
                     {skkomp::mnoz, Decimal(2)}},
                    WriteContext(unit));

    // The file name joins the firm's code AB, the export number 7 in three digits and the
    // extension 310.
    user.expectInput("Číslo dokladu", order.text()).expectInput("Číslo exportu", "7").expect("OAB-007.310");
    EXPPOZADAVKU();
    const QStringList lines = written("OAB-007.310");
    const QString item = first[skpzhb::cislopz];
    // Item numbers go up by 10000 for each item written, so A2 gets 20000 although the work item
    // stands before it in the order.
    EXPECT_THAT(
        lines,
        ElementsAre(
            R"("AB",")" + order.text() +
                R"(","_SPRAVCE","","Družstvo ńSvornostń","","Hlavní 1","","Brno","_SPRAVCE","602 00","","")",
            "", R"(":","10000","2","A1","A1","","2","ks","050324",")" + item + R"(","")",
            R"(".","10003","1","A3","A3","","2","ks")", R"(".","20003","2","PRACE","PRACE","","2","ks")",
            R"(":","20000","2","A2","Šroub ńM6ń","","1.5","ks","020326","","")",
            R"(":","30000","2","A3","A3","","1","ks","020326","","")"));
    // Each written stock item leaves one log row under its own key; the components add none.
    Cursor log = unit.open(syeist::table, "cislopz");
    int logged = 0;
    for (const Record& row : log.startingWith(Prefix{order.text()})) {
        ++logged;
        EXPECT_EQ(row[syeist::soubor], "OAB-007.310");
        EXPECT_TRUE(row[syeist::export_]);
    }
    EXPECT_EQ(logged, 3) << "the work item is not written";

    // With the file gone, its absence after the refusal proves that nothing was written. The
    // question still comes, so it does not depend on the file being there.
    removeFile(folder + "OAB-007.310");
    user.expect("už byl exportován", Answer::Cancel);
    EXPECT_EQ(eximnavi(order.text(), 7), 0);
    EXPECT_FALSE(fileExists(folder + "OAB-007.310")) << "declined, nothing is written";
}

TEST_F(RequestExport, SaysWhyADocumentCannotGo) {
    const DocumentNumber order = books.write("OV", {{"PRACE", 1, 50}});
    // The result tells how far the document number was understood: 1 for an empty one, 2 for the
    // module XX, 3 for the unit OV09 and 4 for a number that unit OV01 does not have. A missing
    // export number gives 0, the same as a finished export.
    const struct {
        QString document;
        Value exportNumber;
        int result;
    } cases[] = {
        {order.text(), Value(), 0}, {"", 1, 1}, {"XX0100000001", 1, 2}, {"OV0900000001", 1, 3},
        {"OV0199999999", 1, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eximnavi(c.document, c.exportNumber), c.result) << c.document.toStdString();

    user.expect("OAB-001.310");
    EXPECT_EQ(eximnavi(order.text(), 1), 0);
    // Comparing the file with its own first line checks only that nothing follows the header; the
    // empty element comes from the line end after it.
    EXPECT_EQ(written("OAB-001.310"), QStringList{written("OAB-001.310")[0]} << "")
        << "only the header line when no stock item has a quantity";
}

} // namespace
} // namespace tavelorn
