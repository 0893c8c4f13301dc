#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/files/frame.h"
#include "exchange/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "handles/syeist.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An administrator exporting the firm's invoices of unit FV01, which takes part in the exchange.
class DocumentExportRuns : public testing::Test {
protected:
    DocumentExportRuns() {
        books.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        makeFolder(shell.path() + "/PRENOSY/");
    }

    /// Every changed document, from the menu, into a numbered file of the folder that the user picks.
    void exportAll(const QString& shown) {
        user.choose("Systém", "Přenosy dat", "Export dokladů…").picksFile(shell.path() + "/PRENOSY/");
        user.sees("Export byl dokončen.").sees("Byl vytvořen exportní soubor \n" + shown).click("OK");
        user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");
    }

    /// One document into a named file, as the state action and the other callers do.
    void exportOne(const DocumentNumber& document, const QString& file, const QString& withoutFrame = "",
                   const QString& warning = "") {
        bool answered = false;
        user.start([&] {
            answered = registry().call("EXPORT", {document.text(), file, withoutFrame, false}).logical();
        });
        if (!warning.isEmpty()) {
            user.sees(warning).click("OK");
            return;
        }
        user.sees("Export byl dokončen.").click("OK");
        user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");
        EXPECT_TRUE(answered);
    }

    /// The numbers of the header records of a framed file, in their order.
    static QStringList documentsIn(const QString& file) {
        const QByteArray bytes = readBytes(file);
        EXPECT_TRUE(OVERIMPSB(bytes, "EXP")) << file.toStdString();
        QStringList numbers;
        for (const QByteArray& line : bytes.mid(13).split('\n'))
            if (line.mid(4, 4) == "0000")
                numbers << QString::fromLatin1(line.mid(8, 12));
        return numbers;
    }

    /// The export log of a document: file, version, sent, state, partner, day.
    QStringList logOf(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& row : books.unitOf(document).open(syeist::table, "cislopz").startingWith(document))
            rows << row[syeist::soubor] + " " + row[syeist::verze].toString(0) +
                        (row[syeist::export_] ? " odeslán " : " přijat ") +
                        QString::number(int(row[syeist::stav])) + " " + row[syeist::prkod] + " " +
                        row[syeist::datum].toKey();
        return rows;
    }

    QString versionOf(const DocumentNumber& document) const {
        return QString::number(books.header(document)[sypohb::pocopra]);
    }

    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books{session().firm()};
};

