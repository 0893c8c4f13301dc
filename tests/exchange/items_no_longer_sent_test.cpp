#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/module.h"
#include "handles/expimp.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// A branch's invoices of unit FV01 arriving in the head office's unit FV01, which receives what FV01 sends.
class ItemsNoLongerSent : public testing::Test {
protected:
    ItemsNoLongerSent() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        branch.on(Date(2026, 3, 2));
        branch.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        office.changeUnit("FV", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}});
        office.addItem("A1");
        branch.addItem("A1");
    }

    QString sent(const QString& name, const DocumentNumber& only = {}) {
        const QString file = folder + "/" + name;
        exportDocuments(branch.unit("FV").firm(), {.document = only, .file = file});
        return file;
    }

    bool imported(const QString& file) { return registry().call("IMPORT", {file}).logical(); }

    /// The head office's copy of a branch document.
    Record copyOf(const DocumentNumber& document) const {
        Cursor headers = firm.unit("FV").open(sypohb::table, "exdoklad");
        return headers.seek(document) ? headers.record() : Record();
    }

    /// The head office's log of what it received of a document: file, version, sent, state, partner.
    QStringList receivedLog(const DocumentNumber& sender) const {
        QStringList rows;
        for (const Record& row : office.unit("FV").open(syeist::table, "cislopz").startingWith(sender))
            rows << row[syeist::soubor] + " " + row[syeist::verze].toString(0) +
                        (row[syeist::export_] ? " odeslán " : " přijat ") +
                        QString::number(int(row[syeist::stav])) + " " + row[syeist::prkod];
        return rows;
    }

    QString inFirmFolder(const QString& name) const { return session().gpathf + name; }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
};

/// The live items of a document of the office: code and quantity.
QStringList liveItems(const Bookkeeper& books, const DocumentNumber& document) {
    QStringList rows;
    for (const Record& item : books.lines(document))
        rows << item.value("KOD").text().trimmed() + " " + item.value("MNOZ").number().toString(0);
    return rows;
}

// The office's invoice of A1 and B1 went out and comes back as a branch document with A1 alone: a document
// back where it was made loses none of its items.
TEST_F(ItemsNoLongerSent, ADocumentBackWhereItWasMadeLosesNoItem) {
    office.addItem("B1");
    const DocumentNumber own = office.write("FV", {{"A1", 5, 100}, {"B1", 2, 50}});
    office.changeUnit("FV", {{syjedn::export_, "1"}});
    exportDocuments(firm.database(), {.document = own, .file = folder + "/VEN.EXP"});
    const DocumentNumber there = branch.write("FV", {{"A1", 5, 100}});
    branch.changeHeader(there, {{sypohb::exdoklad, own}});

    EXPECT_TRUE(imported(sent("ZPET.EXP", there)));
    EXPECT_THAT(liveItems(office, own), testing::UnorderedElementsAre("A1 5", "B1 2"));
}

