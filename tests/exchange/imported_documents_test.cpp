#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/document_export.h"
#include "exchange/module.h"
#include "handles/expimp.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// A branch's invoices of unit FV01 arriving in the head office's unit FV01, which receives what FV01 sends.
class ImportedDocuments : public testing::Test {
protected:
    ImportedDocuments() {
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

// The invoice's tax date is 2.3.2026. A receiving unit whose period ends the day before refuses it with the
// log line; one whose period begins or ends on that day takes it.
TEST_F(ImportedDocuments, ADocumentOutsideTheReceivingUnitsPeriodIsRefusedAndItsEdgesPass) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    const QString file = sent("OBDOBI.EXP");
    office.changeUnit("FV", {{syjedn::ddat, Date(2026, 1, 1)}, {syjedn::hdat, Date(2026, 3, 1)}});
    user.expectInput("nespadá do tohoto účetního období", std::nullopt); // the log, shown at the end
    EXPECT_FALSE(imported(file));
    user.verify();
    EXPECT_FALSE(firm.unit("FV").open(sypohb::table, "exdoklad").seek(invoice));
    EXPECT_TRUE(readText(inFirmFolder("IMPCHYBY.TXT"))
                    .contains("Doklad " + invoice.text() +
                              " nelze naimportovat. Tento doklad nespadá do tohoto účetního období."));
    EXPECT_THAT(receivedLog(invoice), testing::IsEmpty());

    office.changeUnit("FV", {{syjedn::ddat, Date(2026, 3, 2)}, {syjedn::hdat, Date(2026, 3, 2)}});
    EXPECT_TRUE(imported(file));
    EXPECT_EQ(copyOf(invoice)[sypohb::exdoklad], invoice);
}

// Version 1 of the invoice, then version 2: the newer is taken, the same again is applied again, the older is
// passed over without a word. Each taken one is logged as received and listed.
TEST_F(ImportedDocuments, AnOlderVersionIsPassedOverAndTheSameOrANewerOneApplied) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    branch.changeHeader(invoice, {{sypohb::pocopra, 1}});
    const QString older = sent("STARSI.EXP", invoice);
    branch.changeHeader(invoice, {{sypohb::pocopra, 2}});
    const QString newer = sent("NOVEJSI.EXP", invoice);

    EXPECT_TRUE(imported(newer));
    const DocumentNumber local = copyOf(invoice)[sypohb::doklad];
    EXPECT_EQ(copyOf(invoice)[sypohb::pocopra], 2);
    EXPECT_TRUE(readText(inFirmFolder("IMPDOKL.TXT"))
                    .contains("Byl naimportován doklad " + local.text() +
                              " partner ALFA původní identifikace doklad je " + invoice.text()));
    EXPECT_FALSE(imported(older)) << "nothing stored, nothing refused";
    EXPECT_EQ(copyOf(invoice)[sypohb::pocopra], 2);
    EXPECT_TRUE(imported(newer));
    EXPECT_EQ(copyOf(invoice)[sypohb::doklad], local) << "in place";
    EXPECT_THAT(receivedLog(invoice),
                testing::ElementsAre("NOVEJSI.EXP 2 přijat 1 ALFA", "NOVEJSI.EXP 2 přijat 1 ALFA"));
    user.verify();
}

// The office's own invoice, sent to the branch and sent back as the branch's document, is updated in place:
// it keeps its number and takes the branch's as where it came from.
TEST_F(ImportedDocuments, AnOwnDocumentComingBackIsUpdatedInPlace) {
    const DocumentNumber own = office.write("FV", {{"A1", 5, 100}});
    const Decimal visible = office.header(own)[sypohb::cislodokl];
    const DocumentNumber there = branch.write("FV", {{"A1", 5, 100}});
    branch.changeHeader(there, {{sypohb::exdoklad, own}});
    office.changeUnit("FV", {{syjedn::export_, "1"}});
    exportDocuments(firm.database(), {.document = own, .file = folder + "/VEN.EXP"});

    EXPECT_TRUE(imported(sent("ZPET.EXP", there)));
    const Record back = office.header(own);
    EXPECT_EQ(back[sypohb::exdoklad], there);
    EXPECT_EQ(back[sypohb::cislodokl], visible);
    EXPECT_EQ(firm.unit("FV").open(sypohb::table, "doklad").rowCount(), 1) << "no new document";
}

