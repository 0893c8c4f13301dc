// The export of a selection of documents into one exchange file as an export definition calls it by name,
// with the headers selected: what goes into the file, what the export log keeps of it, the groups that are
// passed over, the code-list rows that follow the documents, and what the user is told.

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/code_page.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A firm whose issued invoices (FV01) export and whose received invoices (FP01) do not; the headers of the
/// issued invoices are selected under the alias "vyber".
class SelectionExportEdges : public testing::Test {
protected:
    SelectionExportEdges() {
        books.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        books.addItem("A1");
        books.addItem("S", {{skcisl::serno, true}});
        makeFolder("VYSTUP");
    }

    // Every unit of the test firm keeps its headers, texts and export log in the document set 01.

    /// Two invoices: 2 × A1 and the numbered S (SN1), then 1 × A1.
    void writeInvoices() {
        books.write("FP", {{"A1", 10, 50}, {"S", 1, 300, "01", {"SN1"}}});
        first = books.write("FV", {{"A1", 2, 100}, {"S", 1, 500, "01", {"SN1"}}});
        second = books.write("FV", {{"A1", 1, 100}});
    }

    /// Runs the export by name with the headers selected and takes the message it ends with.
    void run(const QString& file, bool skipSent = false, const QString& type = {}, bool codeLists = false) {
        const Alias alias("vyber", *selected);
        const Selection chosen("vyber");
        user.start([&] {
            registry().call("SYEXPORT", {file, skipSent ? Value(true) : Value(),
                                         codeLists ? Value(true) : Value(), type});
            selectedAfter = workAreas::selected();
        });
        user.sees("Export byl dokončen.\n\nByl vytvořen exportní soubor \n" + file);
        EXPECT_EQ(user.title(), "Informace");
        user.click("OK");
    }

    static QStringList lines(const QString& file) {
        return decode(readBytes(file)).split("\r\n", Qt::SkipEmptyParts);
    }
    static QStringList documentsIn(const QString& file) {
        QStringList documents;
        for (const QString& line : lines(file))
            if (line.mid(4, 4) == "0000")
                documents << line.mid(8, 12);
        return documents;
    }
    /// The record types of the lines of one document, its header line first.
    static QStringList typesOf(const QString& file, const DocumentNumber& document) {
        QStringList types;
        bool inside = false;
        for (const QString& line : lines(file)) {
            if (line.mid(4, 4) == "0000")
                inside = line.mid(8, 12) == document.text();
            if (inside)
                types << line.mid(4, 4);
        }
        return types;
    }
    std::vector<Record> log(const DocumentNumber& document) const {
        std::vector<Record> rows;
        for (const Record& row :
             books.unit("FV").open(syeist::table, "cislopz").startingWith(Prefix{document.text()}))
            rows.push_back(row);
        return rows;
    }
    QStringList logNames(const DocumentNumber& document) const {
        QStringList names;
        for (const Record& row : log(document))
            names << row[syeist::cislopz] + " " + row[syeist::soubor];
        return names;
    }
    /// As the document window counts an edit when it opens the document for it.
    void countEdit(const DocumentNumber& document) {
        Cursor headers = openHeaders(books.unitOf(document));
        ASSERT_TRUE(headers.seek(document));
        ASSERT_TRUE(ZamkniD(headers, CountEdit::Yes));
        OdemkniD(headers);
    }

    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books{session().firm()};
    Cursor selection = openHeaders(books.unit("FV"));
    Cursor* selected = &selection;
    QString selectedAfter;
    DocumentNumber first, second;
};