// Firm ABC at counter 999, no folder chosen first: nothing happens. Then its next file is EABC-000.EXP with
// the invoice, logged once. Exported again with nothing changed, the firm still gets EABC-001.EXP, which is
// its 13-byte frame alone.
TEST_F(DocumentExportRuns, TheCounterWrapsAndAnUnchangedFirmGetsItsFrameAlone) {
    workAreas::get("main").update({{symain::ackod, "ABC"}, {symain::lastexp, 999}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    const QString today = Clock::today().toKey();
    const QString version = versionOf(invoice);

    // No folder chosen: nothing is written, nothing said, and the counter stays.
    user.choose("Systém", "Přenosy dat", "Export dokladů…").cancelsFile();
    EXPECT_EQ(firmRow()[symain::lastexp], 999);
    EXPECT_THAT(listFiles(shell.path() + "/PRENOSY/"), IsEmpty());
    EXPECT_THAT(logOf(invoice), IsEmpty());

    exportAll("PRENOSY\\EABC-000.EXP");
    EXPECT_EQ(firmRow()[symain::lastexp], 0);
    EXPECT_THAT(documentsIn("PRENOSY\\EABC-000.EXP"), ElementsAre(invoice.text()));
    EXPECT_THAT(logOf(invoice), ElementsAre("EABC-000.EXP " + version + " odeslán 1 ALFA " + today));

    exportAll("PRENOSY\\EABC-001.EXP");
    EXPECT_EQ(firmRow()[symain::lastexp], 1);
    EXPECT_EQ(readBytes("PRENOSY\\EABC-001.EXP"),
              QByteArray("EE\x01\x01\x00\x00\x00\x00\x00\x00\x00\r\n", 13));
    EXPECT_THAT(logOf(invoice), ElementsAre("EABC-000.EXP " + version + " odeslán 1 ALFA " + today));
}

// A document goes again only once its change counter is above the version of its last export: at the same
// counter it stays out, one above it goes and is logged with that counter.
TEST_F(DocumentExportRuns, ADocumentGoesAgainOnlyWhenItsCounterPassedItsLastExport) {
    workAreas::get("main").update({{symain::ackod, "ABC"}, {symain::lastexp, 0}});
    const DocumentNumber first = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = books.write("FV", {{"A1", 2, 100}});
    exportAll("PRENOSY\\EABC-001.EXP");
    EXPECT_THAT(documentsIn("PRENOSY\\EABC-001.EXP"), ElementsAre(first.text(), second.text()));

    const int counter = books.header(second)[sypohb::pocopra];
    books.changeHeader(first, {{sypohb::pocopra, books.header(first)[sypohb::pocopra]}});
    books.changeHeader(second, {{sypohb::pocopra, counter + 1}});
    exportAll("PRENOSY\\EABC-002.EXP");
    EXPECT_THAT(documentsIn("PRENOSY\\EABC-002.EXP"), ElementsAre(second.text()));
    EXPECT_EQ(logOf(second).size(), 2);
    EXPECT_THAT(
        logOf(second).value(1).toStdString(),
        testing::StartsWith(("EABC-002.EXP " + QString::number(counter + 1) + " odeslán").toStdString()));
    EXPECT_EQ(logOf(first).size(), 1);
}

// A cancelled document (its number lowered) is never sent; neither is a document named of a unit that does
// not take part in the exchange, which is not logged either.
TEST_F(DocumentExportRuns, NeitherACancelledDocumentNorOneOfAUnitOutsideTheExchangeGoes) {
    const DocumentNumber kept = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber cancelled = books.write("FV", {{"A1", 2, 100}});
    books.changeHeader(cancelled, {{sypohb::doklad, cancelled.lowered()}});
    exportAll("PRENOSY\\E-001.EXP");
    EXPECT_THAT(documentsIn("PRENOSY\\E-001.EXP"), ElementsAre(kept.text()));
    EXPECT_THAT(logOf(cancelled), IsEmpty());
    EXPECT_THAT(logOf(cancelled.lowered()), IsEmpty());

    const DocumentNumber outside = books.write("FV", {{"A1", 3, 100}});
    books.changeUnit("FV", {{syjedn::export_, ""}});
    // Telling the user why nothing went, in place of the completion, is this program's own.
    exportOne(outside, "PRENOSY\\JEDEN.EXP", "", "Doklad " + outside.text() + " nebyl exportován");
    if (fileExists("PRENOSY\\JEDEN.EXP")) {
        EXPECT_THAT(documentsIn("PRENOSY\\JEDEN.EXP"), IsEmpty());
    }
    EXPECT_THAT(logOf(outside), IsEmpty());
}

// A named file is appended to. Asked for a frame, the export puts a second one in front of the whole file, so
// that the first frame becomes a line of the body; asked for none, it only appends the lines.
TEST_F(DocumentExportRuns, ANamedFileIsAppendedToAndFramedAgainWhole) {
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    exportOne(invoice, "PRENOSY\\JEDEN.EXP");
    const QByteArray once = readBytes("PRENOSY\\JEDEN.EXP");
    EXPECT_THAT(documentsIn("PRENOSY\\JEDEN.EXP"), ElementsAre(invoice.text()));

    exportOne(invoice, "PRENOSY\\JEDEN.EXP");
    const QByteArray twice = readBytes("PRENOSY\\JEDEN.EXP");
    ASSERT_TRUE(OVERIMPSB(twice, "EXP"));
    EXPECT_EQ(twice.mid(13, once.size()), once);
    EXPECT_EQ(twice.mid(13 + once.size()), once.mid(13)) << "the same document once more";
    EXPECT_EQ(logOf(invoice).size(), 2) << "a named document is sent and logged whatever its counter";

    exportOne(invoice, "PRENOSY\\JEDEN.EXP", "X");
    const QByteArray unframed = readBytes("PRENOSY\\JEDEN.EXP");
    EXPECT_EQ(unframed, twice + once.mid(13));
}

/// The lines of a framed or unframed file of one record type, without the layout code and the type.
QStringList recordsIn(const QString& file, const QString& type) {
    QByteArray bytes = readBytes(file);
    if (bytes.startsWith("EE"))
        bytes = bytes.mid(13);
    QStringList records;
    for (const QByteArray& line : bytes.split('\n'))
        if (line.mid(4, 4) == type.toLatin1())
            records << QString::fromLatin1(line.mid(8));
    return records;
}

// Of an order's items that are paired with another row, one received (skstr) and not delivered (dodano 0)
// stays out; received and delivered 2, or issued, goes, and so does an unpaired one.
TEST_F(DocumentExportRuns, APairedReceivedItemStaysOutUntilItIsDelivered) {
    struct Item {
        QString cislopr;
        bool skstr;
        int dodano;
        bool goes;
    };
    const std::vector<Item> items{
        {"X1", true, 0, false}, {"X2", true, 2, true}, {"X3", false, 0, true}, {"", true, 0, true}};
    books.changeUnit("OP", {{syjedn::export_, "1"}, {syjedn::impkod, "OP"}});
    const DocumentNumber order =
        books.write("OP", {{"A1", 1, 100}, {"A1", 1, 100}, {"A1", 1, 100}, {"A1", 1, 100}});

    QStringList orderGoes;
    Cursor orderItems = books.unitOf(order).open(skpzhb::table, "cislopz");
    int line = 0;
    for (const Record& row : orderItems.startingWith(order)) {
        const Item& item = items.at(line++);
        orderItems.update(
            {{skpzhb::cislopr, item.cislopr}, {skpzhb::skstr, item.skstr}, {skpzhb::dodano, item.dodano}});
        if (item.goes)
            orderGoes << row[skpzhb::cislopz];
    }
    ASSERT_EQ(line, 4);

    const auto keysIn = [](const QString& file, const QStringList& keys) {
        const QStringList records = recordsIn(file, "0100");
        QStringList found;
        for (const QString& key : keys)
            if (std::ranges::any_of(records, [&](const QString& r) { return r.startsWith(key); }))
                found << key;
        return std::pair{found, records.size()};
    };
    exportOne(order, "PRENOSY\\OBJEDNAVKA.EXP");
    EXPECT_EQ(keysIn("PRENOSY\\OBJEDNAVKA.EXP", orderGoes), std::pair(orderGoes, qsizetype(3)));
}

// Of an invoice's ledger lines only payments (Z), exchange differences (D), payment transfers (E) and
// payment-order lines (H) go; its own postings and lines of any other cause stay at home.
TEST_F(DocumentExportRuns, OnlyLedgerLinesOfPaymentsDifferencesTransfersAndOrdersGo) {
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    Cursor ledger = books.unitOf(invoice).open(uckohb::table);
    const QStringList causes{"Z", "D", "E", "H", "F", "X", ""};
    for (int i = 0; i < causes.size(); ++i)
        ledger.insert({{uckohb::doklad, invoice},
                       {uckohb::pricina, causes[i]},
                       {uckohb::ucetno, "311000"},
                       {uckohb::ucstr, true},
                       {uckohb::datum, Date(2026, 3, 2)},
                       {uckohb::castka, Decimal(i + 1)}});
    int going = 0;
    for (const Record& row : books.unitOf(invoice).open(uckohb::table).all())
        if (row[uckohb::doklad] == invoice && QStringList{"Z", "D", "E", "H"}.contains(row[uckohb::pricina]))
            ++going;
    ASSERT_EQ(going, 4) << "the invoice's own postings have causes of their own";
    exportOne(invoice, "PRENOSY\\UCTO.EXP");
    EXPECT_EQ(recordsIn("PRENOSY\\UCTO.EXP", "0200").size(), 4);
}

// A file that cannot be written (a folder of that name stands there): the user is told, naming the file, and
// the document is not logged as sent, so the next export of everything takes it.
TEST_F(DocumentExportRuns, ADocumentThatCouldNotBeWrittenIsNotLoggedAndGoesNextTime) {
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    books.changeHeader(invoice, {{sypohb::pocopra, 1}});
    makeFolder(shell.path() + "/PRENOSY/ZAMCENO.EXP/");
    QString told;
    user.start([&] {
        try {
            registry().call("EXPORT", {invoice.text(), QString("PRENOSY\\ZAMCENO.EXP"), QString(), false});
        } catch (const std::exception& failure) {
            told = failure.what();
        }
    });
    if (told.isEmpty()) {
        told = user.title();
        user.click("OK");
    }
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("ZAMCENO.EXP"));
    EXPECT_THAT(logOf(invoice), IsEmpty());

    workAreas::get("main").update({{symain::ackod, "ABC"}, {symain::lastexp, 4}});
    exportAll("PRENOSY\\EABC-005.EXP");
    EXPECT_THAT(documentsIn("PRENOSY\\EABC-005.EXP"), ElementsAre(invoice.text()));
}

// With code lists, a row of the item list goes when it was never exported or was changed on or after the day
// of its last export; a row exported after its last change stays. Each row that goes takes today's date.
TEST_F(DocumentExportRuns, ACodeListRowGoesWhenChangedOnOrAfterTheDayOfItsLastExport) {
    const Date today = Clock::today();
    Cursor settings = Unit(session().firm(), Sets{}).open(syexci::table, "soubor");
    ASSERT_TRUE(settings.seek("SKCISL01"));
    const QString code = settings[syexci::expkod];
    ASSERT_FALSE(code.trimmed().isEmpty());
    struct Row {
        QString kod;
        Date datexp;
        Date datopra;
        bool goes;
    };
    const std::vector<Row> rows{{"KC0", Date(), today - 5, true},
                                {"KC1", today, today, true},
                                {"KC2", today - 1, today - 2, false},
                                {"KC3", today - 1, today, true},
                                {"KC4", today, today - 1, false}};
    for (const Row& row : rows)
        books.addItem(row.kod);
    Cursor all = books.unit("SK").open(skcisl::table);
    for ([[maybe_unused]] const Record& item : all.all())
        all.update({{skcisl::datexp, today}, {skcisl::datopra, DateTime(today - 1, 12)}});
    Cursor items = books.unit("SK").open(skcisl::table, "kod");
    for (const Row& row : rows) {
        ASSERT_TRUE(items.seek(row.kod));
        items.update({{skcisl::datexp, row.datexp}, {skcisl::datopra, DateTime(row.datopra, 23, 59)}});
        ASSERT_EQ(items[skcisl::datopra].date(), row.datopra) << "set as stored";
    }
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    user.start([&] {
        registry().call("EXPORT", {invoice.text(), QString("PRENOSY\\CISELNIKY.EXP"), QString(), true});
    });
    user.sees("Export byl dokončen.").click("OK");
    user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");

    int going = 0;
    for (const Row& row : rows) {
        ASSERT_TRUE(items.seek(row.kod));
        EXPECT_EQ(items[skcisl::datexp], row.goes ? today : row.datexp) << row.kod.toStdString();
        going += row.goes;
    }
    QStringList ofTheItems;
    const QByteArray bytes = readBytes("PRENOSY\\CISELNIKY.EXP");
    for (const QByteArray& line : bytes.mid(13).split('\n'))
        if (line.mid(4, 4) == "1000" && QString::fromLatin1(line.left(4)) == code.leftJustified(4).left(4))
            ofTheItems << QString::fromLatin1(line.mid(8));
    EXPECT_EQ(ofTheItems.size(), going);
}

/// The agent, running unattended with its task table open, exporting an invoice of unit FV01.
class DocumentExportRunsByAgent : public testing::Test {
protected:
    DocumentExportRunsByAgent() {
        books.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        books.addItem("A1");
        makeFolder(firm.path() + "/PRENOSY/");
        registry().routine("TVOREMAIL", [this](std::span<Value> arguments) {
            mails.emplace_back(arguments.begin(), arguments.end());
            return Value(true);
        });
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user; // nobody answers: any question fails
    Bookkeeper books{firm.database()};
    std::vector<std::vector<Value>> mails;
};

// It tells nobody that the export is done and mails the file without asking.
TEST_F(DocumentExportRunsByAgent, SaysNothingAndMailsWithoutAsking) {
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}});
    Cursor tasks = books.unit("FV").open(syjedn::table);
    const Alias agent("eagent", tasks);
    EXPECT_TRUE(registry()
                    .call("EXPORT", {invoice.text(), QString("PRENOSY\\AGENT.EXP"), QString(), false})
                    .logical());
    user.verify();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0][0].text(), "Export dat AGENT.EXP");
    EXPECT_EQ(mails[0][1].text(), "Export dat AGENT.EXP");
    EXPECT_EQ(mails[0][3].text(), "PRENOSY\\AGENT.EXP");
    EXPECT_TRUE(OVERIMPSB(readBytes("PRENOSY\\AGENT.EXP"), "EXP"));
}

} // namespace
} // namespace tavelorn