// The branch delivers 2 × A1 and the numbered S (SN1) of an order, and sends the note and then an invoice in
// one file. The office, which bought 10 × A1 at 50 and S with SN1 at 300, has no such order. A note's line
// carries its key, goods, place, side and quantity, and SN1 follows it; it names no request (the layout of a
// delivery line has none), and here every delivery answers a request, so the office stores the note's header
// with its partner and date, refuses its lines, and moves no stock. The import has no step that takes a
// header back, so the note does not count as stored: its log names it and says why each line was refused,
// it gets no row in the exchange log and no line in the list of imported documents, and the run answers
// false though the invoice behind it arrives (1 for the invoice, less 10000 for the note). Sent again, the
// note is applied over its header and still moves nothing.
TEST_F(ImportedDocuments, ADeliveryNoteIsReadWholeAndTheDocumentsBehindItArrive) {
    for (Bookkeeper* books : {&office, &branch}) {
        books->addItem("S", {{skcisl::serno, true}});
        books->write("FP", {{"A1", 10, 50}, {"S", 1, 300, "01", {"SN1"}}});
    }
    branch.changeUnit("DL", {{syjedn::export_, "1"}, {syjedn::impkod, "DL"}});
    office.changeUnit("DL", {{syjedn::impkod, "DL"}, {syjedn::impno, "DL01"}});
    const DocumentNumber order = branch.write("OP", {{"A1", 2, 100}, {"S", 1, 500, "01", {"SN1"}}});
    ASSERT_TRUE(branch.permit(order));
    const DocumentNumber note =
        branch.deliver(order, {{.line = 0, .mnoz = 2}, {.line = 1, .mnoz = 1, .serialNumbers = {"SN1"}}});
    ASSERT_FALSE(note.isEmpty());
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    const QString file = folder + "/DODACI.EXP";
    exportDocuments(branch.unit("DL").firm(), {.document = note, .file = file});
    exportDocuments(branch.unit("FV").firm(), {.document = invoice, .file = file});
    const QStringList sentLines = readText(file).split("\r\n");
    ASSERT_EQ(sentLines.filter(QRegularExpression("^DL  0100")).size(), 2);
    ASSERT_EQ(sentLines.filter(QRegularExpression("^DL  0110.*SN1")).size(), 1);

    const auto arrived = [&] {
        Cursor headers = firm.unit("DL").open(sypohb::table, "exdoklad");
        if (!headers.seek(note))
            return QStringList{"nothing arrived"};
        const Record h = headers.record();
        const DocumentNumber local = h[sypohb::doklad];
        QStringList rows{local.text().left(4) + " " + h[sypohb::prkod] + " " + h[sypohb::phdat].toKey() +
                         (h[sypohb::skstr] ? " příjem" : " výdej")};
        rows << QString::number(office.lines(local).size()) + " řádků";
        rows << "A1 " + office.stock("A1").toString(0) + ", S " + office.stock("S").toString(0);
        rows << office.layers("A1") + office.layers("S");
        return rows;
    };
    const QStringList expected{"DL01 ALFA " + Date(2026, 3, 2).toKey() + " výdej", "0 řádků", "A1 10, S 1",
                               "10 / 500.00", "1 / 300.00 #SN1"};
    const auto refused = [&](const char* when) {
        user.expect("nelze dodat: položka, ke které dodávka patří, neexistuje");
        user.expectInput("se nepodařilo korektně naimportovat", std::nullopt); // the log, shown at the end
        EXPECT_FALSE(imported(file)) << when;
        user.verify();
        EXPECT_EQ(arrived(), expected) << when;
        EXPECT_THAT(receivedLog(note), testing::IsEmpty()) << when;
        const Record copy = copyOf(invoice);
        EXPECT_EQ(copy[sypohb::exdoklad], invoice) << when;
        EXPECT_EQ(office.lines(copy[sypohb::doklad]).size(), 1u) << when;
        Cursor headers = firm.unit("DL").open(sypohb::table, "exdoklad");
        ASSERT_TRUE(headers.seek(note));
        const DocumentNumber local = headers[sypohb::doklad];
        const QString log = readText(inFirmFolder("IMPCHYBY.TXT"));
        EXPECT_TRUE(log.contains("Doklad s vaší identifikací " + local.text() + " a původní identifikací " +
                                 note.text() + " se nepodařilo korektně naimportovat."))
            << when;
        for (const char* line : {"Nepodařilo se přidat 01 A1. Zboží A1 na lokaci 01", //
                                 "Nepodařilo se přidat 01 S. Zboží S na lokaci 01"})
            EXPECT_TRUE(log.contains("Doklad " + local.text() + ": " + line +
                                     " nelze dodat: položka, ke které dodávka patří, neexistuje nebo byla "
                                     "zrušena."))
                << when << "\n"
                << log;
        const QString list = readText(inFirmFolder("IMPDOKL.TXT"));
        EXPECT_TRUE(list.contains("původní identifikace doklad je " + invoice.text())) << when;
        EXPECT_FALSE(list.contains(local.text())) << when << "\n" << list;
    };
    refused("the first time");
    refused("sent again");
    EXPECT_EQ(firm.unit("DL").open(sypohb::table, "exdoklad").startingWith(note).records().size(), 1u);
}

// Three invoices in one file without a frame. The first's item line is given another layout code: a line that
// is not a header still belongs to the header before it. An empty line after the second's header ends that
// document; its item and ledger lines up to the next header are passed over. The third header begins a new
// block and arrives whole.
TEST_F(ImportedDocuments, LinesBelongToTheHeaderBeforeThemUntilAnEmptyLine) {
    const DocumentNumber first = branch.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = branch.write("FV", {{"A1", 2, 100}});
    const DocumentNumber third = branch.write("FV", {{"A1", 3, 100}});
    const QString file = folder + "/BLOKY.EXP";
    for (const DocumentNumber& invoice : {first, second, third})
        exportDocuments(branch.unit("FV").firm(), {.document = invoice, .file = file, .withoutFrame = true});
    QStringList lines = readText(file).split("\r\n");
    const auto headerOf = [&](const DocumentNumber& invoice) {
        return lines.indexOf(QRegularExpression("FV  0000" + invoice.text() + ".*"));
    };
    ASSERT_EQ(lines.mid(headerOf(first)).indexOf(QRegularExpression("FV  0100.*")), 1);
    ASSERT_EQ(lines.mid(headerOf(second)).indexOf(QRegularExpression("FV  0100.*")), 1);
    lines[headerOf(first) + 1].replace(0, 4, "ZZ  ");
    lines.insert(headerOf(second) + 1, "");
    writeText(file, lines.join("\r\n"));

    imported(file);
    for (const auto& [invoice, items] : {std::pair{first, 1u}, {second, 0u}, {third, 1u}}) {
        const Record copy = copyOf(invoice);
        ASSERT_EQ(copy[sypohb::exdoklad], invoice);
        EXPECT_EQ(office.lines(copy[sypohb::doklad]).size(), items) << invoice.text();
    }
}

// The branch invoices NOVY, whom the office does not know. The office's partners carry the sales posting code
// 311100 three times, 311200 three times and none five times, the purchase code 321100 once and 321200 twice:
// NOVY is made a customer and supplier named as the branch sent it, with 311100 (the first of the two most
// frequent) and 321200. The receiving unit gives its documents its own posting code TUZ.
TEST_F(ImportedDocuments, AnUnknownPartnerIsMadeWithTheMostFrequentPostingCodes) {
    office.changeUnit("FV", {{syjedn::kodp, "TUZ"}});
    Cursor theirs = office.unit("FV").open(obprtn::table);
    for ([[maybe_unused]] const Record& row : theirs.all())
        theirs.update({{obprtn::okodp, ""}, {obprtn::dkodp, ""}});
    const std::vector<std::pair<QString, QString>> codes{{"311200", "321200"},
                                                         {"311100", ""},
                                                         {"311200", "321100"},
                                                         {"311100", "321200"},
                                                         {"311200", ""},
                                                         {"311100", ""},
                                                         {"", ""},
                                                         {"", ""},
                                                         {"", ""},
                                                         {"", ""}};
    for (int i = 0; i < int(codes.size()); ++i)
        office.addPartner("P" + QString::number(i),
                          {{obprtn::okodp, codes[i].first}, {obprtn::dkodp, codes[i].second}});
    branch.addPartner("NOVY", {{obprtn::nazev, "Nový odběratel s.r.o."}});
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}}, {.partner = "NOVY"});

    EXPECT_TRUE(imported(sent("NOVY.EXP", invoice)));
    Cursor partners = office.unit("FV").open(obprtn::table);
    std::vector<Record> made;
    for (const Record& row : partners.all())
        if (row[obprtn::kod].trimmed() == "NOVY")
            made.push_back(row);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][obprtn::nazev].trimmed(), "Nový odběratel s.r.o.");
    EXPECT_EQ(made[0][obprtn::okodp].trimmed(), "311100");
    EXPECT_EQ(made[0][obprtn::dkodp].trimmed(), "321200");
    EXPECT_TRUE(made[0][obprtn::odberatel]);
    EXPECT_TRUE(made[0][obprtn::dodavatel]);
}

