/*
 * Plays a head office and one of its branches against each other inside a single test firm,
 * passing invoices, payments, orders, texts, serial numbers and code lists between them as files.
 * A typical test writes documents with the branch's bookkeeper, exports them with sent(), imports
 * the file with received() and finds the result through copyOf(), which looks up the head office's
 * document by the branch's number. A document changed after it was sent goes through countEdit()
 * before the next export. Questions and messages of the program are scripted on the fixture's
 * prompter, and the books of both sides are checked after each test.
 */
#include "consistency/consistency.h"
#include "core/access/edit_lock.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/writes/working_copy.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "exchange/codelists/eci_commands.h"
#include "exchange/codelists/eci_files.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/documents/export_log.h"
#include "exchange/documents/serial_checks.h"
#include "exchange/files/frame.h"
#include "exchange/files/layouts.h"
#include "exchange/module.h"
#include "handles/expimp.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syeist.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/invariants.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <random>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A head office, which is the open firm, and a branch that keeps the same firm in another installation.
/// Invoices and payments of the branch's units FV01 and BA01 arrive in the head office's units of the same
/// numbers, which number them anew.
class Exchange : public testing::Test {
protected:
    // The branch's tables were copied when its bookkeeper was constructed, so nothing done here
    // passes from one side to the other. A1 therefore has to be added on both sides, while the
    // item S and the partner BETA exist at the branch alone, which lets the tests see them arrive.
    Exchange() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        branch.on(Date(2026, 3, 2));
        // The unit's code is the module with 01 behind it, so FV gives FV01 and BA gives BA01. A
        // module that a test needs beyond these two, such as OP, has to be set up on both sides in
        // the same way by that test.
        for (const char* module : {"FV", "BA"}) {
            const QString code = QString(module) + "01";
            branch.changeUnit(
                module, {{syjedn::export_, module == QString("FV") ? "1" : "2"}, {syjedn::impkod, module}});
            office.changeUnit(module, {{syjedn::impkod, module}, {syjedn::impno, code}});
        }
        office.addItem("A1");
        // It takes the unit's first serial of the year, so the branch's first invoice finds its
        // number occupied and arrives as FV0120260002. The numbers expected in the tests rest on
        // this one document.
        office.write("FV", {{"A1", 1, 100}}); // the head office's own FV0100000001
        branch.addItem("A1");
        branch.addItem("S", {{skcisl::serno, true}});
        branch.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}});
    }

    // Runs after each test body, also after one that an ASSERT left early, so damage done to the
    // books fails a test whose own expectations passed.
    void TearDown() override { expectSound("at the end"); }

    // Checks each side in two ways, by the invariants of its FV unit and by the books of its
    // database. The expectations do not stop the test, and step tells in the output after which
    // stage a rule was broken.
    void expectSound(const char* step) {
        EXPECT_THAT(brokenInvariants(office.unit("FV")), IsEmpty()) << step;
        EXPECT_THAT(brokenInvariants(branch.unit("FV")), IsEmpty()) << step;
        EXPECT_THAT(checkBooks(firm.database()), IsEmpty()) << step;
        EXPECT_THAT(checkBooks(branch.unit("FV").firm()), IsEmpty()) << step;
    }

    // Exports what the branch has not sent yet or has changed since, and gives the path for
    // received(). A test that alters the text by hand asks for framed = false, because the import
    // refuses a frame that no longer matches the lines behind it.
    QString sent(const QString& name = "POBOCKA.EXP", bool framed = true) {
        const QString file = folder + "/" + name;
        exportDocuments(branch.unit("FV").firm(), {.file = file, .withoutFrame = !framed});
        return file;
    }

    /// As the document window counts an edit when it opens the document for it.
    void countEdit(const DocumentNumber& document) {
        // The bookkeeper's changes and rows written straight into a table do not pass through a
        // document window, so tests call this after such a change and before the next export. The
        // lock taken with CountEdit::Yes does the counting and is given back at once, as nothing
        // is edited under it.
        Cursor headers = openHeaders(branch.unitOf(document));
        ASSERT_TRUE(headers.seek(document));
        ASSERT_TRUE(ZamkniD(headers, CountEdit::Yes));
        OdemkniD(headers);
    }

    // False stands for a refusal, but also for a file that brings no document with items, such as
    // code lists, transfers or a bank statement alone. True in turn does not prove a change: a
    // file that comes a second time is accepted and alters nothing. Tests therefore look into the
    // tables as well.
    bool received(const QString& file) { return importDocuments(firm.database(), {.file = file}); }

    /// The head office's copy of a branch document.
    Record copyOf(const DocumentNumber& document) const {
        // Searches by exdoklad, the number that the document has at its sender, and not by doklad,
        // which the head office assigns. Without a match the record is empty, so a test that asks
        // whether the document came at all uses hasCopy().
        Cursor headers = firm.unit("FV").open(sypohb::table, "exdoklad");
        return headers.seek(document) ? headers.record() : Record();
    }

    bool hasCopy(const DocumentNumber& document) const {
        return firm.unit("FV").open(sypohb::table, "exdoklad").seek(document);
    }

    /// What the head office's books say, without the stamps of who wrote it when.
    QStringList officeBooks() const {
        // Flattens the books into text, so that two snapshots can be compared in one expectation
        // and a difference shows the row it is in. Cancelled items and serials stay in the list
        // with a mark, so a row that was cancelled and one that is gone give different snapshots.
        QStringList rows;
        for (const Record& h : firm.unit("FV").open(sypohb::table, "doklad").all()) {
            rows << h[sypohb::doklad].text() + " " + h[sypohb::exdoklad].text() + " " + h[sypohb::prkod] +
                        " " + h[sypohb::devcastka].toString(2) + " " + h[sypohb::devuhraz].toString(2);
            rows << office.postings(h[sypohb::doklad]);
        }
        for (const Record& i : firm.unit("FV").open(skuchb::table, "cislouc").all())
            rows << i[skuchb::cislouc] + " " + i[skuchb::kod] + " " + i[skuchb::mnoz].toString(3) +
                        (i[skuchb::zruseno] ? " zrušeno" : "");
        for (const Record& s : firm.unit("FV").open(skschb::table, "cislouc").all())
            rows << s[skschb::cislouc] + " " + s[skschb::scislo] + (s[skschb::zruseno] ? " zrušeno" : "");
        // Partners enter by their count alone: an import that added BETA a second time would show
        // here, a changed address would not.
        rows << QString::number(firm.unit("FV").open(obprtn::table).rowCount());
        return rows;
    }

    // Members are built in the order of declaration: firm has to stand before the bookkeepers that
    // take its database and before folder, which reads its path.
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    // The copy is taken here, before the constructor's body runs, so it holds what the firm had at
    // that moment and none of the items and documents written afterwards.
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
};

TEST_F(Exchange, ABranchInvoiceAndItsPaymentArriveAtTheHeadOffice) {
    // One line of plain goods and one with a serial number, sold to a partner that the head office
    // does not know: the file has to bring the item S, its serial SN1 and BETA along with the
    // invoice.
    const DocumentNumber invoice =
        branch.write("FV", {{"A1", 2, 100}, {"S", 1, 500, "01", {"SN1"}}}, {.partner = "BETA"});
    branch.pay(invoice);
    // This export has to come before the one into DRUHY.EXP, which shows that documents once sent
    // are not sent again while they stay unchanged.
    const QString file = sent();
    EXPECT_THAT(exportDocuments(branch.unit("FV").firm(), {.file = folder + "/DRUHY.EXP"}).documents,
                IsEmpty())
        << "nothing changed since";

    expectSound("before the exchange");
    EXPECT_TRUE(received(file));
    expectSound("after the first import");
    const Record copy = copyOf(invoice);
    ASSERT_EQ(copy[sypohb::doklad].text(), "FV0120260002") << "numbered by the head office";
    EXPECT_EQ(copy[sypohb::prkod], "BETA");
    EXPECT_EQ(copy[sypohb::devcastka], branch.header(invoice)[sypohb::devcastka]);
    Cursor partners = firm.unit("FV").open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek(copy[sypohb::prno], "BETA"));
    EXPECT_EQ(partners[obprtn::nazev], "Beta s.r.o.");
    EXPECT_TRUE(partners[obprtn::odberatel] && partners[obprtn::dodavatel]);
    Cursor serials = firm.unit("FV").open(skschb::table, "cislouc");
    // The serial row's key begins with the padded number of its document, so a search by that
    // prefix finds the copy's first serial without knowing its line.
    ASSERT_TRUE(serials.seek(Prefix{copy[sypohb::doklad].padded()}));
    EXPECT_EQ(serials[skschb::scislo], "SN1");
    EXPECT_EQ(serials[skschb::kod], "S");
    Cursor goods = firm.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(goods.seek("S")) << "the unknown item is added";
    EXPECT_EQ(goods[skcisl::kodz], "ZBOZI") << "in the group that most goods of the head office have";
    // ALFA is the partner of the head office's own invoice from the constructor. BETA, which the
    // import has just created, must have been given the same okodp as ALFA has.
    ASSERT_TRUE(partners.seek(copy[sypohb::prno], "ALFA"));
    const QString usual = partners[obprtn::okodp];
    ASSERT_TRUE(partners.seek(copy[sypohb::prno], "BETA"));
    EXPECT_EQ(partners[obprtn::okodp], usual);
    // The two sides number the invoice differently, so the branch's postings are compared after
    // its number in them is replaced by the head office's, FV0120260001 by FV0120260002. Accounts
    // and amounts have to agree as they are.
    EXPECT_EQ(office.postings(copy[sypohb::doklad]),
              branch.postings(invoice).replaceInStrings(invoice.text(), copy[sypohb::doklad].text()));
    EXPECT_EQ(office.openRest(copy[sypohb::doklad]), 0) << "paid by the payment that came with it";

    // Taken after the first import: a document or payment stored twice would show as another row,
    // in devuhraz or among the postings.
    const QStringList before = officeBooks();
    EXPECT_TRUE(received(file));
    EXPECT_EQ(officeBooks(), before) << "a file applied twice changes nothing";
    expectSound("after the file came again");

    branch.cancel(invoice, 0);
    countEdit(invoice);
    const QString third = sent("TRETI.EXP");
    expectSound("after the branch removed an item");
    EXPECT_TRUE(received(third));
    const std::vector<Record> lines = office.lines(copy[sypohb::doklad]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][skuchb::kod], "S");
    EXPECT_EQ(office.header(copy[sypohb::doklad])[sypohb::devcastka], 605);
    EXPECT_EQ(office.postings(copy[sypohb::doklad]),
              branch.postings(invoice).replaceInStrings(invoice.text(), copy[sypohb::doklad].text()));
}