TEST_F(SelectionExportEdges, ADocumentSentWithoutATypeIsLoggedUnderItsNumberAloneAndNotSentTwice) {
    writeInvoices();
    writeText("VYSTUP\\VYBER.EXP", "STARY OBSAH\r\n");
    run("VYSTUP\\VYBER.EXP");

    EXPECT_EQ(selectedAfter.toLower(), "vyber") << "the selection is selected again";
    EXPECT_THAT(documentsIn("VYSTUP\\VYBER.EXP"), ElementsAre(first.text(), second.text()))
        << "what the file held before is gone";
    // Header, the two items, the serial number after its item; the unpaid invoice's journal lines are all of
    // its own posting, which does not travel.
    EXPECT_THAT(typesOf("VYSTUP\\VYBER.EXP", first), ElementsAre("0000", "0100", "0100", "0110"));
    EXPECT_TRUE(lines("VYSTUP\\VYBER.EXP")[0].endsWith(QString(9, u' ') + "0"))
        << "version 0 in ten characters";
    const std::vector<Record> rows = log(first);
    ASSERT_EQ(rows.size(), 1u);
    const Record& row = rows[0];
    EXPECT_EQ(row[syeist::cislopz], first.text()) << "the number followed by blanks";
    EXPECT_EQ(row[syeist::datum], Clock::today());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(row[syeist::cas]).hasMatch())
        << row[syeist::cas].toStdString();
    EXPECT_EQ(row[syeist::prkod], "ALFA");
    EXPECT_EQ(row[syeist::soubor], "VYBER.EXP");
    EXPECT_EQ(row[syeist::stav], 1);
    EXPECT_EQ(row[syeist::verze], 0);
    EXPECT_TRUE(row[syeist::export_]);

    // Skipping what went under no type leaves nothing; the file is made and told of all the same.
    run("VYSTUP\\ZNOVU.EXP", true);
    EXPECT_TRUE(fileExists("VYSTUP\\ZNOVU.EXP"));
    EXPECT_THAT(lines("VYSTUP\\ZNOVU.EXP"), IsEmpty());

    countEdit(second);
    run("VYSTUP\\ZMENA.EXP", true);
    EXPECT_THAT(documentsIn("VYSTUP\\ZMENA.EXP"), ElementsAre(second.text()));
    EXPECT_TRUE(lines("VYSTUP\\ZMENA.EXP")[0].endsWith(QString(9, u' ') + "1")) << "its version 1";
    EXPECT_EQ(log(second).back()[syeist::verze], 1);
}

TEST_F(SelectionExportEdges, TypesOfTenCharactersAreToldApartByTheirLastCharacters) {
    writeInvoices();
    run("VYSTUP\\P1.EXP", true, "POBOCKA-01");
    run("VYSTUP\\P2.EXP", true, "POBOCKA-02");
    run("VYSTUP\\P1B.EXP", true, "POBOCKA-01");

    EXPECT_THAT(documentsIn("VYSTUP\\P1.EXP"), ElementsAre(first.text(), second.text()));
    EXPECT_THAT(documentsIn("VYSTUP\\P2.EXP"), ElementsAre(first.text(), second.text()))
        << "another type has sent nothing yet";
    EXPECT_THAT(documentsIn("VYSTUP\\P1B.EXP"), IsEmpty());
    EXPECT_THAT(logNames(first), testing::UnorderedElementsAre(first.text() + "POBOCKA-01 P1.EXP",
                                                               first.text() + "POBOCKA-02 P2.EXP"));
}

TEST_F(SelectionExportEdges, GroupsThatCannotBeSentArePassedOverAndTheDocumentsAfterThemGo) {
    writeInvoices();
    // Rows of the headers that name no module, a unit that is not in the unit table and a unit that does not
    // export; they come first in the order of the serial numbers.
    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(first));
    const Record copied = headers.record();
    WriteContext asStored;
    asStored.servisni_stav = true;
    const QStringList strangers{"XX0100000001", "FV0900000002", "FP0100000004"};
    for (const QString& number : strangers)
        headers.insert(Record(copied).set({{sypohb::doklad, DocumentNumber(number)}}), asStored);
    selection.addIndex("serial", Formula("RIGHT(DOKLAD, 8) + LEFT(DOKLAD, 4)"));
    selection.orderBy("serial");
    ASSERT_LT(QString("00000004"), first.text().right(8));

    run("VYSTUP\\VYBER.EXP");
    EXPECT_THAT(documentsIn("VYSTUP\\VYBER.EXP"), ElementsAre(first.text(), second.text()));
    for (const QString& number : strangers)
        EXPECT_THAT(log(DocumentNumber(number)), IsEmpty()) << number.toStdString();
    EXPECT_EQ(log(first).size(), 1u);
}