// An issued invoice (no stock side) of a partner the office knows: its price type and discounts follow the
// office's partner row and not the branch's header. The unit names no price type, so the partner's "B" goes;
// the discount type "S" takes the mark "X" of the partner's flag.
TEST_F(ImportedDocuments, APartnersPriceAndDiscountsFollowTheReceiversRow) {
    office.changeUnit("FV", {{syjedn::cena, ""}});
    Cursor theirs = office.unit("FV").open(obprtn::table);
    for (const Record& row : theirs.all())
        if (row[obprtn::kod].trimmed() == "ALFA")
            theirs.update({{obprtn::ocena, "B"},
                           {obprtn::oslevsk, 3},
                           {obprtn::oslevtyp, "S"},
                           {obprtn::ozslevtyp, true},
                           {obprtn::oslevproc, 5_d}});
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});

    EXPECT_TRUE(imported(sent("CENY.EXP", invoice)));
    const Record copy = copyOf(invoice);
    ASSERT_EQ(copy[sypohb::exdoklad], invoice);
    EXPECT_FALSE(copy[sypohb::skstr]);
    EXPECT_EQ(copy[sypohb::cena].trimmed(), "B");
    EXPECT_EQ(copy[sypohb::slevsk], 3);
    EXPECT_EQ(copy[sypohb::slevtyp], "SX");
    EXPECT_EQ(copy[sypohb::slevproc], 5_d);
}

// The same invoice where the office's partner row has no discounts of its own: they stay as the branch sent
// them (4, "K", 7), with a blank after the type for the partner's flag not set.
TEST_F(ImportedDocuments, DiscountsThePartnersRowLacksStayAsSent) {
    office.changeUnit("FV", {{syjedn::cena, ""}});
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    Cursor headers = branch.unit("FV").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(invoice));
    headers.update({{sypohb::slevsk, 4}, {sypohb::slevtyp, "K"}, {sypohb::slevproc, 7_d}});

    EXPECT_TRUE(imported(sent("SLEVY.EXP", invoice)));
    const Record copy = copyOf(invoice);
    ASSERT_EQ(copy[sypohb::exdoklad], invoice);
    EXPECT_EQ(copy[sypohb::slevsk], 4);
    EXPECT_EQ(copy[sypohb::slevtyp].trimmed(), "K");
    EXPECT_EQ(copy[sypohb::slevproc], 7_d);
}

// A received invoice moves stock in (its stock side set at both ends): its price type and discounts stay as
// the branch sent them ("C", 4, "K" with no mark after it, 7), though the office's partner row and unit name
// others.
TEST_F(ImportedDocuments, ADocumentWithAStockSideKeepsItsPriceAndDiscountsAsSent) {
    branch.changeUnit("FP", {{syjedn::export_, "1"}, {syjedn::impkod, "FP"}, {syjedn::skstr, 1}});
    office.changeUnit(
        "FP", {{syjedn::impkod, "FP"}, {syjedn::impno, "FP01"}, {syjedn::skstr, 1}, {syjedn::cena, "A"}});
    Cursor theirs = office.unit("FP").open(obprtn::table);
    for (const Record& row : theirs.all())
        if (row[obprtn::kod].trimmed() == "ALFA")
            theirs.update({{obprtn::ocena, "B"},
                           {obprtn::oslevsk, 3},
                           {obprtn::oslevtyp, "S"},
                           {obprtn::ozslevtyp, true},
                           {obprtn::oslevproc, 5_d}});
    const DocumentNumber invoice = branch.write("FP", {{"A1", 1, 100}});
    Cursor headers = branch.unit("FP").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(invoice));
    headers.update(
        {{sypohb::cena, "C"}, {sypohb::slevsk, 4}, {sypohb::slevtyp, "K"}, {sypohb::slevproc, 7_d}});
    const QString file = folder + "/PRIJATA.EXP";
    exportDocuments(branch.unit("FP").firm(), {.document = invoice, .file = file});

    EXPECT_TRUE(imported(file));
    Cursor copies = firm.unit("FP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(copies.seek(invoice));
    const Record copy = copies.record();
    EXPECT_TRUE(copy[sypohb::skstr]);
    EXPECT_EQ(copy[sypohb::cena].trimmed(), "C");
    EXPECT_EQ(copy[sypohb::slevsk], 4);
    EXPECT_EQ(copy[sypohb::slevtyp].trimmed(), "K");
    EXPECT_EQ(copy[sypohb::slevproc], 7_d);
}

// The branch's invoice carries two payment lines, one on an account of the office's chart and one on 999999,
// which the office does not have: the copy keeps the first and drops the second.
TEST_F(ImportedDocuments, LedgerLinesOnAccountsTheReceiverLacksAreDropped) {
    Cursor chart = office.unit("FV").open(uctype::table, "ucetno");
    ASSERT_TRUE(chart.top());
    const QString known = chart[uctype::ucetno];
    ASSERT_FALSE(chart.seek("999999"));
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    Cursor ledger = branch.unitOf(invoice).open(uckohb::table);
    for (const QString& account : {known, QString("999999")})
        ledger.insert({{uckohb::doklad, invoice},
                       {uckohb::pricina, "Z"},
                       {uckohb::ucetno, account},
                       {uckohb::ucstr, true},
                       {uckohb::datum, Date(2026, 3, 2)},
                       {uckohb::castka, Decimal(7)}});

    imported(sent("UCTY.EXP", invoice));
    const DocumentNumber local = copyOf(invoice)[sypohb::doklad];
    ASSERT_FALSE(local.isEmpty());
    QStringList payments;
    for (const Record& row : office.unitOf(local).open(uckohb::table).all())
        if (row[uckohb::doklad] == local && row[uckohb::pricina] == "Z")
            payments << row[uckohb::ucetno].trimmed();
    EXPECT_THAT(payments, testing::ElementsAre(known.trimmed()));
}