// A received order whose item the office has invoiced in part: the branch then drops the item and sends the
// order again. The office cannot cancel it: the item stays as it was and the import says why and fails.
TEST_F(ItemsNoLongerSent, AnOrderItemAlreadyInvoicedIsNeitherCancelledNorReduced) {
    branch.changeUnit("OP", {{syjedn::export_, "2"}, {syjedn::impkod, "OP"}});
    office.changeUnit("OP", {{syjedn::impkod, "OP"}, {syjedn::impno, "OP01"}});
    branch.addItem("B1");
    office.addItem("B1");
    const DocumentNumber order = branch.write("OP", {{"A1", 4, 100}, {"B1", 2, 50}});
    branch.changeHeader(order, {{sypohb::pocopra, 1}});
    ASSERT_TRUE(imported(sent("OBJEDNAVKA.EXP", order)));
    Cursor received = firm.unit("OP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(received.seek(order));
    const DocumentNumber local = received[sypohb::doklad];
    office.invoice(local, {{.line = 0, .mnoz = 1}});

    ASSERT_TRUE(branch.cancel(order, 0));
    branch.changeHeader(order, {{sypohb::pocopra, 2}});
    user.expectInput("nebylo možno plně zrušit všechny položky", std::nullopt); // the log, shown at the end
    EXPECT_FALSE(imported(sent("BEZ_A1.EXP", order)));
    user.verify();
    EXPECT_THAT(liveItems(office, local), testing::UnorderedElementsAre("A1 4", "B1 2"));
    EXPECT_TRUE(readText(inFirmFolder("IMPCHYBY.TXT"))
                    .contains("U dokladu " + local.text() +
                              " nebylo možno plně zrušit všechny položky. Některé byly již vyfakturovány."));
}

// The branch's order of 4 × A1 and 2 × B1 arrives; the branch drops B1 and sends it again, so the office
// cancels its B1 (marked here as the earlier one). The branch's first file comes once more as a third
// version, bringing B1 back under its old key, and the second as a fourth, dropping it again. The office's
// second B1 is cancelled under the key in lower case, and the earlier one, cancelled under that same key,
// keeps existing under the document's number in lower case and a new suffix of 8 characters. A1 stays.
TEST_F(ItemsNoLongerSent, AnItemSentAgainAfterItsCancellationIsCancelledAgainBesideTheEarlierOne) {
    branch.changeUnit("OP", {{syjedn::export_, "2"}, {syjedn::impkod, "OP"}});
    office.changeUnit("OP", {{syjedn::impkod, "OP"}, {syjedn::impno, "OP01"}});
    branch.addItem("B1");
    office.addItem("B1");
    const DocumentNumber order = branch.write("OP", {{"A1", 4, 100}, {"B1", 2, 50}});
    const QString sendersKey = branch.lines(order).at(1)[skpzhb::cislopz];
    const auto file = [&](int version) {
        branch.changeHeader(order, {{sypohb::pocopra, version}});
        const QString name = folder + QString("/OBJ%1.EXP").arg(version);
        exportDocuments(branch.unit("OP").firm(), {.document = order, .file = name, .withoutFrame = true});
        return readText(name);
    };
    const auto asVersion = [&](QString text, int version) {
        QStringList lines = text.split("\r\n");
        const int header = lines.indexOf(QRegularExpression("OP  0000" + order.text() + ".*"));
        EXPECT_GE(header, 0);
        lines[header].replace(lines[header].size() - 10, 10, QString::number(version).rightJustified(10));
        const QString name = folder + QString("/ZNOVU%1.EXP").arg(version);
        writeText(name, lines.join("\r\n"));
        return name;
    };
    const QString withB1 = file(1);
    ASSERT_TRUE(imported(asVersion(withB1, 1)));
    Cursor received = firm.unit("OP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(received.seek(order));
    const DocumentNumber local = received[sypohb::doklad];
    const QString key = (local.text() + sendersKey.mid(12)).trimmed();
    ASSERT_TRUE(branch.cancel(order, 1));
    const QString withoutB1 = file(2);
    ASSERT_TRUE(imported(asVersion(withoutB1, 2)));
    Cursor items = office.unitOf(local).open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(key.toLower()));
    items.update({{skpzhb::popis, "dříve zrušená"}});

    ASSERT_TRUE(imported(asVersion(withB1, 3)));
    ASSERT_THAT(liveItems(office, local), testing::UnorderedElementsAre("A1 4", "B1 2"));
    EXPECT_TRUE(imported(asVersion(withoutB1, 4)));
    EXPECT_THAT(liveItems(office, local), testing::ElementsAre("A1 4"));
    QStringList cancelled;
    for (const Record& item : office.unitOf(local).open(skpzhb::table, "cislopz").all()) {
        const QString k = item[skpzhb::cislopz].trimmed();
        if (k.left(12).toUpper() != local.text() || !item[skpzhb::zruseno])
            continue;
        const bool newKey = k.left(12) == local.text().toLower() && k.size() == 20 && k != key.toLower();
        cancelled << (k == key.toLower() ? QString("klíč malými")
                      : newKey           ? QString("nový klíč")
                                         : k) +
                         " " + item[skpzhb::kod].trimmed() +
                         (item[skpzhb::popis].trimmed() == "dříve zrušená" ? " dříve zrušená" : "");
    }
    EXPECT_THAT(cancelled, testing::UnorderedElementsAre("klíč malými B1", "nový klíč B1 dříve zrušená"));
}

// The branch moves 2 × A1 and 3 × B1 from location 01 to 02 (nothing delivered at once at either end), then
// drops the B1 pair and sends the transfer again. No layout of transfers is shipped, so both ends read them
// with the order layout. The office's A1 pair stays as it is, both rows live and none added; the issuing row
// of B1 is cancelled, and the document counts as stored: what the file still holds is stored as sent and the
// dropped row is cancelled.
TEST_F(ItemsNoLongerSent, ATransferKeepsThePairsStillSentAndCancelsTheIssueOfTheOneDropped) {
    branch.addItem("B1");
    office.addItem("B1");
    for (Bookkeeper* books : {&branch, &office}) {
        books->changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}, {syjedn::impkod, "OP"}});
        books->write("FP", {{"A1", 10, 100}, {"B1", 10, 50}});
    }
    branch.changeUnit("SP", {{syjedn::export_, "2"}});
    office.changeUnit("SP", {{syjedn::impno, "SP01"}});
    ASSERT_FALSE(openTable(expimp::table, "import").seek("SP  0000")) << "no layout of transfers is shipped";
    const DocumentNumber transfer = branch.transfer("01", "02", {{"A1", 2}, {"B1", 3}});
    const auto sendAgain = [&](int version) {
        branch.changeHeader(transfer, {{sypohb::pocopra, version}});
        const QString file = folder + QString("/PREVOD%1.EXP").arg(version);
        exportDocuments(branch.unit("SP").firm(), {.document = transfer, .file = file});
        return imported(file);
    };
    ASSERT_TRUE(sendAgain(1));
    Cursor received = firm.unit("SP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(received.seek(transfer));
    const DocumentNumber local = received[sypohb::doklad];
    const auto rows = [&] {
        QStringList all;
        for (const Record& item : office.unitOf(local).open(skpzhb::table, "cislopz").all())
            if (item[skpzhb::cislopz].left(12).toUpper() == local.text())
                all << item[skpzhb::kod].trimmed() + " " + item[skpzhb::mnoz].toString(0) +
                           (item[skpzhb::skstr] ? " příjem " : " výdej ") + item[skpzhb::lokace] +
                           (item[skpzhb::zruseno] ? " zrušen" : "");
        return all;
    };
    ASSERT_THAT(rows(), testing::UnorderedElementsAre("A1 2 výdej 01", "A1 2 příjem 02", "B1 3 výdej 01",
                                                      "B1 3 příjem 02"));
    ASSERT_TRUE(branch.cancel(transfer, 1));
    ASSERT_THAT(liveItems(branch, transfer), testing::ElementsAre("A1 2"));

    EXPECT_TRUE(sendAgain(2));
    const QStringList after = rows();

    EXPECT_THAT(after.filter(QRegularExpression("^A1 ")),
                testing::UnorderedElementsAre("A1 2 výdej 01", "A1 2 příjem 02"));
    EXPECT_THAT(after, testing::Contains("B1 3 výdej 01 zrušen"));
    EXPECT_THAT(liveItems(office, local), testing::ElementsAre("A1 2"));
}