TEST_F(SelectionExportEdges, ASelectedNumberWithoutItsHeaderIsPassedOverAndTextsGoWithTheirDocument) {
    writeInvoices();
    // A selection of the documents' texts: one of a document that has no header, one of the first invoice.
    Cursor texts = books.unit("FV").open(sydesc::table, "doklad");
    const DocumentNumber missing("FV0100000009");
    texts.insert({{sydesc::doklad, missing}, {sydesc::typ, "A1"}, {sydesc::popis, "Bez dokladu"}});
    texts.insert({{sydesc::doklad, first}, {sydesc::typ, "A1"}, {sydesc::popis, "Děkujeme za objednávku"}});
    selected = &texts;

    run("VYSTUP\\TEXTY.EXP");
    EXPECT_THAT(documentsIn("VYSTUP\\TEXTY.EXP"), ElementsAre(first.text()));
    EXPECT_THAT(typesOf("VYSTUP\\TEXTY.EXP", first), ElementsAre("0000", "0010", "0100", "0100", "0110"));
    EXPECT_EQ(lines("VYSTUP\\TEXTY.EXP").filter("Děkujeme za objednávku").size(), 1);
    EXPECT_THAT(log(missing), IsEmpty());
    EXPECT_EQ(log(first).size(), 1u);
}

TEST_F(SelectionExportEdges, StockItemsChangedSinceTheirLastExportFollowTheDocuments) {
    writeInvoices();
    const Date changed(2026, 1, 10);
    const struct {
        const char* code;
        Date exported;
        bool sent;
    } items[] = {{"KAVA01", Date(), true}, {"CAJ02", changed, true}, {"MED03", Date(2026, 1, 11), false}};
    Cursor cards = books.unit("SK").open(skcisl::table, "kod");
    WriteContext asStored;
    asStored.servisni_stav = true;
    for (const auto& item : items) {
        books.addItem(item.code);
        ASSERT_TRUE(cards.seek(item.code));
        cards.update(Record(cards.record())
                         .set({{skcisl::datexp, item.exported}, {skcisl::datopra, DateTime(changed, 14)}}),
                     asStored);
        ASSERT_EQ(cards.record()[skcisl::datopra].date(), changed);
    }
    const auto sentIn = [](const QString& file, const QString& code) {
        return lines(file).filter(QRegularExpression("^SKCI1000.*\\b" + code + "\\b")).size() == 1;
    };

    run("VYSTUP\\CISELNIKY.EXP", false, {}, true);
    const QStringList written = lines("VYSTUP\\CISELNIKY.EXP");
    EXPECT_THAT(documentsIn("VYSTUP\\CISELNIKY.EXP"), ElementsAre(first.text(), second.text()));
    int lastDocumentLine = -1, firstCodeListLine = written.size();
    for (int at = 0; at < written.size(); ++at) {
        if (written[at].mid(4, 4) == "1000")
            firstCodeListLine = std::min(firstCodeListLine, at);
        else
            lastDocumentLine = at;
    }
    EXPECT_LT(lastDocumentLine, firstCodeListLine) << "the code-list rows come after all documents";
    for (const auto& item : items) {
        EXPECT_EQ(sentIn("VYSTUP\\CISELNIKY.EXP", item.code), item.sent) << item.code;
        ASSERT_TRUE(cards.seek(item.code));
        EXPECT_EQ(cards.record()[skcisl::datexp], item.sent ? Clock::today() : item.exported) << item.code;
    }

    // The partners keep no date of their export: each of them goes every time.
    const auto partnerIn = [](const QString& file) {
        return lines(file).filter(QRegularExpression("^OBPR1000.*\\bALFA\\b")).size() == 1;
    };
    EXPECT_TRUE(partnerIn("VYSTUP\\CISELNIKY.EXP"));

    // Sent today and unchanged since the tenth: nothing of them goes again, whatever the type.
    run("VYSTUP\\ZNOVU.EXP", true, "JINY", true);
    for (const auto& item : items)
        EXPECT_FALSE(sentIn("VYSTUP\\ZNOVU.EXP", item.code)) << item.code;
    EXPECT_TRUE(partnerIn("VYSTUP\\ZNOVU.EXP"));
}