/// This system writes no payment lines of their own record type, but an outside sender may: the office's
/// layout reads the amount in the document's currency (12, 2 decimals), the document paid (12), the account
/// (6), the payment's reference (10, no decimals) and the sender's own key of the line (12). Invoice I1
/// arrived earlier as L1. Invoice I2 in crowns comes with a payment of 1234,50 that pays I1 on the unknown
/// account 999999 and one of 100,00 paying nothing on a known account K, keyed at the sender as another
/// installation's lines are.
struct ImportedPaymentLines : ImportedDocuments {
    void receive() {
        Cursor layout = openTable(expimp::table, "import");
        ASSERT_FALSE(layout.seek("FV  0300")) << "no payment layout is shipped";
        int order = 0;
        for (const auto& [field, typ, delka, desm] :
             std::initializer_list<std::tuple<const char*, const char*, int, int>>{{"&.DCASTKA", "N", 12, 2},
                                                                                   {"&.SALDO", "C", 12, 0},
                                                                                   {"&.UCETNO", "C", 6, 0},
                                                                                   {"&.ODKAZN", "N", 10, 0},
                                                                                   {"&.IDENT", "C", 12, 0}})
            layout.insert({{expimp::impkod, "FV"},
                           {expimp::imptyp, "0300"},
                           {expimp::poradi, ++order},
                           {expimp::polozka, field},
                           {expimp::typ, typ},
                           {expimp::delka, delka},
                           {expimp::desm, desm}});
        const DocumentNumber first = branch.write("FV", {{"A1", 1, 100}});
        ASSERT_TRUE(imported(sent("PRVNI.EXP", first)));
        paid = copyOf(first);
        Cursor chart = office.unit("FV").open(uctype::table, "ucetno");
        ASSERT_TRUE(chart.seek(paid[sypohb::ucetno])) << "the paid document's account is in the chart";
        ASSERT_TRUE(chart.top());
        known = chart[uctype::ucetno].trimmed();
        ASSERT_LE(known.size(), 6);
        ASSERT_FALSE(chart.seek("999999"));

        const DocumentNumber second = branch.write("FV", {{"A1", 2, 100}});
        const QString file = folder + "/PLATBY.EXP";
        exportDocuments(branch.unit("FV").firm(), {.document = second, .file = file, .withoutFrame = true});
        QStringList lines = readText(file).split("\r\n");
        const int header = lines.indexOf(QRegularExpression("FV  0000" + second.text() + ".*"));
        ASSERT_GE(header, 0);
        lines.insert(header + 1, "FV  0300" + QString("1234,50").rightJustified(12) + first.text() +
                                     "999999" + QString("42").rightJustified(10) + sendersKeys[0]);
        lines.insert(header + 2, "FV  0300" + QString("100,00").rightJustified(12) + QString(12, ' ') +
                                     known.leftJustified(6) + QString("7").rightJustified(10) +
                                     sendersKeys[1]);
        writeText(file, lines.join("\r\n"));

        EXPECT_TRUE(imported(file));
        copy = copyOf(second);
        const DocumentNumber local = copy[sypohb::doklad];
        ASSERT_FALSE(local.isEmpty());
        for (const Record& row : office.unitOf(local).open(uckohb::table).all())
            if (row[uckohb::doklad] == local)
                payments.emplace(row[uckohb::zadaval], row);
        ASSERT_EQ(payments.count("        42"), 1u);
        ASSERT_EQ(payments.count("         7"), 1u);
    }

    const QString sendersKeys[2]{"010200000042", "010200000007"};
    Record paid, copy;
    QString known;
    std::map<QString, Record> payments; ///< by the reference they are recognised by
};

// The first pays L1 and takes L1's account; the second keeps its empty document paid and K. Both are
// payments dated by I2's tax date 2.3.2026, on the side opposite to the header's, for 1234.50 and 100.00
// crowns, of I2's partner, recognised later by the reference written as ten characters right-aligned.
TEST_F(ImportedPaymentLines, PayTheDocumentTheyNameInTheHomeCurrency) {
    receive();
    const struct {
        const char* reference;
        DocumentNumber saldo;
        QString account;
        Decimal amount;
    } expected[] = {{"        42", paid[sypohb::doklad], paid[sypohb::ucetno], 1234.50_d},
                    {"         7", DocumentNumber(), known, 100_d}};
    for (const auto& e : expected) {
        const Record& row = payments[e.reference];
        EXPECT_EQ(row[uckohb::pricina], "Z") << e.reference;
        EXPECT_EQ(row[uckohb::saldo].text().trimmed(), e.saldo.text().trimmed()) << e.reference;
        EXPECT_EQ(row[uckohb::ucetno].trimmed(), e.account.trimmed()) << e.reference;
        EXPECT_EQ(row[uckohb::castka], e.amount) << e.reference;
        EXPECT_EQ(row[uckohb::datum], Date(2026, 3, 2)) << e.reference;
        EXPECT_EQ(row[uckohb::ucstr], !copy[sypohb::ucstr]) << e.reference;
        EXPECT_EQ(row[uckohb::prkod].trimmed(), "ALFA") << e.reference;
        EXPECT_EQ(row[uckohb::prno], copy[sypohb::prno]) << e.reference;
    }
}

// Each payment is a new ledger line of the office, which keys it as it keys every line of its own: the
// ledger's set, this installation's mark CE and eight digits, so that no other installation makes the same
// key. The sender's key does not stay on the line, no other line of the document has its key, and the
// payment's reference stays in `zadaval`, by which a later import finds the line.
TEST_F(ImportedPaymentLines, AreKeyedAsThisInstallationsOwnLinesAndKeepTheirReference) {
    writeText("tavelorn.ini", "<INSTALACE>CE</INSTALACE>\n" +
                                  (fileExists("tavelorn.ini") ? readText("tavelorn.ini") : QString()));
    receive();
    if (HasFatalFailure())
        return;
    const DocumentNumber local = copy[sypohb::doklad];
    const QRegularExpression ownForm("^" + office.unitOf(local).sets().accounting + "CE[0-9]{8}$");
    QStringList keys;
    for (const Record& row : office.unitOf(local).open(uckohb::table).all())
        if (row[uckohb::doklad] == local)
            keys << row[uckohb::ident];
    for (const char* reference : {"        42", "         7"}) {
        const QString ident = payments[reference][uckohb::ident];
        EXPECT_EQ(payments[reference][uckohb::zadaval], reference);
        EXPECT_TRUE(ownForm.match(ident).hasMatch()) << reference << ": " << ident.toStdString();
        EXPECT_THAT(sendersKeys, testing::Not(testing::Contains(ident))) << reference;
        EXPECT_EQ(keys.count(ident), 1) << reference << ": " << keys.join(", ").toStdString();
    }
}