// The same transfer of 2 × A1, raised to 3 at the branch and sent again: the office's receipt row follows
// its issue row to 3 and the document counts as stored, though the file holds the issue alone.
TEST_F(ItemsNoLongerSent, ATransferSentAgainChangedCountsAsStoredWithTheReceiptFollowingItsIssue) {
    for (Bookkeeper* books : {&branch, &office}) {
        books->changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}, {syjedn::impkod, "OP"}});
        books->write("FP", {{"A1", 10, 100}});
    }
    branch.changeUnit("SP", {{syjedn::export_, "2"}});
    office.changeUnit("SP", {{syjedn::impno, "SP01"}});
    const DocumentNumber transfer = branch.transfer("01", "02", {{"A1", 2}});
    const auto sendAgain = [&](int version) {
        branch.changeHeader(transfer, {{sypohb::pocopra, version}});
        const QString file = folder + QString("/PREVOD%1.EXP").arg(version);
        exportDocuments(branch.unit("SP").firm(), {.document = transfer, .file = file});
        return imported(file);
    };
    ASSERT_TRUE(sendAgain(1));
    ASSERT_TRUE(branch.edit(transfer, 0, 3));

    EXPECT_TRUE(sendAgain(2));
    Cursor received = firm.unit("SP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(received.seek(transfer));
    const DocumentNumber local = received[sypohb::doklad];
    QStringList rows;
    for (const Record& item : office.unitOf(local).open(skpzhb::table, "cislopz").startingWith(local))
        rows << item[skpzhb::kod].trimmed() + " " + item[skpzhb::mnoz].toString(0) +
                    (item[skpzhb::skstr] ? " příjem " : " výdej ") + item[skpzhb::lokace] +
                    (item[skpzhb::zruseno] ? " zrušen" : "");
    EXPECT_THAT(rows, testing::UnorderedElementsAre("A1 3 výdej 01", "A1 3 příjem 02"));
}

} // namespace
} // namespace tavelorn