TEST_F(SelectionExportEdges, AnEmptySelectionEmptiesTheFileAndOnlyAnAgentIsToldNothing) {
    writeInvoices();
    selection.setFilter(Formula(".F."));
    writeText("VYSTUP\\PRAZDNY.EXP", "STARY OBSAH\r\n");
    run("VYSTUP\\PRAZDNY.EXP");
    EXPECT_TRUE(fileExists("VYSTUP\\PRAZDNY.EXP"));
    EXPECT_THAT(lines("VYSTUP\\PRAZDNY.EXP"), IsEmpty());

    // With the agent's task table open nobody is there to answer.
    selection.setFilter(Formula());
    Cursor tasks = books.unit("FV").open(syjedn::table);
    const Alias agent("eagent", tasks);
    const Alias alias("vyber", selection);
    const Selection chosen("vyber");
    user.start([] {
        registry().call("SYEXPORT", {QString("VYSTUP\\AGENT.EXP"), Value(), Value(), QString()});
    });
    EXPECT_FALSE(user.isAsked("Export byl dokončen."));
    EXPECT_THAT(documentsIn("VYSTUP\\AGENT.EXP"), ElementsAre(first.text(), second.text()));
    EXPECT_EQ(log(first).size(), 1u);
}

/// Writes an order of 2 × A1, its delivery note, its invoice and the invoice's payment, with the units of the
/// orders, the delivery notes (when asked) and the bank statements exporting. The stock of A1 comes in by a
/// received invoice, whose receipt is a delivery note of its own.
struct KindsOfDocuments : SelectionExportEdges {
    void writeKinds(bool notesExport) {
        books.changeUnit("OP", {{syjedn::export_, "1"}});
        books.changeUnit("BA", {{syjedn::export_, "1"}});
        if (notesExport)
            books.changeUnit("DL", {{syjedn::export_, "1"}});
        const DocumentNumber purchase = books.write("FP", {{"A1", 10, 50}});
        for (const Record& header : openHeaders(books.unit("DL")).startingWith(Prefix{"DL"}))
            if (header[sypohb::odoklad] == purchase)
                receiptNote = header[sypohb::doklad];
        order = books.write("OP", {{"A1", 2, 100}});
        books.permit(order);
        note = books.deliver(order);
        invoice = books.invoice(order);
        payment = books.pay(invoice);
        ASSERT_FALSE(receiptNote.isEmpty() || note.isEmpty() || payment.isEmpty());
    }
    /// Every line in the layouts of its document's module.
    static void expectLayoutsOfTheirModules(const QString& file) {
        QString module;
        for (const QString& line : lines(file)) {
            if (line.mid(4, 4) == "0000")
                module = line.mid(8, 2);
            EXPECT_EQ(line.left(4), module + "  ") << line.left(30).toStdString();
        }
    }
    DocumentNumber receiptNote, order, note, invoice, payment;
};