// The branch's issued invoice (no stock side) arrives in the office's received invoices, here made a module
// of kind "K" that keeps stock, whose unit sets both sides (1). Its header takes the file's stock side,
// false, and the opposite, true, as its posting side. The branch's item rows were turned to move stock in;
// arriving in another module, each takes the header's stock side instead, and for its posting side the same.
TEST_F(ImportedDocuments, ADocumentOfAnotherModuleTakesTheHeadersSidesOnItsItems) {
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FP"));
    modules.update({{symods::typm, "K"}, {symods::issklad, true}});
    office.changeUnit(
        "FP", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}, {syjedn::stavstr, 1}, {syjedn::skstr, 1}});
    office.changeUnit("FV", {{syjedn::impno, ""}});
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}, {"A1", 2, 100}});
    ASSERT_FALSE(branch.header(invoice)[sypohb::skstr]);
    Cursor theirs = branch.unitOf(invoice).open(skuchb::table, "cislouc");
    for ([[maybe_unused]] const Record& row : theirs.startingWith(invoice))
        theirs.update({{skuchb::skstr, true}, {skuchb::ucstr, true}});

    EXPECT_TRUE(imported(sent("JINAM.EXP", invoice)));
    Cursor copies = firm.unit("FP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(copies.seek(invoice));
    const Record copy = copies.record();
    EXPECT_EQ(DocumentNumber(copy[sypohb::doklad]).text().left(4), "FP01");
    EXPECT_FALSE(copy[sypohb::skstr]);
    EXPECT_TRUE(copy[sypohb::ucstr]);
    const std::vector<Record> items = office.lines(copy[sypohb::doklad]);
    ASSERT_EQ(items.size(), 2u);
    for (const Record& item : items) {
        EXPECT_FALSE(item[skuchb::skstr]);
        EXPECT_FALSE(item[skuchb::ucstr]);
    }
}

// Each module received into the same module: an order (OP, kind "O"), a service document (SZ, kind "S") and
// an internal document (ID, with invoice items). The office's unit sets the header's stock side to 0, so the
// copy's header issues (false) whatever the file says. The branch's two rows of A1 were turned to receive
// and post as debit (both sides true). Each row keeps its own stock side, true, as it arrives in the module
// it came from, and posts on the header's stock side, false, not on its own.
TEST_F(ImportedDocuments, RowsOfOrdersServiceAndInternalDocumentsPostOnTheHeadersStockSide) {
    for (const QString module : {"OP", "SZ", "ID"}) {
        branch.changeUnit(module, {{syjedn::export_, "1"}, {syjedn::impkod, module}});
        office.changeUnit(module,
                          {{syjedn::impkod, module}, {syjedn::impno, module + "01"}, {syjedn::skstr, 0}});
        const DocumentNumber document = branch.write(module, {{"A1", 1, 100}, {"A1", 2, 100}});
        const Unit theirs = branch.unitOf(document);
        Cursor rows = openItems(theirs, itemKindOf(theirs));
        for ([[maybe_unused]] const Record& row : rows.startingWith(document))
            rows.update({{skpzhb::skstr, true}, {skpzhb::ucstr, true}}); // one handle serves either table

        EXPECT_TRUE(imported(sent(module + ".EXP", document))) << module;
        Cursor copies = firm.unit(module).open(sypohb::table, "exdoklad");
        ASSERT_TRUE(copies.seek(document)) << module;
        EXPECT_FALSE(copies[sypohb::skstr]) << module;
        const std::vector<Record> items = office.lines(copies[sypohb::doklad]);
        ASSERT_EQ(items.size(), 2u) << module;
        for (const Record& item : items) {
            EXPECT_TRUE(item[skpzhb::skstr]) << module;
            EXPECT_FALSE(item[skpzhb::ucstr]) << module;
        }
    }
}

// The branch's order of 1 × A1 arrives in the office's orders, which hold one of the office's own before, so
// the copy has another number than the branch's order. The branch then invoices the order and sends the
// invoice: its item names the branch's order item, and the office's copy names the same item of the office's
// copy of that order.
TEST_F(ImportedDocuments, AnInvoiceItemNamesTheCopyOfTheOrderItReceivedBefore) {
    branch.changeUnit("OP", {{syjedn::export_, "1"}, {syjedn::impkod, "OP"}});
    office.changeUnit("OP", {{syjedn::impkod, "OP"}, {syjedn::impno, "OP01"}});
    office.write("OP", {{"A1", 1, 100}});
    const DocumentNumber order = branch.write("OP", {{"A1", 1, 100}});
    ASSERT_TRUE(imported(sent("OBJ.EXP", order)));
    Cursor orders = firm.unit("OP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(orders.seek(order));
    const DocumentNumber orderCopy = orders[sypohb::doklad];
    ASSERT_NE(orderCopy, order);
    const std::vector<Record> requested = office.lines(orderCopy);
    ASSERT_EQ(requested.size(), 1u);

    const DocumentNumber invoice = branch.invoice(order);
    ASSERT_EQ(invoice.module(), "FV");
    EXPECT_TRUE(imported(sent("FAKT.EXP", invoice)));
    const std::vector<Record> invoiced = office.lines(copyOf(invoice)[sypohb::doklad]);
    ASSERT_EQ(invoiced.size(), 1u);
    EXPECT_EQ(invoiced[0][skuchb::cislopz], requested[0][skpzhb::cislopz]);
}

// The branch moves 2 × A1 from location 01 to 02, its issue row turned to post as debit (stock side false,
// posting side true); the office has made a transfer of its own before, so the copy is numbered otherwise
// than the sender's document. The file holds the issue alone (its receipt has delivered nothing). The copy's
// issue row posts on its own stock side, false; the receipt twin is made here by the save as the issue
// turned round, receiving at 02 and posting as debit. Both keys are the copy's, and each row names the
// other as its pair.
TEST_F(ImportedDocuments, ATransfersIssuePostsOnItsOwnStockSideAndItsReceiptIsPairedUnderTheCopysNumber) {
    for (Bookkeeper* books : {&branch, &office}) {
        books->changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}, {syjedn::impkod, "OP"}});
        books->write("FP", {{"A1", 10, 100}});
    }
    office.transfer("01", "02", {{"A1", 1}});
    branch.changeUnit("SP", {{syjedn::export_, "2"}});
    office.changeUnit("SP", {{syjedn::impno, "SP01"}});
    const DocumentNumber transfer = branch.transfer("01", "02", {{"A1", 2}});
    Cursor theirs = branch.unitOf(transfer).open(skpzhb::table, "cislopz");
    for (const Record& row : theirs.startingWith(transfer))
        if (!row[skpzhb::skstr])
            theirs.update({{skpzhb::ucstr, true}});

    EXPECT_TRUE(imported(sent("PREVOD.EXP", transfer)));
    Cursor received = firm.unit("SP").open(sypohb::table, "exdoklad");
    ASSERT_TRUE(received.seek(transfer));
    const DocumentNumber local = received[sypohb::doklad];
    ASSERT_NE(local, transfer);
    std::vector<Record> issues, receipts;
    for (const Record& row : office.unitOf(local).open(skpzhb::table, "cislopz").all())
        if (QString(row[skpzhb::cislopz]).left(12).toUpper() == local.text() ||
            QString(row[skpzhb::cislopr]).left(12).toUpper() == local.text())
            (row[skpzhb::skstr] ? receipts : issues).push_back(row);
    ASSERT_EQ(issues.size(), 1u);
    ASSERT_EQ(receipts.size(), 1u);
    const Record &issue = issues[0], &receipt = receipts[0];
    EXPECT_EQ(issue[skpzhb::lokace], "01");
    EXPECT_FALSE(issue[skpzhb::ucstr]);
    EXPECT_EQ(receipt[skpzhb::lokace], "02");
    EXPECT_TRUE(receipt[skpzhb::ucstr]);
    EXPECT_EQ(issue[skpzhb::cislopz].left(12), local.padded());
    EXPECT_EQ(receipt[skpzhb::cislopz].left(12), local.padded());
    EXPECT_EQ(issue[skpzhb::cislopr], receipt[skpzhb::cislopz]);
    EXPECT_EQ(receipt[skpzhb::cislopr], issue[skpzhb::cislopz]);
}