// The components of a set sold by the branch arrive with their line.
TEST_F(Exchange, TheComponentsOfALineArriveWithIt) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    const QString line = branch.lines(invoice).at(0)[skuchb::cislouc];
    // The components are put straight into their table, tied to the line by cislouc and to its
    // item by cislopz. The invoice's header knows nothing of that, hence the countEdit() before
    // the export.
    Cursor components = branch.unit("FV").open(skkomp::table);
    for (const auto& [place, code] : {std::pair{1, "DIL1"}, {2, "DIL2"}})
        components.insert({{skkomp::cislouc, line},
                           {skkomp::cislopz, branch.lines(invoice).at(0)[skuchb::cislopz]},
                           {skkomp::detno, place},
                           {skkomp::kod, code},
                           {skkomp::mnoz, 2}});
    countEdit(invoice);
    ASSERT_TRUE(received(sent()));
    // The line has another cislouc at the head office, because its document has another number
    // there. The components are therefore looked up by the key of the copied line and not by the
    // branch's.
    const QString copied = office.lines(copyOf(invoice)[sypohb::doklad]).at(0)[skuchb::cislouc];
    QStringList arrived;
    for (const Record& row : firm.unit("FV").open(skkomp::table, "cislouc").startingWith(copied))
        arrived << row[skkomp::kod] + " " + row[skkomp::mnoz].toString(0);
    EXPECT_EQ(arrived, (QStringList{"DIL1 2", "DIL2 2"}));
}

// A file that brings only a document of a module without items, here the branch's bank statement without
// the invoice it pays: the statement is stored, yet the import answers false, as for a file of code-list
// rows alone.
TEST_F(Exchange, AFileOfABankStatementAloneIsStoredAndAnswersFalse) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});
    const DocumentNumber statement = branch.pay(invoice);
    // Without a frame, because lines are taken out of the text below. A frame would no longer fit
    // what follows it, and the import would refuse the file for that reason instead of storing the
    // statement.
    const QString file = sent("BANKA.EXP", false);
    QStringList lines = readText(file).split("\r\n");
    lines.removeIf([](const QString& line) { return line.startsWith("FV"); });
    writeText(file, lines.join("\r\n"));
    // Makes sure that the filter left the statement in the file; otherwise the false below would
    // prove nothing.
    ASSERT_TRUE(readText(file).contains(statement.text()));

    EXPECT_FALSE(received(file));
    EXPECT_TRUE(firm.unit("BA").open(sypohb::table, "exdoklad").seek(statement)) << "stored all the same";
}

// A payment line of another system's file ("0300") pays the document that its open item names, on the side
// opposite to its document's, at the home value of its amount.
TEST_F(Exchange, APaymentLineOfAnotherSystemPaysTheDocumentItNames) {
    // Gives the 0300 lines of BA the same fields as its 0200 lines by copying each layout row with
    // imptyp changed. The line relabelled further down can then be read at the same positions.
    Cursor layouts = openTable(expimp::table, "import");
    for (const Record& row : layouts.all().records())
        if (row[expimp::impkod] == "BA" && row[expimp::imptyp] == "0200")
            layouts.insert(Record(row).set(expimp::imptyp, "0300"));
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});
    branch.pay(invoice);
    const QString file = sent("CIZI.EXP", false);
    // The other system writes the payment as a line of its own kind.
    QStringList lines = readText(file).split("\r\n");
    // The module stands at the start of a line, its kind in the four characters from position 4,
    // and a Z at position 20 picks out the lines to relabel. Replacing four characters by four
    // keeps the place of each field behind them.
    for (QString& each : lines)
        if (each.startsWith("BA") && each.mid(4, 4) == "0200" && each.mid(20, 1) == "Z")
            each.replace(4, 4, "0300");
    writeText(file, lines.join("\r\n"));
    ASSERT_TRUE(received(file));
    const DocumentNumber paid = copyOf(invoice)[sypohb::doklad];
    EXPECT_EQ(office.openRest(paid), 0) << "paid by the payment line";
    Cursor payments = firm.unit("BA").open(uckohb::table, "doklad");
    QStringList told;
    // Rows with another pricina are left aside. The expected text is one row: 100 with 21 per cent
    // tax is 121.00, on the credit side, against the number that the invoice has at the head
    // office and not the branch's number that stood in the file.
    for (const Record& row : payments.all())
        if (row[uckohb::pricina] == "Z")
            told << row[uckohb::saldo].text() + " " + (row[uckohb::ucstr] ? "Dr " : "Cr ") +
                        row[uckohb::castka].toString(2) + " [" + row[uckohb::zadaval] + "]";
    EXPECT_EQ(told, QStringList{paid.text() + " Cr 121.00 [         0]"}) << "known again by its tax base";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// A framed file is imported only whole: one that lost an item line, or was cut, on the way is refused by its
// name, and no invoice arrives with half of its lines, whether the import was asked to check the frame or
// not.
TEST_F(Exchange, AFramedFileMissingALineOrCutShortIsRefusedWhole) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}, {"A1", 1, 100}});
    // Read as bytes, so that the frame stays exactly as it was sent while the lines behind it are
    // altered. The damage consists in the two no longer matching.
    const QByteArray file = readBytes(sent());
    QList<QByteArray> lines = file.mid(frameLength).split('\n');
    const auto item =
        std::ranges::find_if(lines, [](const QByteArray& line) { return line.mid(4, 4) == "0100"; });
    // With no item line in the file the search gives end(), and erasing end() is undefined.
    ASSERT_NE(item, lines.end());
    lines.erase(item);
    const QString damaged = folder + "/POSKOZENY.EXP";
    const QStringList before = officeBooks();
    // The first file keeps its frame but lacks one item line, the second loses its last 30 bytes.
    // The message is scripted anew for each, and after each the books must equal the one snapshot
    // taken before both.
    for (const QByteArray& bytes : {file.left(frameLength) + lines.join('\n'), file.left(file.size() - 30)}) {
        writeBytes(damaged, bytes);
        user.expect("POSKOZENY.EXP je poškozený nebo neúplný");
        EXPECT_FALSE(received(damaged));
        user.verify();
        EXPECT_FALSE(hasCopy(invoice));
        EXPECT_EQ(officeBooks(), before);
    }
    // The refusals must not have marked the invoice as received: the undamaged file still goes in,
    // and with both lines, as twice 100 with 21 per cent tax is 242.
    EXPECT_TRUE(received(sent()));
    EXPECT_EQ(copyOf(invoice)[sypohb::devcastka], 242);
}