TEST_F(KindsOfDocuments, EachKindOfDocumentTakesTheLinesOfItsItemTable) {
    writeKinds(false);
    const QString file = "VYSTUP\\DRUHY.EXP";
    run(file);
    EXPECT_THAT(documentsIn(file), ElementsAre(payment.text(), invoice.text(), order.text()))
        << "neither the received invoices' nor the delivery notes' unit exports";
    // A request: its item; an invoice: its item, its journal lines being its own posting; a statement
    // without items: the pairing lines of the payment that it posts.
    EXPECT_THAT(typesOf(file, order), ElementsAre("0000", "0100"));
    EXPECT_THAT(typesOf(file, invoice), ElementsAre("0000", "0100"));
    const QStringList statement = typesOf(file, payment);
    ASSERT_GE(statement.size(), 2) << lines(file).join("\n").toStdString();
    EXPECT_EQ(statement[0], "0000");
    EXPECT_THAT(statement.mid(1), testing::Each(QString("0200")));
    expectLayoutsOfTheirModules(file);
}

TEST_F(KindsOfDocuments, ADeliveryNoteTakesItsItemsAndTheDocumentsAroundIt) {
    writeKinds(true);
    const QString file = "VYSTUP\\DODACI.EXP";
    run(file);
    EXPECT_THAT(documentsIn(file),
                ElementsAre(payment.text(), receiptNote.text(), note.text(), invoice.text(), order.text()));
    EXPECT_THAT(typesOf(file, receiptNote), ElementsAre("0000", "0100"));
    EXPECT_THAT(typesOf(file, note), ElementsAre("0000", "0100"));
    EXPECT_THAT(typesOf(file, order), ElementsAre("0000", "0100"));
    expectLayoutsOfTheirModules(file);
    EXPECT_EQ(log(note).size(), 1u);
}

TEST_F(SelectionExportEdges, AServiceOrderTakesItsDeviceRowWhereTheRightAsksForIt) {
    books.changeUnit("SZ", {{syjedn::export_, "1"}});
    const Unit service(session().firm(), "SZ", "01");
    service.open(szcisl::table).insert({{szcisl::vcislo, "KV-2026-001"}, {szcisl::popis, "Kávovar Jura"}});
    WriteContext asStored;
    asStored.servisni_stav = true;
    const DocumentNumber repair{"SZ", "01", 11}, unknown{"SZ", "01", 12};
    Cursor headers = openHeaders(service);
    headers.insert({{sypohb::doklad, repair}, {sypohb::vcislo, "KV-2026-001"}}, asStored);
    headers.insert({{sypohb::doklad, unknown}, {sypohb::vcislo, "NENI"}}, asStored);
    selection.setTest([](const Record& row) { return row[sypohb::doklad].text().startsWith("SZ"); });

    run("VYSTUP\\BEZ.EXP");
    EXPECT_THAT(typesOf("VYSTUP\\BEZ.EXP", repair), ElementsAre("0000")) << "without the right no device";

    shell.set("EXPCISL", true, {.module = "SZ", .unit = "01"});
    run("VYSTUP\\S.EXP");
    EXPECT_THAT(typesOf("VYSTUP\\S.EXP", repair), ElementsAre("0000", "0400"));
    EXPECT_EQ(lines("VYSTUP\\S.EXP").filter(QRegularExpression("^SZ  0400.*KV-2026-001")).size(), 1);
    EXPECT_THAT(typesOf("VYSTUP\\S.EXP", unknown), ElementsAre("0000")) << "a device that is not listed";
}