// A sender's invoice names a serviced device in two device lines of the office's layout (number 10,
// description 20, counter 8 with no decimals). KV-1 is known to the office, entered by NOVAK on 5.1.2026;
// both lines name it, the first as "Kávovar starý" at 100, the second as "Kávovar nový" at 250. One row of
// KV-1 remains, with the second line's description and counter, still entered by NOVAK on 5.1.2026 and now
// changed by the importing user today. A device the office lacks, named by a later invoice, is added as
// entered by the importing user today.
TEST_F(ImportedDocuments, DeviceLinesMakeOneRowThatKeepsWhoEnteredIt) {
    Cursor layout = openTable(expimp::table, "import");
    ASSERT_FALSE(layout.seek("FV  0400")) << "no device layout for invoices is shipped";
    int order = 0;
    for (const auto& [field, typ, delka] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"&.VCISLO", "C", 10}, {"&.POPIS", "C", 20}, {"&.POCITADLO", "N", 8}})
        layout.insert({{expimp::impkod, "FV"},
                       {expimp::imptyp, "0400"},
                       {expimp::poradi, ++order},
                       {expimp::polozka, field},
                       {expimp::typ, typ},
                       {expimp::delka, delka},
                       {expimp::desm, 0}});
    Cursor devices = firm.database().open("SZCISL01", "vcislo");
    const DateTime entered(Date(2026, 1, 5), 8);
    devices.insert({{szcisl::vcislo, QString("KV-1")},
                    {szcisl::popis, QString("Kávovar")},
                    {szcisl::zadaval, QString("NOVAK")},
                    {szcisl::datzada, entered}});
    const QString importer = session().gaktjmeno;
    ASSERT_FALSE(importer.isEmpty());
    const auto send = [&](const QString& name, const QStringList& deviceLines) {
        const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
        const QString file = folder + "/" + name;
        exportDocuments(branch.unit("FV").firm(), {.document = invoice, .file = file, .withoutFrame = true});
        QStringList lines = readText(file).split("\r\n");
        const int header = lines.indexOf(QRegularExpression("FV  0000" + invoice.text() + ".*"));
        EXPECT_GE(header, 0);
        for (int i = 0; i < deviceLines.size(); ++i)
            lines.insert(header + 1 + i, "FV  0400" + deviceLines[i]);
        writeText(file, lines.join("\r\n"));
        return file;
    };
    const auto line = [](const QString& number, const QString& text, int counter) {
        return number.leftJustified(10) + text.leftJustified(20) + QString::number(counter).rightJustified(8);
    };

    EXPECT_TRUE(imported(
        send("ZARIZENI.EXP", {line("KV-1", "Kávovar starý", 100), line("KV-1", "Kávovar nový", 250)})));
    EXPECT_TRUE(imported(send("NOVE.EXP", {line("KV-2", "Mlýnek", 7)})));
    QStringList rows;
    for (const Record& row : firm.database().open("SZCISL01", "vcislo").all())
        rows << row[szcisl::vcislo].trimmed() + " " + row[szcisl::popis].trimmed() + " " +
                    row[szcisl::pocitadlo].toString(0) + " " + row[szcisl::zadaval].trimmed() + " " +
                    row[szcisl::datzada].date().toKey() + " " + row[szcisl::opravil].trimmed() + " " +
                    row[szcisl::datopra].date().toKey();
    const QString today = Clock::today().toKey();
    EXPECT_THAT(rows,
                testing::ElementsAre("KV-1 Kávovar nový 250 NOVAK " + Date(2026, 1, 5).toKey() + " " +
                                         importer + " " + today,
                                     "KV-2 Mlýnek 7 " + importer + " " + today + "  " + Date().toKey()));
}

// The invoice goes with a text row, then, its text removed, once more: the copy's text goes with it.
TEST_F(ImportedDocuments, TextsThatAreNoLongerSentAreRemoved) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    Cursor theirs = branch.unitOf(invoice).open(sydesc::table);
    theirs.insert({{sydesc::doklad, invoice}, {sydesc::popis, "Dodat do skladu B"}});
    branch.changeHeader(invoice, {{sypohb::pocopra, 1}});
    const auto texts = [&] {
        QStringList rows;
        const DocumentNumber local = copyOf(invoice)[sypohb::doklad];
        for (const Record& row : office.unitOf(local).open(sydesc::table).all())
            if (row[sydesc::doklad] == local)
                rows << row[sydesc::popis].trimmed();
        return rows;
    };
    EXPECT_TRUE(imported(sent("TEXT.EXP", invoice)));
    EXPECT_THAT(texts(), testing::ElementsAre("Dodat do skladu B"));

    for ([[maybe_unused]] const Record& row : theirs.all())
        if (row[sydesc::doklad] == invoice)
            theirs.remove();
    branch.changeHeader(invoice, {{sypohb::pocopra, 2}});
    EXPECT_TRUE(imported(sent("BEZTEXTU.EXP", invoice)));
    EXPECT_THAT(texts(), testing::IsEmpty());
}