// Three invoices leave the branch in three files and the middle one is held back, so the gap comes
// to light when the third file arrives. Whether the import asks, refuses at once or has nobody to
// ask, nothing of that file may be stored, and once the missing one is in, the same file has to
// pass.
TEST_F(Exchange, AFileThatSkipsADocumentIsRefused) {
    const struct {
        bool framed;
        bool refusedWithoutAsking;
        bool unattended = false; ///< an agent runs it, with nobody to answer
    } cases[] = {{true, false}, {false, false}, {true, true}, {true, false, true}};
    // The cases share both installations, so the document numbers run on from one case to the
    // next. Each case sets IMPRADU itself instead of relying on the value that the case before has
    // left.
    for (const auto& c : cases) {
        const DocumentNumber first = branch.write("FV", {{"A1", 1, 100}});
        ASSERT_TRUE(received(sent("PRVNI.EXP")));
        const DocumentNumber second = branch.write("FV", {{"A1", 2, 100}});
        const QString missing = sent("CHYBI.EXP");
        const DocumentNumber third = branch.write("FV", {{"A1", 3, 100}});
        const QString next = sent("DALSI.EXP", c.framed);
        firm.set("IMPRADU", c.refusedWithoutAsking, {.module = "SY", .unit = "00"});

        if (c.unattended) {
            Cursor tasks = firm.unit("SY").open(syjedn::table);
            // The alias eagent stands for the agent's run and lasts until the end of this block,
            // so it has to be alive during the import. No answer is scripted, as no question may
            // come up.
            const Alias agent("eagent", tasks);
            EXPECT_FALSE(received(next));
        } else {
            // With IMPRADU set the first message can just be acknowledged, without it the user
            // could go on and chooses Cancel. Both ways end in the second message and the refusal.
            user.expect("neidentifikovatelný doklad", c.refusedWithoutAsking ? Answer::Ok : Answer::Cancel)
                .expect("nenavazuje");
            EXPECT_FALSE(received(next));
        }
        EXPECT_FALSE(hasCopy(third)) << "nothing of the file is stored";
        user.verify();

        // The order matters: the file held back closes the gap, and after it the refused file is
        // accepted unchanged.
        EXPECT_TRUE(received(missing));
        EXPECT_TRUE(received(next));
        EXPECT_EQ(copyOf(third)[sypohb::devcastka], 363) << (c.framed ? "framed" : "without a frame");
        (void)first, (void)second;
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The head office's number FV0120260001 comes back to it as the exdoklad of a forwarded document.
// While the head office has not sent its own invoice, the equal number is a coincidence and the
// document is numbered anew; once it has, the same number means that the invoice has come home.
TEST_F(Exchange, ANumberThatOnlyLooksLikeOursIsAnotherInstallationsDocument) {
    const DocumentNumber own = office.header(DocumentNumber("FV0120260001"))[sypohb::doklad];
    const struct {
        bool sentFromHere;
        const char* becomes;
    } cases[] = {{false, "FV0120260002"}, {true, "FV0120260001"}};
    for (const auto& c : cases) {
        // The export leaves the trace by which the import knows its own document again. Nothing
        // takes that trace back, so the case without it has to run first.
        if (c.sentFromHere) {
            office.changeUnit("FV", {{syjedn::export_, "1"}});
            exportDocuments(firm.database(), {.file = folder + "/CENTRALA.EXP"});
        }
        // Forwarded by the branch from a third installation, where it was first written as FV0120260001.
        const DocumentNumber forwarded =
            branch.write("FV", {{"A1", 4, 100}}, {.fields = {{sypohb::exdoklad, own}}});
        ASSERT_TRUE(received(sent(c.sentFromHere ? "ZPET.EXP" : "CIZI.EXP")));
        // copyOf() is asked for the branch's number. In the second case it therefore finds the
        // head office's original invoice, which carries that number in its exdoklad after the
        // import.
        EXPECT_EQ(copyOf(forwarded)[sypohb::doklad].text(), c.becomes);
        EXPECT_EQ(office.header(own)[sypohb::prkod], "ALFA");
        // Back where it was made, the document keeps its own item beside the one it brings.
        EXPECT_EQ(office.header(own)[sypohb::devcastka], c.sentFromHere ? 605 : 121);
    }
}

TEST_F(Exchange, ADocumentBeingEditedWaitsForTheNextImport) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    ASSERT_TRUE(received(sent()));
    branch.edit(invoice, 0, 5);
    countEdit(invoice);
    const QString changed = sent("ZMENA.EXP");

    // Kept in a local, so that the sign of the login JINY0001 is held until the test ends. The
    // ajmeno written below names that login as the one who has the document open.
    const Lock otherLogin = holdSessionSign("JINY0001");
    Cursor headers = openHeaders(firm.unit("FV"));
    ASSERT_TRUE(headers.seek(copyOf(invoice)[sypohb::doklad]));
    headers.update({{sypohb::ajmeno, "JINY0001"}});
    // The refusals are shown as a text that could be edited or saved, and std::nullopt leaves it
    // without giving one back. The same words are kept in IMPCHYBY.TXT.
    user.expectInput("upravuje jiný uživatel", std::nullopt);
    EXPECT_FALSE(received(changed));
    EXPECT_TRUE(readText("DATA\\IMPCHYBY.TXT").contains("upravuje jiný uživatel"));
    EXPECT_EQ(copyOf(invoice)[sypohb::devcastka], 121) << "the editor's copy is not overwritten";
    EXPECT_EQ(copyOf(invoice)[sypohb::ajmeno], "JINY0001");

    // With the name cleared the document is free. The file is the very one refused before, and its
    // five pieces at 100 with tax make 605.
    headers.update({{sypohb::ajmeno, ""}});
    EXPECT_TRUE(received(changed)) << "it was not logged as received, so it comes again";
    EXPECT_EQ(copyOf(invoice)[sypohb::devcastka], 605);
}

// Ten pieces at 100 with tax are 1210,00, seven characters for a field narrowed to five. A
// shortened amount would be a wrong amount, so the export names the field and leaves the whole
// document out.
TEST_F(Exchange, ANumberTooWideForItsFieldKeepsTheDocumentBack) {
    // The layouts are opened without naming an installation and the branch's export goes by them
    // too, so changing the field here is enough.
    Cursor layout = openTable(expimp::table, "import");
    ASSERT_TRUE(layout.locate([](const Record& row) {
        return row[expimp::impkod] == "FV" && row[expimp::imptyp] == "0000" &&
               row[expimp::polozka] == "&.DEVCASTKA";
    }));
    layout.update({{expimp::delka, 5}});
    const DocumentNumber invoice = branch.write("FV", {{"A1", 10, 100}});

    user.expect("nebyl exportován: 1210,00 v poli DEVCASTKA je delší než 5");
    const ExportResult refused = exportDocuments(branch.unit("FV").firm(), {.file = folder + "/UZKY.EXP"});
    EXPECT_THAT(refused.refused, ElementsAre(invoice));
    // A refused document gets no entry in the export log and so still counts as unsent. That is
    // why the export after the field is widened takes it without any further edit.
    EXPECT_FALSE(latestExport(branch.unit("FV"), invoice.text()));

    layout.update({{expimp::delka, 15}});
    EXPECT_THAT(exportDocuments(branch.unit("FV").firm(), {.file = folder + "/SIRSI.EXP"}).documents,
                ElementsAre(invoice));
}

// hdat ends the period of the head office's FV unit on 10 March: the invoice of 2 March gets in,
// the one of 15 March does not. The refusal of the later one makes the answer false but does not
// take back the earlier one.
TEST_F(Exchange, OneRefusedDocumentFailsTheFileAndTheOthersStay) {
    office.changeUnit("FV", {{syjedn::hdat, Date(2026, 3, 10)}});
    const DocumentNumber early = branch.write("FV", {{"A1", 1, 100}});
    branch.on(Date(2026, 3, 15));
    const DocumentNumber late = branch.write("FV", {{"A1", 2, 100}});

    user.expectInput("nespadá do tohoto účetního období", std::nullopt);
    EXPECT_FALSE(received(sent()));
    EXPECT_TRUE(hasCopy(early));
    EXPECT_FALSE(hasCopy(late));
    EXPECT_TRUE(readText("DATA\\IMPCHYBY.TXT")
                    .contains("Doklad " + late.text() + " nelze naimportovat. Tento doklad nespadá"));
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// A file damaged on its way: bytes changed, lines lost or repeated, its end cut off.
QByteArray damaged(QByteArray file, unsigned seed) {
    // The sequence of this generator is fixed by the C++ standard, so a seed named in a failure
    // gives the same damage to the same file on every platform.
    std::mt19937 random(seed);
    // Gives an index from 0 to n - 1. The divisor is kept at 1 or more, because a remainder by
    // zero is undefined; for n = 0 the result is 0.
    const auto below = [&](qsizetype n) { return qsizetype(random() % std::max<qsizetype>(n, 1)); };
    // The seeds 1 to 40 share the four kinds of damage evenly: seed 4 changes bytes, 5 removes a
    // line, 6 repeats one and 7 cuts the end.
    switch (seed % 4) {
    case 0:
        for (int i = 0; i < 5; ++i)
            file[below(file.size())] = char(random());
        break;
    case 1: {
        // split() gives at least one element even for a file without a line end, so there is a
        // line to remove.
        QList<QByteArray> lines = file.split('\n');
        lines.removeAt(below(lines.size()));
        file = lines.join('\n');
        break;
    }
    case 2: {
        QList<QByteArray> lines = file.split('\n');
        // The copy goes in front of the line it repeats, so the two equal lines stand next to each
        // other.
        const qsizetype at = below(lines.size());
        lines.insert(at, lines[at]);
        file = lines.join('\n');
        break;
    }
    // The new length is below the old one, so at least one byte is lost. It can also come out as
    // 0, which leaves an empty file for the import to deal with.
    default: file.truncate(below(file.size()));
    }
    return file;
}

/// A user who reads what the program says and answers every question with its most cautious answer.
class Cautious : public Prompter {
public:
    int told = 0;

private:
    // The comma counts the message first and then returns the answer that the message itself gives
    // as its dismissal, so no kind of question needs a case of its own here.
    Answer showMessage(const Message& message) override { return ++told, message.dismissal(); }
    // A request for input, here and in the overrides below, gets std::nullopt, which stands for a
    // dialog left without a choice.
    std::optional<QString> showLineDialog(const LineRequest&) override { return std::nullopt; }
    std::optional<QString> showFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<Color> showColorDialog(Color) override { return std::nullopt; }
    std::optional<QString> showTextEditor(const TextRequest&) override { return ++told, std::nullopt; }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }
    void clearNotice() override {}
};

// The invoice has a serial number and a partner new to the head office, and its payment goes
// along, so the damage can hit lines of several kinds.
TEST_F(Exchange, ADamagedFileNeitherBreaksTheBooksNorStopsTheProgram) {
    const DocumentNumber invoice =
        branch.write("FV", {{"A1", 2, 100}, {"S", 1, 500, "01", {"SN1"}}}, {.partner = "BETA"});
    branch.pay(invoice);
    const QByteArray file = readBytes(sent());
    const QString path = folder + "/POSKOZENY.EXP";
    Cautious reader;
    // Which messages come up differs from one damaged file to the next and cannot be scripted. For
    // this scope the fixture's prompter gives way to one that can answer whatever is asked.
    const PrompterScope answering(reader);
    // What one file manages to store stays for the next, so the invariants are checked after each.
    // ASSERT stops at the first broken one, before later files hide which seed caused it.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        writeBytes(path, damaged(file, seed));
        // Error is the program's own refusal and an acceptable outcome. An exception of any
        // unrelated type is not caught here and fails the test. The answer of received() is left
        // open, since some damaged files may still be accepted.
        try {
            received(path);
        } catch (const Error& refused) {
            SUCCEED() << refused.what(); // a write that the rules refuse is told, as any other
        }
        ASSERT_THAT(brokenInvariants(office.unit("FV")), IsEmpty()) << "seed " << seed;
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(Exchange, CodeListRowsTravelBehindTheDocumentsAndKeepWhatTheFileLacks) {
    Cursor officeGoods = firm.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(officeGoods.seek("A1"));
    // ST1 here stands against ST9 at the branch. The file has no stredisko, so ST1 has to survive
    // the import, while popis, which the file does carry, has to follow the branch.
    officeGoods.update({{skcisl::stredisko, "ST1"}});
    Cursor branchGoods = branch.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(branchGoods.seek("A1"));
    branchGoods.update({{skcisl::popis, "Zboží A1 nově"}, {skcisl::stredisko, "ST9"}});

    const QString file = folder + "/CISELNIKY.EXP";
    exportDocuments(branch.unit("FV").firm(), {.file = file, .withCodeLists = true});
    // The export has written datexp into the row by its own access, so the row is sought again
    // before it is read.
    ASSERT_TRUE(branchGoods.seek("A1"));
    EXPECT_EQ(branchGoods[skcisl::datexp], Clock::today()) << "marked as sent";
    EXPECT_FALSE(received(file)) << "code-list rows alone store no document";

    ASSERT_TRUE(officeGoods.seek("A1"));
    EXPECT_EQ(officeGoods[skcisl::popis], "Zboží A1 nově");
    EXPECT_EQ(officeGoods[skcisl::stredisko], "ST1") << "the file does not carry it";
    EXPECT_EQ(officeGoods[skcisl::datexp], Date()) << "so that the head office sends it on";
    EXPECT_TRUE(officeGoods.seek("S")) << "a new row is added";
    EXPECT_TRUE(firm.unit("FV").open(obprtn::table, "partner").seek(branch.unit("FV").partnerUnit(), "BETA"));

    const QString again = folder + "/ZNOVU.EXP";
    // The first export has dated the rows, so the second finds A1 unchanged. The blank behind A1
    // in the searched text closes the code; without it a longer code that begins with A1 would be
    // taken for it.
    exportDocuments(branch.unit("FV").firm(), {.file = again, .withCodeLists = true});
    EXPECT_FALSE(readBytes(again).contains("SKCI1000A1 ")) << "an unchanged row is not sent again";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The confirmation goes to the address in the order's donazev, with a built-in text or with that
// of POTVROBJ.TXT when the file is there; without an address no mail goes. The mail routine is
// replaced by one that notes its arguments, so each case can compare the mail as a whole.
TEST_F(Exchange, AReceivedOrderIsConfirmedToItsCustomer) {
    branch.changeUnit("OP", {{syjedn::export_, "3"}, {syjedn::impkod, "OP"}});
    office.changeUnit("OP", {{syjedn::impkod, "OP"}, {syjedn::impno, "OP01"}});
    QStringList mails;
    registry().routine("TVOREMAIL", [&](const QString& text, const QString& subject, const QString& address,
                                        const QString& attachment, int, int) {
        mails << subject + " | " + address + " | " + text + (attachment.isEmpty() ? "" : " | " + attachment);
    });
    // In the second case the placeholder <<HESLO>> yields nothing, and the two full stops at the
    // end are the one in the partner's name and the one in the template. A null mail means that
    // none may be sent.
    const struct {
        const char* customer;
        const char* confirmationTemplate;
        const char* mail;
    } cases[] = {
        {"eva@example.cz", nullptr,
         "Potvrzení objednávky | eva@example.cz | Děkujeme za o nákup v našem obchodu.\r\nVaše objednávka "
         "byla "
         "zaregistrována.\r\nVaší objednávce byla přidělena identifikace: OP0120260001"},
        {"jan@example.cz", "Objednávka <<DOKLAD>> pro <<NAZEV>><<HESLO>>.",
         "Potvrzení objednávky | jan@example.cz | Objednávka OP0120260002 pro Beta s.r.o.."},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        mails.clear();
        // The template lies in a fixed place and outlasts a case, so the one written for the
        // second case has to be gone before the third, and the first must not find one left from
        // elsewhere.
        removeFile("POTVROBJ.TXT");
        if (c.confirmationTemplate)
            writeText("POTVROBJ.TXT", c.confirmationTemplate);
        const DocumentNumber order = branch.write(
            "OP", {{"A1", 5, 100}}, {.partner = "BETA", .fields = {{sypohb::donazev, c.customer}}});
        // &c - cases is the index of the case, which gives OBJEDNAVKA0.EXP, OBJEDNAVKA1.EXP and
        // OBJEDNAVKA2.EXP. The name sent still means the fixture's method here, because the record
        // called the same is declared further down.
        const QString file = sent(QString("OBJEDNAVKA%1.EXP").arg(&c - cases));
        EXPECT_TRUE(importDocuments(firm.database(), {.file = file, .confirmationMail = true}));
        ASSERT_TRUE(hasCopy(order));
        const std::vector<Record> items = office.lines(copyOf(order)[sypohb::doklad]);
        ASSERT_EQ(items.size(), 1u);
        const Record sent = branch.lines(order).front();
        // An order item keeps its quantity at several stages, and each has to come over with the
        // value that the branch holds. The field's name goes into the message, as the loop would
        // otherwise not tell which one differs.
        for (const Field<Decimal> level :
             {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo, skpzhb::dodano})
            EXPECT_EQ(items[0][level], sent[level]) << level.name().toStdString() << " as the branch has it";
        if (c.mail)
            EXPECT_THAT(mails, ElementsAre(c.mail));
        else
            EXPECT_THAT(mails, IsEmpty());
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The office knows the customer BETA with its login address, first name and surname; the order names its
// delivery and invoicing addresses. Each placeholder of the template takes its value trimmed.
TEST_F(Exchange, AConfirmationNamesThePartnersLoginAndTheOrdersAddresses) {
    branch.changeUnit("OP", {{syjedn::export_, "3"}, {syjedn::impkod, "OP"}});
    office.changeUnit("OP", {{syjedn::impkod, "OP"}, {syjedn::impno, "OP01"}});
    // <<ID>>, <<JMENO>> and <<PRIJMENI>> are filled from email2, funkce and kontakt of this
    // partner of the head office. The order sets none of the three, so their values in the mail
    // show that the partner was looked up.
    office.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."},
                               {obprtn::email2, "beta-login"},
                               {obprtn::funkce, "Eva"},
                               {obprtn::kontakt, "Malá"}});
    QStringList mails;
    registry().routine("TVOREMAIL",
                       [&](const QString& text, const QString& subject, const QString& address,
                           const QString&, int, int) { mails << subject + " | " + address + " | " + text; });
    removeFile("POTVROBJ.TXT");
    // The semicolons keep the eleven values apart, so one taken from a wrong field, missing or
    // left with blanks shows in the expected text.
    writeText("POTVROBJ.TXT", "<<ID>>;<<JMENO>>;<<PRIJMENI>>;<<NAZEV>>;<<ULICE>>;<<MESTO>>;<<PSC>>;"
                              "<<PRNAZEV>>;<<PRULICE>>;<<PRMESTO>>;<<PRPSC>>");
    const DocumentNumber order = branch.write("OP", {{"A1", 5, 100}},
                                              {.partner = "BETA",
                                               .fields = {{sypohb::donazev, "eva@example.cz"},
                                                          {sypohb::nazev, "Beta s.r.o."},
                                                          {sypohb::ulice, "Dlouhá 5"},
                                                          {sypohb::mesto, "Brno"},
                                                          {sypohb::psc, "602 00"},
                                                          {sypohb::prnazev, "Beta sklad"},
                                                          {sypohb::prulice, "Krátká 1"},
                                                          {sypohb::prmesto, "Olomouc"},
                                                          {sypohb::prpsc, "779 00"}}});
    EXPECT_TRUE(importDocuments(firm.database(), {.file = sent("POTVRZENI.EXP"), .confirmationMail = true}));
    ASSERT_TRUE(hasCopy(order));
    EXPECT_THAT(mails, ElementsAre("Potvrzení objednávky | eva@example.cz | beta-login;Eva;Malá;Beta s.r.o.;"
                                   "Dlouhá 5;Brno;602 00;Beta sklad;Krátká 1;Olomouc;779 00"));
    // The template is a plain file beside the tables, so it is taken away again; a later
    // confirmation that found it would not use the built-in text.
    removeFile("POTVROBJ.TXT");
}

TEST_F(Exchange, ADocumentKeepsTheSendersSerialWhereItIsFree) {
    const DocumentNumber taken = branch.write("FV", {{"A1", 1, 100}});
    // The branch's counter is moved on to 20260100, so its second invoice becomes FV0120260101, a
    // number free at the head office, while its first, FV0120260001, is occupied there. One file
    // thus tries both outcomes of keepNumbers.
    branch.changeUnit("FV", {{syjedn::ident, 20260100}});
    const DocumentNumber free = branch.write("FV", {{"A1", 2, 100}});
    ASSERT_EQ(free.text(), "FV0120260101");

    EXPECT_TRUE(importDocuments(firm.database(), {.file = sent(), .keepNumbers = true}));
    EXPECT_EQ(copyOf(free)[sypohb::doklad], free);
    EXPECT_EQ(copyOf(free)[sypohb::exdoklad], free);
    EXPECT_EQ(copyOf(free)[sypohb::cislodokl], copyOf(taken)[sypohb::cislodokl] + 1)
        << "the unit's visible number";
    EXPECT_EQ(copyOf(taken)[sypohb::doklad].text(), "FV0120260002") << "the head office has FV0120260001";
    EXPECT_TRUE(readText("DATA\\IMPCHYBY.TXT").contains("nemohl ponechat číslo FV0120260001"));
    // A kept number must not carry the unit's counter along: the next own invoice follows the
    // renumbered FV0120260002 and is not FV0120260102.
    EXPECT_EQ(office.write("FV", {{"A1", 1, 100}}).text(), "FV0120260003")
        << "and the unit's own numbers go on";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(Exchange, ALayoutCanCarryTheStockPriceOfAnOrderItem) {
    branch.changeUnit("OP", {{syjedn::export_, "3"}, {syjedn::impkod, "OP"}});
    // Adds a field to the item line of OP, computed by a formula from the item's cislopz. With
    // poradi 99 it comes last in the line, ten characters wide, which lets the loop below cut it
    // off from the right.
    openTable(expimp::table)
        .insert({{expimp::impkod, "OP"},
                 {expimp::imptyp, "0100"},
                 {expimp::poradi, 99},
                 {expimp::polozka, "EXPSKCENA(&.CISLOPZ)"},
                 {expimp::typ, "N"},
                 {expimp::delka, 10},
                 {expimp::desm, 2}});
    // The receipt at 80 has to come first, since the delivery takes its cost from the stock: the
    // four delivered pieces report 80,00 and not their selling price of 200. The second order is
    // not delivered and reports its own 150,00.
    branch.write("FP", {{"A1", 10, 80}});
    const DocumentNumber delivered = branch.write("OP", {{"A1", 4, 200}});
    branch.permit(delivered);
    branch.deliver(delivered);
    branch.write("OP", {{"A1", 1, 150}});

    QStringList prices;
    for (const QByteArray& line : readBytes(sent()).split('\n')) {
        // The first trimmed() takes off the carriage return that splitting at the line feed
        // leaves; with it the last ten characters would begin one too late. The second removes the
        // blanks in front of the number.
        if (line.mid(4, 4) == "0100")
            prices << QString::fromLatin1(line.trimmed().right(10)).trimmed();
    }
    EXPECT_THAT(prices, ElementsAre("80,00", "150,00")) << "the delivery's cost, else the item's own price";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(Exchange, TextsAreNumberedWithinTheirBlock) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    Cursor texts = branch.unit("FV").open(sydesc::table, "doklad");
    // Block A has three rows, the middle one empty, and block B has one. The head office counts
    // anew within each letter, so A2 arrives as A1 while B0 keeps its place.
    for (const auto& [typ, popis] :
         {std::pair{"A0", "Úvod"}, {"A1", ""}, {"A2", "Dodatek"}, {"B0", "Poznámka"}})
        texts.insert({{sydesc::doklad, invoice}, {sydesc::typ, typ}, {sydesc::popis, popis}});
    countEdit(invoice);
    ASSERT_TRUE(received(sent()));
    const auto textsOf = [&](const DocumentNumber& document) {
        QStringList rows;
        for (const Record& text : firm.unit("FV").open(sydesc::table, "doklad").startingWith(document))
            rows << text[sydesc::typ] + " " + text[sydesc::popis];
        return rows;
    };
    const DocumentNumber copy = copyOf(invoice)[sypohb::doklad];
    EXPECT_THAT(textsOf(copy), ElementsAre("A0 Úvod", "A1 Dodatek", "B0 Poznámka"))
        << "an empty row takes no place";

    // Without A0 the branch has the empty A1 and A2 left, so Dodatek has to move up to A0. The A1
    // that the head office stored before must go as well, or the same text would stand there
    // twice.
    ASSERT_TRUE(texts.seek(invoice, "A0"));
    texts.remove();
    countEdit(invoice);
    ASSERT_TRUE(received(sent("BEZUVODU.EXP")));
    EXPECT_THAT(textsOf(copy), ElementsAre("A0 Dodatek", "B0 Poznámka"));
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// Transfers of advances made at another installation, between documents that the head office has.
class Transfers : public Exchange {
protected:
    // The order is paid, so it has an advance to give away, and the invoice stands open with 1000
    // and tax, 1210. Both are written by the fixture's bookkeeper, whose own invoice comes before
    // them, so this one is FV0120260002.
    Transfers() {
        order = office.write("OP", {{"A1", 1, 1000}});
        office.pay(order);
        invoice = office.write("FV", {{"A1", 1, 1000}});
    }

    // The numbers are kept as text because their case has a meaning: small letters say that the
    // transfer was cancelled where it was made.
    struct Sent {
        QString paying;
        QString paid;
        Decimal amount;
    };

    // Encodes the lines by the layout that the import reads them with, so the test follows a
    // change of its fields. The header record is a blank one that carries the values to the
    // encoder and is not stored, and the file goes out without a frame.
    QString file(const std::vector<Sent>& transfers, const QString& name = "UHRADY.EXP") {
        const Layouts layouts = *Layouts::load();
        QString text;
        for (const Sent& s : transfers) {
            Record row = openHeaders(office.unit("FV")).newRecord();
            row.set({{sypohb::odoklad, DocumentNumber(s.paying)},
                     {sypohb::fdoklad, s.paid},
                     {sypohb::devcastka, s.amount}});
            text += encodeRecord("UHRA", "1000", *layouts.find("UHRA", "1000"), row) + "\r\n";
        }
        const QString path = folder + "/" + name;
        writeBytes(path, text.toLatin1());
        return path;
    }

    /// The transfers of UP01 with their amounts and live journal lines.
    QStringList transfers() const {
        QStringList rows;
        Cursor headers = openHeaders(firm.unit("UP"));
        // Walks the headers in the order of their numbers from the first one of UP01 until the
        // prefix ends. When there is none, at is false from the start and no field is read.
        for (bool at = headers.seek(Prefix{"UP01"}); at && headers[sypohb::doklad].text().startsWith("UP01");
             at = headers.skip(1)) {
            // The first text of a transfer joins its two document numbers with a > and adds
            // devcastka and castka; its postings follow as texts of their own. The test below
            // counts the transfers by that sign.
            rows << headers[sypohb::odoklad].text() + ">" + headers[sypohb::fdoklad] + " " +
                        headers[sypohb::devcastka].toString(2) + " " + headers[sypohb::castka].toString(2);
            rows << office.postings(headers[sypohb::doklad]);
        }
        return rows;
    }

    DocumentNumber order, invoice;
};

// Each step works on what the steps before it left. The invoice starts with 1210 to pay, so its
// rest goes to 710, 710, 910, 1210 and 1010, and devpouzit on the order has to equal the amount on
// the transfer each time.
TEST_F(Transfers, AnAdvancePaidOnAnOrderMovesToItsInvoice) {
    const QString o = order.text(), f = invoice.text();
    const Decimal full = office.openRest(invoice);
    const struct {
        std::vector<Sent> file;
        Decimal moved; ///< what stands on the transfer afterwards
    } steps[] = {
        {{{o, f, 500}}, 500},
        {{{o, f, 500}}, 500},                                  // the same file again changes nothing
        {{{o, f, 300}}, 300},                                  // another amount: the old lines are cancelled
        {{{o.toLower(), f.toLower(), 300}}, 0},                // cancelled where it was made
        {{{o, f, 200}, {o.toLower(), f.toLower(), 300}}, 200}, // the cancellation goes first
    };
    QStringList before;
    for (const auto& step : steps) {
        // Transfers store no document, so a file of nothing else answers false, applied or not.
        EXPECT_FALSE(received(file(step.file)));
        const QStringList now = transfers();
        // A cancelled transfer keeps its header with zero amounts, so the list may not be empty
        // after any step. The check also has to stand before now[0] is read.
        ASSERT_FALSE(now.isEmpty());
        EXPECT_TRUE(now[0].endsWith(step.moved.toString(2) + " " + step.moved.toString(2))) << now[0];
        EXPECT_EQ(office.openRest(invoice), full - step.moved) << now.join("\n").toStdString();
        EXPECT_EQ(office.header(order)[sypohb::devpouzit], step.moved);
        // Holds in the second step, where the repeated file must leave even the postings as they
        // were. In the first step there is nothing to compare with yet.
        if (step.moved == 500 && !before.isEmpty()) {
            EXPECT_EQ(now, before);
        }
        before = now;
        expectSound(now[0].toUtf8());
    }
    EXPECT_EQ(transfers().filter(">").size(), 1) << "one transfer between the two documents";
}

TEST_F(Transfers, ATransferThatCannotApplyYetIsLoggedAndTriedAgain) {
    // Foretells the number after the invoice's: the first eight characters stay and the last four
    // digits go up by one, so FV0120260002 gives FV0120260003, which nobody has written yet.
    const QString next = invoice.text().left(8) + zeroPadded(invoice.text().mid(8).toInt() + 1, 4);
    const QString waiting = file({{order.text(), next, 100}});
    user.expectInput("placený doklad " + next + " zde není", std::nullopt);
    EXPECT_FALSE(received(waiting)) << "the file is left to be imported again";
    EXPECT_THAT(transfers(), IsEmpty());

    // Writes the document that the transfer waits for and makes sure that it got the foretold
    // number; with another one the second import would be refused like the first.
    ASSERT_EQ(office.write("FV", {{"A1", 1, 100}}).text(), next);
    EXPECT_FALSE(received(waiting)) << "a transfer stores no document";
    user.verify();
    EXPECT_EQ(office.header(order)[sypohb::devpouzit], 100);

    // The other side of the check: now the paid document exists and the paying one does not.
    user.expectInput("platící doklad OP0199999999 zde není", std::nullopt);
    EXPECT_FALSE(received(file({{"OP0199999999", next, 100}}, "NIC.EXP")));
    user.verify();
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// Two pieces are received with SN1 and SN2, and SN9 is not among them. One unknown number is
// enough to refuse an issue, even beside a known one, while an issue that names no number passes.
TEST_F(Exchange, SerialNumbersAreKeptWhenTheirNumbersAreInStock) {
    office.addItem("S", {{skcisl::serno, true}});
    office.write("FP", {{"S", 2, 300, "01", {"SN1", "SN2"}}});
    const struct {
        QStringList numbers;
        bool kept;
    } cases[] = {
        {{"SN2"}, true}, {{"SN1", "SN2"}, true}, {{"SN9"}, false}, {{"SN2", "SN9"}, false}, {{}, true}};
    // The issues written by earlier cases do not use up a number for this check: SN2 passes in the
    // second case although the first has already written an issue with it.
    for (const auto& c : cases) {
        // An issue as the import holds it before the save: its items and their serial rows.
        const DocumentNumber issue = office.write("FV", {{"S", 2, 500, "01", c.numbers}});
        const Unit unit = office.unit("FV");
        // The working copies are narrowed to this issue by the padded number with which cislouc
        // begins, so rows of the issues from earlier cases stay out of the check.
        Cursor items = MkDoc(unit.open(skuchb::table), "cislouc", {Prefix{issue.padded()}});
        Cursor serials = MkDoc(unit.open(skschb::table), "cislouc", {Prefix{issue.padded()}});
        EXPECT_EQ(KONTRVYDAVANESN(unit, items, serials, "CISLOUC", false), c.kept)
            << c.numbers.join(",").toStdString();
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(Exchange, CodeListsMergeByTheirKeyAndACutFileIsRefusedWhole) {
    Database& sender = branch.unit("FV").firm();
    // In a lambda that returns nothing a failed ASSERT_TRUE leaves the lambda and not the test, so
    // it keeps update() from running on a row that was not found.
    const auto setting = [](Database& installation, const Changes& changes) {
        Cursor settings = Unit(installation, Sets{}).open(syexci::table, "soubor");
        ASSERT_TRUE(settings.seek("SKCISL01"));
        settings.update(changes);
    };
    // The sender's row says what goes out, with exppole limiting it to KOD and POPIS. The
    // receiver's row names the table it takes and, in impexpr, the key by which an incoming row
    // finds its counterpart.
    setting(sender, {{syexci::exportovat, "V"}, {syexci::exppole, "KOD,POPIS"}});
    setting(firm.database(), {{syexci::import, "SKCISL01"}, {syexci::impexpr, "KOD"}});
    Cursor theirs = branch.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(theirs.seek("A1"));
    theirs.update({{skcisl::popis, "Šroub M6 žárově zinkovaný"}});
    Cursor ours = firm.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(ours.seek("A1"));
    // kodz is not among the exported fields, so a merge that replaced whole rows instead of the
    // fields carried would lose MATER.
    ours.update({{skcisl::kodz, "MATER"}});
    const QString path = folder + "/CISELNIKY.ECI";
    writeCodeLists(sender, path, false);
    const QByteArray file = readBytes(path);

    // The accepted file has to stand last: what it merges stays, and the checks of the refused
    // ones need a head office that still lacks S and the new name. In the third case M8 replaces
    // M6 without changing the length, so the file has to be caught by its content.
    const struct {
        QByteArray file;
        bool accepted;
    } cases[] = {
        {file.left(file.size() - 5), false},                                         // cut in the mail
        {file.mid(frameLength).left(file.size() - frameLength - 5), false},          // cut, without a frame
        {file.left(frameLength) + file.mid(frameLength).replace("M6", "M8"), false}, // changed after framing
        {file, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readCodeLists(firm.database(), c.file), c.accepted);
        ASSERT_TRUE(ours.seek("A1"));
        EXPECT_EQ(ours[skcisl::popis] == "Šroub M6 žárově zinkovaný", c.accepted);
        EXPECT_EQ(ours[skcisl::kodz], "MATER") << "a field the file does not carry stays";
        EXPECT_EQ(ours.seek("S"), c.accepted) << "a row the head office lacks is added";
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(Exchange, StockStatesAreWrittenWhereThereIsStock) {
    office.write("FP", {{"A1", *Decimal::parse(std::string_view("12.5")), 100}});
    office.addItem("B2");
    const QString path = folder + "/STAV.EST";
    user.expect("Byl vytvořen exportní soubor");
    EXPORTSTAVU(path, false);
    // The line holds 01, the code filled up to 15 characters, the quantity in 12 characters with a
    // comma and three decimals, and the line end. The piece on the constructor's invoice is not
    // taken off the 12,5 received.
    EXPECT_EQ(readBytes(path), "01A1" + QByteArray(13, ' ') + "      12,500\r\n") << "B2 has none";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// A clerk of the head office who may not write everything that a file brings: the import leaves what the
/// windows' buttons would not let them write, and names it.
TEST_F(Exchange, ADocumentThatTheUserMayNotAddOrChangeIsNamedAndLeft) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 2, 100}});
    const QString first = sent("PRVNI.EXP");
    // Adding a document goes by the right INS. The refusal must leave neither a copy nor a trace
    // of the file as received, since the same file has to be accepted once the right is back.
    firm.set("INS", false, {"FV"});
    user.expectInput("nemá právo zakládat doklady jednotky FV01", std::nullopt);
    EXPECT_FALSE(received(first));
    EXPECT_FALSE(hasCopy(invoice));
    user.verify();

    firm.set("INS", true, {"FV"});
    ASSERT_TRUE(received(first)) << "with the right, as before";
    EXPECT_EQ(copyOf(invoice)[sypohb::devcastka], 242);

    // Changing a copy that exists goes by EDIT; INS, which the user has again by now, does not
    // help. The copy stays at two pieces and 242 until EDIT is back, and then becomes five pieces
    // and 605.
    branch.edit(invoice, 0, 5);
    countEdit(invoice);
    const QString changed = sent("ZMENA.EXP");
    firm.set("EDIT", false, {"FV"});
    user.expectInput("nemá právo opravovat doklady jednotky FV01", std::nullopt);
    EXPECT_FALSE(received(changed));
    EXPECT_EQ(copyOf(invoice)[sypohb::devcastka], 242);
    user.verify();

    firm.set("EDIT", true, {"FV"});
    EXPECT_TRUE(received(changed)) << "it was not logged as received, so it comes again";
    EXPECT_EQ(copyOf(invoice)[sypohb::devcastka], 605);
}

TEST_F(Exchange, TheImportOfDocumentsIsRefusedToWhoMayWriteNoDocumentAtAll) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 2, 100}});
    const QString file = sent();
    // Takes both rights away in the module of each unit that the firm lists. A single one left
    // over would be enough to open the import, as the end of the test shows.
    for (const Record& unit : firm.database().open(syjedn::table.inSet("00")).all())
        for (const char* right : {"INS", "EDIT"})
            firm.set(right, false, {.module = unit[syjedn::modul]});
    // SMIIMPDOKL answers whether the import is open to the user without telling them anything, so
    // it is called before a message is scripted. IMPORT refuses with the reason.
    EXPECT_FALSE(registry().call("SMIIMPDOKL", {}).logical());
    user.expect("Nemáte právo zakládat ani opravovat doklady v žádné jednotce");
    EXPECT_FALSE(registry().call("IMPORT", {file}).logical());
    EXPECT_FALSE(hasCopy(invoice));
    user.verify();

    // INS in FV alone opens the import again, though the other rights are still missing, and it is
    // also all that this file of one new invoice needs.
    firm.set("INS", true, {"FV"});
    EXPECT_TRUE(registry().call("SMIIMPDOKL", {}).logical());
    EXPECT_TRUE(registry().call("IMPORT", {file}).logical());
    EXPECT_TRUE(hasCopy(invoice));
}

TEST_F(Exchange, TheCodeListMergeLeavesAndNamesTheRowsThatTheUserMayNotWrite) {
    Database& sender = branch.unit("FV").firm();
    Cursor settings = Unit(sender, Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update({{syexci::exportovat, "V"}, {syexci::exppole, "KOD,POPIS"}});
    Cursor own = firm.unit("SY").open(syexci::table, "soubor");
    ASSERT_TRUE(own.seek("SKCISL01"));
    own.update({{syexci::import, "SKCISL01"}, {syexci::impexpr, "KOD"}});
    Cursor theirs = branch.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(theirs.seek("A1"));
    theirs.update({{skcisl::popis, "Šroub M6"}});
    const QString path = folder + "/CISELNIKY.ECI";
    writeCodeLists(sender, path, false);

    // A1 exists at the head office, so its row goes by EDIT; S is new there and goes by INS. The
    // cases try each combination of the two rights: a row that is left has to be named, and the
    // other row of the same file still goes through.
    const struct {
        bool ins, edit;
        bool changed, added;
        QStringList left;
    } cases[] = {
        {true, false, false, true, {"SKCISL01 A1: větu nemáte právo opravit"}},
        {false, true, true, false, {"SKCISL01 S: větu nemáte právo přidat"}},
        {false,
         false,
         false,
         false,
         {"SKCISL01 A1: větu nemáte právo opravit", "SKCISL01 S: větu nemáte právo přidat"}},
        {true, true, true, true, {}},
    };
    Cursor ours = firm.unit("SK").open(skcisl::table, "kod");
    // Puts back the same start for each case, A1 under its old name and no S, because the case
    // before may have changed the one and added the other.
    for (const auto& c : cases) {
        ASSERT_TRUE(ours.seek("A1"));
        ours.update({{skcisl::popis, "Zboží A1"}});
        if (ours.seek("S"))
            ours.remove();
        firm.set("INS", c.ins, {"SK", "CISL"});
        firm.set("EDIT", c.edit, {"SK", "CISL"});
        QStringList left;
        // The answer is true even when rows were left, so a caller learns of them from the list
        // and not from the result.
        EXPECT_TRUE(readCodeLists(firm.database(), readBytes(path), &left));
        EXPECT_EQ(left, c.left);
        ASSERT_TRUE(ours.seek("A1"));
        EXPECT_EQ(ours[skcisl::popis] == "Šroub M6", c.changed);
        EXPECT_EQ(ours.seek("S"), c.added);
    }

    // The menu's import tells them which rows it left.
    ASSERT_TRUE(ours.seek("S"));
    // S is there from the last case, which had both rights. It is removed so that the file has a
    // row to add again; INS is then withdrawn while EDIT still stands, so S is the one row to be
    // named.
    ours.remove();
    firm.set("INS", false, {"SK", "CISL"});
    user.expectInput("Import číselníků", path).expect("SKCISL01 S: větu nemáte právo přidat");
    IMPORTCISL();
    user.verify();
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The branch's item list is sent new rows only ("N"), then new and changed rows ("A"). Of the rows last sent
// yesterday, the one changed yesterday and the one without a change made today go again in "A"; the one
// changed the day before, and the one without a change made three days ago, stay. A row never sent goes in
// both. Each row that goes is dated today where it was sent.
TEST_F(Exchange, TheCodeListModesSendNewRowsOrNewAndChangedOnes) {
    Database& sender = branch.unit("FV").firm();
    const Date today = Clock::today();
    // In mode A a row goes when its last change, or its creation where it has none, is not earlier
    // than datexp. The equal day of N1 counts, because datexp is a date without a time and cannot
    // tell a change made before the sending from one made after it.
    const struct {
        const char* kod;
        Date datexp;
        std::optional<Date> datopra, datzada;
        bool inNew, inChanged;
    } rows[] = {
        {"A1", Date(), today - 5, {}, true, true},
        {"N1", today - 1, today - 1, {}, false, true},
        {"N2", today - 1, today - 2, {}, false, false},
        {"N3", today - 1, std::nullopt, today, false, true},
        {"N4", today - 1, std::nullopt, today - 3, false, false},
    };
    // A1 comes from the fixture. The others are added on both sides, so that the head office has a
    // row to read in the checks whether or not the file brought it.
    for (const auto& r : rows)
        if (QString(r.kod) != "A1") {
            branch.addItem(r.kod);
            office.addItem(r.kod);
        }
    Cursor settings = Unit(sender, Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    Cursor own = firm.unit("SY").open(syexci::table, "soubor");
    ASSERT_TRUE(own.seek("SKCISL01"));
    own.update({{syexci::import, "SKCISL01"}, {syexci::impexpr, "KOD"}});
    Cursor theirs = branch.unit("SK").open(skcisl::table, "kod");
    Cursor ours = firm.unit("SK").open(skcisl::table, "kod");
    // An export dates the rows that it sends, so each mode first sets all dates and names again;
    // otherwise mode A would meet A1 as already sent by mode N.
    for (const char* mode : {"N", "A"}) {
        settings.update({{syexci::exportovat, mode}, {syexci::exppole, "KOD,POPIS"}});
        for (const auto& r : rows) {
            ASSERT_TRUE(theirs.seek(QString(r.kod)));
            // The names are made to differ on the two sides: after the import the new one shows
            // that the row came and the old one that it did not.
            theirs.update({{skcisl::popis, QString("nový ") + r.kod},
                           {skcisl::datexp, r.datexp},
                           {skcisl::datopra, r.datopra ? DateTime(*r.datopra, 10) : DateTime()},
                           {skcisl::datzada, DateTime(r.datzada.value_or(today - 30), 10)}});
            ASSERT_TRUE(ours.seek(QString(r.kod)));
            ours.update({{skcisl::popis, "starý"}});
        }
        // Each mode has a file of its own, as an export into an existing file adds its blocks
        // behind those already there.
        const QString path = folder + "/REZIM" + mode + ".ECI";
        writeCodeLists(sender, path, false);
        ASSERT_TRUE(readCodeLists(firm.database(), readBytes(path))) << mode;
        for (const auto& r : rows) {
            const bool goes = QString(mode) == "N" ? r.inNew : r.inChanged;
            ASSERT_TRUE(ours.seek(QString(r.kod)));
            EXPECT_EQ(ours[skcisl::popis].trimmed(), goes ? QString("nový ") + r.kod : "starý")
                << mode << r.kod;
            ASSERT_TRUE(theirs.seek(QString(r.kod)));
            EXPECT_EQ(theirs[skcisl::datexp], goes ? today : r.datexp) << mode << r.kod;
        }
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The code-list export into a named file adds its blocks behind what the file holds, framed or, when asked,
// not; without a file it takes the next number of the firm's own counter of code-list files, 999 being
// followed by 000, and leaves the counter of document files alone.
TEST_F(Exchange, TheCodeListExportAppendsToANamedFileOrNumbersItsOwnFile) {
    Cursor settings = firm.unit("SY").open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update({{syexci::exportovat, "V"}, {syexci::exppole, "KOD,POPIS"}});
    // Each call has to report its file and answer true. verify() stands inside, so a message that
    // failed to come is noticed at the call that owed it and not at a later one.
    const auto exported = [&](const std::vector<Value>& arguments) {
        user.expect("Byl vytvořen exportní soubor");
        EXPECT_TRUE(registry().call("EXPORTCISL", arguments).logical());
        user.verify();
    };
    const QString plain = folder + "/BEZHLAVY.ECI";
    exported({plain, true});
    const QByteArray once = readBytes(plain);
    ASSERT_FALSE(once.startsWith("EE"));
    const auto blocks = eciBlocks(once);
    // Blocks that could not be read must not be dereferenced, and an empty list would let the
    // doubled count below hold for nothing, as twice zero is zero.
    ASSERT_TRUE(blocks && !blocks->empty());
    exported({plain, true});
    const QByteArray twice = readBytes(plain);
    EXPECT_TRUE(twice.startsWith(once)) << "what the file held stays in front";
    const auto again = eciBlocks(twice);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 2 * blocks->size()) << "the same blocks once more, behind it";

    const QString framed = folder + "/SHLAVOU.ECI";
    exported({framed, false});
    // A framed file begins with EE and the byte 5. Beyond that mark, OVERIMPSB() has to accept the
    // file as one of the kind ECI.
    EXPECT_TRUE(readBytes(framed).startsWith(QByteArray("EE\x05", 3)));
    EXPECT_TRUE(OVERIMPSB(readBytes(framed), "ECI"));

    // lexpci stands at 999, so the next file has to be number 000 and the counter has to become 0.
    // lastexp gets a value of its own to show that this export does not touch it.
    workAreas::get("main").update({{symain::ackod, "ABC"}, {symain::lexpci, 999}, {symain::lastexp, 5}});
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
    // With no file named, the user's pathexp decides the folder; it is given with its closing
    // slash. The file's name is then E, the ackod, a dash and three digits.
    users.update({{sylusk::pathexp, folder + "/"}});
    exported({Value(), Value()});
    EXPECT_TRUE(fileExists(folder + "/EABC-000.ECI"));
    EXPECT_EQ(firmRow()[symain::lexpci], 0);
    EXPECT_EQ(firmRow()[symain::lastexp], 5);
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// Sets the branch to send its chart of accounts, which keeps no day of export, in the given mode, with the
/// account and its name, and the office to merge it by the account.
void sendChartOfAccounts(Bookkeeper& branch, Bookkeeper& office, const QString& mode,
                         const QString& condition) {
    // Each side is asked for the name of its own table, so the function does not rest on the two
    // being equal. The branch's row is kept under the branch's name, and the office's row names
    // the branch's table in import.
    const QString theirs = branch.unit("FV").open(uctype::table).tableName();
    const QString ours = office.unit("FV").open(uctype::table).tableName();
    Cursor settings = Unit(branch.unit("FV").firm(), Sets{}).open(syexci::table, "soubor");
    // The chart may have no row in the exchange list yet. An inserted row becomes the current one,
    // so the update below serves both an old row and a new one.
    if (!settings.seek(theirs))
        settings.insert({{syexci::soubor, theirs}});
    settings.update(
        {{syexci::exportovat, mode}, {syexci::exppole, "UCETNO,POPIS"}, {syexci::exppodm, condition}});
    Cursor own = office.unit("SY").open(syexci::table, "soubor");
    if (!own.seek(ours))
        own.insert({{syexci::soubor, ours}});
    own.update({{syexci::import, theirs}, {syexci::impexpr, "UCETNO"}});
}

// The chart keeps no day of export, so every mode sends every account that meets the condition: the branch
// renames two accounts, the condition takes the second only, and in modes "N", "A" and "V" alike the office
// gets the second's new name and keeps its own for the first.
TEST_F(Exchange, TheCodeListModesSendEveryRowOfATableWithoutADayOfExport) {
    Cursor theirs = branch.unit("FV").open(uctype::table, "ucetno");
    Cursor ours = office.unit("FV").open(uctype::table, "ucetno");
    ASSERT_TRUE(theirs.top());
    // The first two accounts of the chart serve, whatever their numbers are. Both sides have them,
    // since the branch's tables were copied from the firm's.
    const QString kept = theirs[uctype::ucetno];
    ASSERT_TRUE(theirs.skip(1));
    const QString sentOne = theirs[uctype::ucetno];
    ASSERT_FALSE(sentOne.startsWith(kept.trimmed()) && kept.trimmed().size() > 1)
        << "the condition would take both";
    for (const char* mode : {"N", "A", "V"}) {
        sendChartOfAccounts(branch, office, mode, "FOR UCETNO = \"" + sentOne.trimmed() + "\"");
        for (const QString& account : {kept, sentOne}) {
            ASSERT_TRUE(theirs.seek(account));
            // The mode is part of the new name, so a name left from the mode before cannot pass
            // for the one just sent.
            theirs.update({{uctype::popis, QString("Nový název ") + mode}});
            ASSERT_TRUE(ours.seek(account));
            ours.update({{uctype::popis, "Starý název"}});
        }
        const QString path = folder + "/UCTY" + mode + ".ECI";
        writeCodeLists(branch.unit("FV").firm(), path, false);
        user.expectInput("Import číselníků", path);
        EXPECT_TRUE(IMPORTCISL()) << mode;
        user.verify();
        ASSERT_TRUE(ours.seek(sentOne));
        EXPECT_EQ(ours[uctype::popis].trimmed(), QString("Nový název ") + mode) << mode;
        ASSERT_TRUE(ours.seek(kept));
        EXPECT_EQ(ours[uctype::popis].trimmed(), "Starý název") << mode;
    }
}

// A code-list file written without its header begins with the first table's name; it is read from its first
// byte, and both its tables arrive: the item's and the account's new names.
TEST_F(Exchange, TheCodeListExportWithoutAHeaderIsReadWhole) {
    Cursor items = Unit(branch.unit("FV").firm(), Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(items.seek("SKCISL01"));
    items.update({{syexci::exportovat, "V"}, {syexci::exppole, "KOD,POPIS"}, {syexci::exppodm, ""}});
    Cursor own = firm.unit("SY").open(syexci::table, "soubor");
    ASSERT_TRUE(own.seek("SKCISL01"));
    own.update({{syexci::import, "SKCISL01"}, {syexci::impexpr, "KOD"}});
    sendChartOfAccounts(branch, office, "V", "");
    Cursor theirGoods = branch.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(theirGoods.seek("A1"));
    theirGoods.update({{skcisl::popis, "Šroub M8"}});
    Cursor theirs = branch.unit("FV").open(uctype::table, "ucetno");
    ASSERT_TRUE(theirs.top());
    const QString account = theirs[uctype::ucetno];
    theirs.update({{uctype::popis, "Pokladna pobočky"}});

    const QString path = folder + "/BEZHLAVY.ECI";
    // The last argument leaves the header out. A reader that skipped the length of a header all
    // the same would lose the start of the first table, which is why the rows of both tables are
    // checked afterwards.
    writeCodeLists(branch.unit("FV").firm(), path, true);
    // Without this check the test would also pass on a framed file and say nothing about the plain
    // one.
    ASSERT_FALSE(readBytes(path).startsWith("EE"));
    user.expectInput("Import číselníků", path);
    EXPECT_TRUE(IMPORTCISL());
    user.verify();
    Cursor ourGoods = firm.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(ourGoods.seek("A1"));
    EXPECT_EQ(ourGoods[skcisl::popis].trimmed(), "Šroub M8");
    Cursor ours = office.unit("FV").open(uctype::table, "ucetno");
    ASSERT_TRUE(ours.seek(account));
    EXPECT_EQ(ours[uctype::popis].trimmed(), "Pokladna pobočky");
}

// A framed code-list file whose checksum or length holds the byte of a line end (10 or 13) is read as any
// other: the item's name is changed until the header holds one, and that name arrives.
TEST_F(Exchange, TheCodeListExportIsReadWholeWhenItsHeaderHoldsALineEnd) {
    Cursor settings = Unit(branch.unit("FV").firm(), Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update({{syexci::exportovat, "V"}, {syexci::exppole, "KOD,POPIS"}, {syexci::exppodm, ""}});
    Cursor own = firm.unit("SY").open(syexci::table, "soubor");
    ASSERT_TRUE(own.seek("SKCISL01"));
    own.update({{syexci::import, "SKCISL01"}, {syexci::impexpr, "KOD"}});
    Cursor theirGoods = branch.unit("SK").open(skcisl::table, "kod");
    const QString path = folder + "/KONCERADKU.ECI";
    QString name;
    // The frame depends on the content, so each new name gives another header. The search ends
    // after 5000 tries at the latest; when it succeeds it stops at once, so name belongs to the
    // file that is on the disk.
    for (int i = 0; i < 5000 && name.isEmpty(); ++i) {
        ASSERT_TRUE(theirGoods.seek("A1"));
        theirGoods.update({{skcisl::popis, "Šroub " + QString::number(i)}});
        // The export adds to a file that exists. Without the removal the file would pile up the
        // blocks of all tries, with the header of the first still in front.
        if (fileExists(path))
            removeFile(path);
        writeCodeLists(branch.unit("FV").firm(), path, false);
        const QByteArray header = readBytes(path).left(13);
        ASSERT_TRUE(header.startsWith(QByteArray("EE\x05", 3)));
        // The three bytes of the mark are passed over and the eight behind them, 3 to 10 counted
        // from 0, are searched. A reader that worked by lines would break the header at such a
        // byte.
        if (header.mid(3, 8).contains('\n') || header.mid(3, 8).contains('\r'))
            name = "Šroub " + QString::number(i);
    }
    ASSERT_FALSE(name.isEmpty()) << "no name gave a line end in the header";
    user.expectInput("Import číselníků", path);
    EXPECT_TRUE(IMPORTCISL());
    user.verify();
    Cursor ourGoods = firm.unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(ourGoods.seek("A1"));
    EXPECT_EQ(ourGoods[skcisl::popis].trimmed(), name);
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// Where the document export offers its file by mail, so does the code-list export: agreed, the file goes to
// the main export's recipient, with the text and subject "Export číselníků " and the file's name.
TEST_F(Exchange, TheCodeListExportOffersItsFileByMail) {
    Cursor settings = firm.unit("SY").open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    settings.update({{syexci::exportovat, "V"}, {syexci::exppole, "KOD,POPIS"}});
    QStringList mails;
    // Takes the arguments as a span, where the other tests name them one by one. The first four
    // are kept: text, subject, address and attachment.
    registry().routine("TVOREMAIL", [&](std::span<Value> arguments) {
        QStringList shown;
        for (const Value& argument : arguments.first(4))
            shown << argument.text();
        mails << shown.join(" | ");
        return Value(true);
    });
    const QString file = folder + "/POSTOU.ECI";
    // The offer to mail comes after the message about the file, and the answers are scripted in
    // that order. Agreeing with Ok has to lead to a single call of TVOREMAIL.
    user.expect("Byl vytvořen exportní soubor");
    user.expect("Chcete soubor odeslat e-mailem?", Answer::Ok);
    EXPECT_TRUE(registry().call("EXPORTCISL", {file, false}).logical());
    user.verify();
    ASSERT_EQ(mails.size(), 1);
    // The beginning covers the text and the subject, the end covers the attached file. The
    // recipient stands between them and is not compared.
    EXPECT_TRUE(mails[0].startsWith("Export číselníků POSTOU.ECI | Export číselníků POSTOU.ECI | "))
        << mails[0].toStdString();
    EXPECT_TRUE(mails[0].endsWith("POSTOU.ECI")) << mails[0].toStdString();
}

} // namespace
} // namespace tavelorn