// The rights name the device list of the unit 91 for the service orders of 01: the device row comes from that
// list, and a device that only the unit's own list holds gives none.
TEST_F(SelectionExportEdges, AServiceOrderTakesItsDeviceRowFromTheListThatTheRightsName) {
    books.changeUnit("SZ", {{syjedn::export_, "1"}});
    const Unit service(session().firm(), "SZ", "01"), cases(session().firm(), "SZ", "91");
    service.open(szcisl::table).insert({{szcisl::vcislo, "KV-2026-001"}, {szcisl::popis, "Kávovar Jura"}});
    service.open(szcisl::table).insert({{szcisl::vcislo, "PR-01"}, {szcisl::popis, "Pračka Whirlpool"}});
    cases.open(szcisl::table).insert({{szcisl::vcislo, "KV-2026-001"}, {szcisl::popis, "Kávovar Saeco"}});
    WriteContext asStored;
    asStored.servisni_stav = true;
    const DocumentNumber repair{"SZ", "01", 11}, washer{"SZ", "01", 12};
    Cursor headers = openHeaders(service);
    headers.insert({{sypohb::doklad, repair}, {sypohb::vcislo, "KV-2026-001"}}, asStored);
    headers.insert({{sypohb::doklad, washer}, {sypohb::vcislo, "PR-01"}}, asStored);
    selection.setTest([](const Record& row) { return row[sypohb::doklad].text().startsWith("SZ"); });
    shell.set("EXPCISL", true, {.module = "SZ", .unit = "01"});
    shell.set("CISLMODUL", QString("SZ"), {.module = "SZ", .unit = "01"});
    shell.set("CISLJEDN", QString("91"), {.module = "SZ", .unit = "01"});

    run("VYSTUP\\JINY.EXP");
    EXPECT_THAT(typesOf("VYSTUP\\JINY.EXP", repair), ElementsAre("0000", "0400"));
    const QStringList devices = lines("VYSTUP\\JINY.EXP").filter(QRegularExpression("^SZ  0400"));
    ASSERT_EQ(devices.size(), 1) << devices.join("\n").toStdString();
    EXPECT_TRUE(devices[0].contains("Kávovar Saeco")) << devices[0].toStdString();
    EXPECT_THAT(typesOf("VYSTUP\\JINY.EXP", washer), ElementsAre("0000")) << "the named list lacks it";
}

// The serial numbers of an invoice travel from the stock layers where the firm's database says SCROHB,
// else from the table of serial numbers; either way the invoice's SN1 goes after its item.
struct SerialSource : SelectionExportEdges, testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(LayersKeepNumbers, SerialSource, testing::Bool());

TEST_P(SerialSource, TheSerialNumberOfAnInvoiceComesFromWhereTheFirmKeepsIt) {
    if (!GetParam())
        session().firm().setComment("");
    ASSERT_EQ(session().firm().comment().contains("SCROHB"), GetParam());
    writeInvoices();
    run("VYSTUP\\VYBER.EXP");
    const QStringList serials = lines("VYSTUP\\VYBER.EXP").filter(QRegularExpression("^FV  0110"));
    ASSERT_EQ(serials.size(), 1) << lines("VYSTUP\\VYBER.EXP").join("\n").toStdString();
    EXPECT_TRUE(serials[0].contains("SN1")) << serials[0].toStdString();
    EXPECT_THAT(typesOf("VYSTUP\\VYBER.EXP", first), ElementsAre("0000", "0100", "0100", "0110"));
}

// An invoice line made of two parts: in the selection's file its two component rows follow the line, and
// nothing else of the invoice is written beside its header.
TEST_F(SelectionExportEdges, AnItemsComponentsFollowIt) {
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    const Record line = books.lines(invoice).at(0);
    Cursor components = books.unit("FV").open(skkomp::table);
    for (const auto& [place, code] : {std::pair{1, "DIL1"}, {2, "DIL2"}})
        components.insert({{skkomp::cislouc, line[skuchb::cislouc]},
                           {skkomp::cislopz, line[skuchb::cislopz]},
                           {skkomp::detno, place},
                           {skkomp::kod, code},
                           {skkomp::mnoz, 2}});
    run("VYSTUP\\DILY.EXP");
    EXPECT_THAT(typesOf("VYSTUP\\DILY.EXP", invoice), ElementsAre("0000", "0100", "0120", "0120"));
}

} // namespace
} // namespace tavelorn