// The receiving unit names an after-save routine: it runs once for the stored document, which it finds as
// the one just stored.
TEST_F(ImportedDocuments, TheUnitsAfterSaveRoutineRunsForTheStoredDocument) {
    QStringList ran;
    registry().routine("POIMPORTU", [&] {
        ran << Formula("_ulozeny_doklad").evaluate().text();
        return Value(true);
    });
    firm.set("POULOZENI", QString("POIMPORTU"), {.module = "FV", .unit = "01"});
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    EXPECT_TRUE(imported(sent("HAK.EXP", invoice)));
    EXPECT_THAT(ran, testing::ElementsAre(copyOf(invoice)[sypohb::doklad].text()));
}

/// The branch's order of 5 × A1 of which it delivered 2. The office has delivered none of it: its copy takes
/// the 2 as quantity to permit and keeps its own delivered 0. The office unit's reservation level then puts
/// the open quantity, 5 − 0 (delivered as the copy has it), where it says: POVO into the quantity to permit,
/// OBJE, REZE and BLOK into their own fields. Sent again after a third piece went, the copy with no level is
/// to permit 3 − 0.
struct ImportedOrderQuantities : ImportedDocuments {
    struct Case {
        const char* urrez;
        int mnpovo, mnobje, mnreze, mnblok;
    };
    void receive(std::initializer_list<Case> cases) {
        branch.changeUnit("OP", {{syjedn::export_, "1"}, {syjedn::impkod, "OP"}});
        const auto sendOrder = [&](const DocumentNumber& order, int dodano, int version) {
            Cursor items = branch.unitOf(order).open(skpzhb::table, "cislopz");
            for ([[maybe_unused]] const Record& row : items.startingWith(order))
                items.update({{skpzhb::dodano, dodano},
                              {skpzhb::mnpovo, 0},
                              {skpzhb::mnobje, 0},
                              {skpzhb::mnreze, 0},
                              {skpzhb::mnblok, 0}});
            branch.changeHeader(order, {{sypohb::pocopra, version}});
            return sent(QString("OBJ%1-%2.EXP").arg(order.serial()).arg(version), order);
        };
        const auto copied = [&](const DocumentNumber& order) {
            Cursor headers = firm.unit("OP").open(sypohb::table, "exdoklad");
            EXPECT_TRUE(headers.seek(order));
            const std::vector<Record> items = office.lines(headers[sypohb::doklad]);
            return items.size() == 1 ? std::optional(items[0]) : std::nullopt;
        };
        for (const auto& c : cases) {
            office.changeUnit("OP",
                              {{syjedn::impkod, "OP"}, {syjedn::impno, "OP01"}, {syjedn::urrez, c.urrez}});
            const DocumentNumber order = branch.write("OP", {{"A1", 5, 100}});
            EXPECT_TRUE(imported(sendOrder(order, 2, 1))) << c.urrez;
            const std::optional<Record> copy = copied(order);
            ASSERT_TRUE(copy) << c.urrez;
            const Record& item = *copy;
            EXPECT_EQ(item[skpzhb::dodano], 0) << c.urrez;
            EXPECT_EQ(item[skpzhb::mnpovo], c.mnpovo) << c.urrez;
            EXPECT_EQ(item[skpzhb::mnobje], c.mnobje) << c.urrez;
            EXPECT_EQ(item[skpzhb::mnreze], c.mnreze) << c.urrez;
            EXPECT_EQ(item[skpzhb::mnblok], c.mnblok) << c.urrez;
            if (QString(c.urrez).isEmpty()) {
                EXPECT_TRUE(imported(sendOrder(order, 3, 2)));
                const std::optional<Record> again = copied(order);
                ASSERT_TRUE(again);
                EXPECT_EQ((*again)[skpzhb::mnpovo], 3);
                EXPECT_EQ((*again)[skpzhb::dodano], 0);
            }
        }
    }
};

TEST_F(ImportedOrderQuantities, WithNoLevelOrToPermit) {
    receive({{"", 2, 0, 0, 0}, {"POVO", 5, 0, 0, 0}});
}

TEST_F(ImportedOrderQuantities, OrderedReservedOrBlocked) {
    receive({{"OBJE", 2, 5, 0, 0}, {"REZE", 2, 0, 5, 0}, {"BLOK", 2, 0, 0, 5}});
}

/// The branch's invoice carries three payment lines, known there as _100000001, _100000002 and one with no
/// identifier. The office gets the first two, and posts one of its own on the copy. Then the branch changes
/// the first to 17, drops the second and sends again: the first is written over and keeps the office's
/// identifier, the second is cancelled (number in lower case, marked cancelled), the office's own line stays
/// as it was.
struct ImportedLedgerLines : ImportedDocuments {
    /// The office's payment lines of the copy after the second file, by their `zadaval`.
    std::map<QString, Record> sentTwice() {
        const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
        Cursor chart = office.unit("FV").open(uctype::table, "ucetno");
        EXPECT_TRUE(chart.top());
        const QString account = chart[uctype::ucetno];
        Cursor theirs = branch.unitOf(invoice).open(uckohb::table);
        const auto payment = [&](const QString& ident, int castka) {
            theirs.insert({{uckohb::doklad, invoice},
                           {uckohb::pricina, "Z"},
                           {uckohb::ucetno, account},
                           {uckohb::ucstr, true},
                           {uckohb::datum, Date(2026, 3, 2)},
                           {uckohb::castka, Decimal(castka)}});
            theirs.update({{uckohb::ident, ident}}); // as an installation without a firm code names its lines
            EXPECT_EQ(theirs[uckohb::ident].trimmed(), ident);
        };
        payment("_100000001", 7);
        payment("_100000002", 8);
        payment("", 5);
        branch.changeHeader(invoice, {{sypohb::pocopra, 1}});
        EXPECT_TRUE(imported(sent("PLATBY1.EXP", invoice)));
        local = copyOf(invoice)[sypohb::doklad];
        EXPECT_FALSE(local.isEmpty());
        const auto lines = [&] {
            std::map<QString, Record> rows;
            for (const Record& row : office.unitOf(local).open(uckohb::table).all())
                if (row[uckohb::doklad].text().toUpper() == local.text() && row[uckohb::pricina] == "Z")
                    rows.emplace(row[uckohb::zadaval].trimmed(), row);
            return rows;
        };
        std::map<QString, Record> first = lines();
        std::vector<QString> keys;
        for (const auto& [zadaval, row] : first)
            keys.push_back(zadaval);
        EXPECT_EQ(keys, (std::vector<QString>{"_100000001", "_100000002"})) << "none without an identifier";
        officeIdent = first["_100000001"][uckohb::ident];
        office.unitOf(local)
            .open(uckohb::table)
            .insert({{uckohb::doklad, local},
                     {uckohb::pricina, "Z"},
                     {uckohb::zadaval, "NOVAK"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::castka, Decimal(9)}});

        for ([[maybe_unused]] const Record& row : theirs.all()) {
            if (row[uckohb::doklad] != invoice || row[uckohb::pricina] != "Z")
                continue;
            if (row[uckohb::ident] == "_100000001")
                theirs.update({{uckohb::castka, Decimal(17)}});
            else if (row[uckohb::ident] == "_100000002")
                theirs.remove();
        }
        branch.changeHeader(invoice, {{sypohb::pocopra, 2}});
        EXPECT_TRUE(imported(sent("PLATBY2.EXP", invoice)));
        return lines();
    }

    QString officeIdent;
    DocumentNumber local;
};

TEST_F(ImportedLedgerLines, ALineSentAgainIsWrittenOverAndKeepsItsIdentifierAndAnOwnLineStays) {
    std::map<QString, Record> second = sentTwice();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second["_100000001"][uckohb::castka], Decimal(17));
    EXPECT_EQ(second["_100000001"][uckohb::ident], officeIdent);
    EXPECT_FALSE(second["_100000001"][uckohb::zruseno]);
    EXPECT_EQ(second["NOVAK"][uckohb::doklad], local);
    EXPECT_EQ(second["NOVAK"][uckohb::castka], Decimal(9));
    EXPECT_FALSE(second["NOVAK"][uckohb::zruseno]);
}

TEST_F(ImportedLedgerLines, ALineNoLongerSentIsCancelled) {
    std::map<QString, Record> second = sentTwice();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second["_100000002"][uckohb::doklad].text(), local.text().toLower());
    EXPECT_TRUE(second["_100000002"][uckohb::zruseno]);
}

// The branch's invoice of two lines of A1, each booked on the same side as it moves stock; the second at
// −100. The office's VAT code of the lines settles on 341 and 342. Both lines come with those
// accounts as their settlement; the line with the negative price moves stock the other way, the other stays.
TEST_F(ImportedDocuments, ItemsTakeTheirVatSettlementAndANegativePriceTurnsTheStockSide) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}, {"A1", 1, 100}});
    Cursor theirs = branch.unitOf(invoice).open(skuchb::table, "cislouc");
    int line = 0;
    QString vat;
    bool side = false;
    for (const Record& row : theirs.startingWith(invoice)) {
        vat = row[skuchb::dphkod];
        side = row[skuchb::ucstr];
        theirs.update({{skuchb::skstr, side}, {skuchb::cena, Decimal(line++ == 0 ? 100 : -100)}});
    }
    ASSERT_EQ(line, 2);
    ASSERT_FALSE(vat.trimmed().isEmpty());
    Cursor codes = office.unit("FV").open(ucdphk::table, "dphkod");
    ASSERT_TRUE(codes.seek(vat));
    codes.update({{ucdphk::dphkmd, "341"}, {ucdphk::dphkdal, "342"}});
    const QString settlement = codes[ucdphk::dphkmd] + codes[ucdphk::dphkdal];
    ASSERT_EQ(settlement.trimmed().left(3), "341");

    imported(sent("ZAPORNA.EXP", invoice));
    const std::vector<Record> items = office.lines(copyOf(invoice)[sypohb::doklad]);
    ASSERT_EQ(items.size(), 2u);
    for (const Record& item : items)
        EXPECT_EQ(item[skuchb::saldo].text().trimmed(), settlement.trimmed());
    EXPECT_EQ(items[0][skuchb::skstr], side) << "a positive price keeps its side";
    EXPECT_EQ(items[1][skuchb::skstr], !side) << "a negative price on equal sides turns";
}

// An import that asks for the documents to be checked hands each one's local number and the names of its item
// and serial-number copies to the installation's check routine before the items are written; one that does
// not ask never calls it.
TEST_F(ImportedDocuments, TheOutsideCheckIsCalledOnlyWhenTheImportAsksForIt) {
    std::vector<QStringList> calls;
    registry().routine("IOKONTRIMP",
                       [&](const QString& document, const QString& items, const QString& serials) {
                           calls.push_back({document, items.isEmpty() ? "" : "položky", serials});
                           return Value(true);
                       });
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    const QString file = sent("KONTROLA.EXP", invoice);
    EXPECT_TRUE(registry().call("IMPORT", {file, QString(), 0, 0, 0, 0}).logical());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(registry().call("IMPORT", {file, QString(), 0, 0, 1, 0}).logical());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], copyOf(invoice)[sypohb::doklad].text());
    EXPECT_EQ(calls[0][1], "položky");
}

// The installation's check works on the items as they are about to be written: a description it sets in the
// item copy is what the stored item has, and its answer "no" stops nothing, the import succeeds and the
// invoice is there with its item.
TEST_F(ImportedDocuments, WhatTheOutsideCheckChangesIsWrittenAndItsAnswerIsNotUsed) {
    registry().routine("IOKONTRIMP", [](const QString&, const QString& items, const QString&) {
        Cursor& rows = workAreas::get(items);
        for (bool more = rows.top(); more; more = rows.next())
            rows.update({{skuchb::popis, "Zkontrolováno"}});
        return Value(false);
    });
    const DocumentNumber invoice = branch.write("FV", {{"A1", 2, 100}});
    EXPECT_TRUE(registry().call("IMPORT", {sent("OPRAVA.EXP", invoice), QString(), 0, 0, 1, 0}).logical());
    ASSERT_EQ(copyOf(invoice)[sypohb::exdoklad], invoice);
    const std::vector<Record> items = office.lines(copyOf(invoice)[sypohb::doklad]);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::popis].trimmed(), "Zkontrolováno");
    EXPECT_EQ(items[0][skuchb::mnoz], 2_d);
}

} // namespace
} // namespace tavelorn
