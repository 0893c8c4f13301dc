// A VAT report made at a branch reaches the head office, which keeps the same ledger in another installation:
// the head office's copies of the lines that the report covers are marked as covered by it.

#include "consistency/consistency.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/files/frame.h"
#include "exchange/module.h"
#include "exchange/vat/vat_reports.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "handles/uckohb.h"
#include "ledger/module.h"
#include "ledger/vat/vat_settlement.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"
#include "platform/files/firm_archive.h"
#include "platform/files/work_folders.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "rules/cancelling.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// The branch's invoices arrive in the head office's unit FV01, which numbers them anew; the head office
/// has an invoice of its own whose lines the branch has never seen.
class VatReports : public testing::Test {
protected:
    VatReports() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        branch.on(Date(2026, 3, 2));
        branch.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        office.changeUnit("FV", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}});
        office.addItem("A1");
        branch.addItem("A1");
        own = office.write("FV", {{"A1", 1, 100}});
        invoice = branch.write("FV", {{"A1", 2, 100}});
        exportDocuments(branch.unit("FV").firm(), {.file = folder + "/POBOCKA.EXP"});
        EXPECT_TRUE(importDocuments(firm.database(), {.file = folder + "/POBOCKA.EXP"}));
        Cursor copies = firm.unit("FV").open(sypohb::table, "exdoklad");
        EXPECT_TRUE(copies.seek(invoice));
        copy = copies[sypohb::doklad];
    }

    /// The branch settles March into a document of its unit UD01 and sends the report.
    QByteArray reportSent() {
        const VatSettlement settlement{.target = branch.unit("UD"),
                                       .account = "343900",
                                       .settledOn = Date(2026, 3, 31),
                                       .from = Date(2026, 3, 1),
                                       .to = Date(2026, 3, 31)};
        report = insertSettlementHeader(settlement);
        hlasdph(settlement, report);
        const std::optional<QByteArray> file = vatReportFile(branch.unit("FV").firm(), report.text(), "01");
        EXPECT_TRUE(file);
        return file.value_or(QByteArray());
    }

    static std::vector<Record> vatLines(const Bookkeeper& books, const DocumentNumber& document) {
        std::vector<Record> lines;
        for (const Record& line :
             books.unitOf(document).open(uckohb::table, "doklad").startingWith(document)) {
            if (!line[uckohb::odkazc].isEmpty())
                lines.push_back(line);
        }
        return lines;
    }

    /// The head office's copy of the branch's VAT line, changed as the test needs.
    void changeCopy(const Changes& changes) {
        const Unit books = firm.unit("FV");
        Cursor lines = books.open(uckohb::table, "ident");
        ASSERT_TRUE(lines.seek(vatLines(office, copy).at(0)[uckohb::ident]));
        lines.update(changes, WriteContext(books));
    }

    TestFirm firm{{registerRules, registerDocuments, registerLedger, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
    DocumentNumber own, invoice, copy, report;
};

TEST_F(VatReports, TheHeadOfficesCopiesOfTheCoveredLinesTakeTheReport) {
    const QStringList ownBefore = office.postings(own);
    const QByteArray file = reportSent();
    ASSERT_TRUE(OVERIMPSB(file, "EPH"));
    EXPECT_EQ(vatReportFileName(branch.header(report)[sypohb::phdat]), "HDPH0326.EPH");

    // The body restored is the one table of the set, without the report's own lines.
    const WorkFolder work;
    writeBytes(work.path() + "BODY", file.mid(frameLength));
    EXPECT_EQ(archive::readEntries(work.path() + "BODY", work.path()).written, QStringList{"UCKOHB01.DBF"});
    const DbfTable sent = readDbf(readBytes(work.path() + "UCKOHB01.DBF"));
    EXPECT_EQ(sent.rows.size(), vatLines(branch, invoice).size());

    ASSERT_TRUE(applyVatReport(firm.database(), file, "01"));
    const std::vector<Record> lines = vatLines(office, copy);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][uckohb::saldo], report) << "under the branch's number, which the head office has not";
    EXPECT_EQ(lines[0][uckohb::datum], vatLines(branch, invoice)[0][uckohb::datum]);
    EXPECT_EQ(office.postings(own), ownBefore)
        << "a line that only shares a key with the branch's is not one";

    const QStringList once = office.postings(copy);
    ASSERT_TRUE(applyVatReport(firm.database(), file, "01"));
    EXPECT_EQ(office.postings(copy), once) << "a report applied twice changes nothing";
    EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
}

TEST_F(VatReports, ALineThatDiffersIsSplitAndACancelledOneRevived) {
    // The branch's line as the head office's copy of it differs: 600 of VAT on 495.87 against 1,000 on
    // 826.45, as after a correction that reached only one side.
    Cursor branchLines = branch.unit("FV").open(uckohb::table, "ident");
    ASSERT_TRUE(branchLines.seek(vatLines(branch, invoice).at(0)[uckohb::ident]));
    branchLines.update({{uckohb::castka, Decimal(600)},
                        {uckohb::dcastka, Decimal(600)},
                        {uckohb::odkazn, Decimal::parse("495.87").value()}},
                       WriteContext(branch.unit("FV")));
    const QByteArray file = reportSent();
    const Date reported = vatLines(branch, invoice)[0][uckohb::datum];

    changeCopy({{uckohb::castka, Decimal(1000)},
                {uckohb::dcastka, Decimal(1000)},
                {uckohb::odkazn, Decimal::parse("826.45").value()}});
    const Date before = vatLines(office, copy)[0][uckohb::datum];
    ASSERT_TRUE(applyVatReport(firm.database(), file, "01"));
    std::vector<Record> lines = vatLines(office, copy);
    ASSERT_EQ(lines.size(), 2u);
    std::ranges::sort(lines, {}, [](const Record& line) { return line[uckohb::castka]; });
    EXPECT_EQ(lines[0][uckohb::castka], 400);
    EXPECT_EQ(lines[0][uckohb::odkazn], Decimal::parse("330.58").value());
    EXPECT_TRUE(lines[0][uckohb::saldo].isEmpty()) << "the rest keeps the old open item";
    EXPECT_EQ(lines[0][uckohb::datum], before);
    EXPECT_EQ(lines[1][uckohb::castka], 600);
    EXPECT_EQ(lines[1][uckohb::odkazn], Decimal::parse("495.87").value());
    EXPECT_EQ(lines[1][uckohb::saldo], report);
    EXPECT_EQ(lines[1][uckohb::datum], reported);
    EXPECT_NE(lines[0][uckohb::ident], lines[1][uckohb::ident]);
    const QStringList split = office.postings(copy);
    ASSERT_TRUE(applyVatReport(firm.database(), file, "01"));
    EXPECT_EQ(office.postings(copy), split) << "the split line is found again, and not split once more";

    // A cancelled copy comes back with the report's values.
    const Unit books = firm.unit("FV");
    Cursor cancelled = books.open(uckohb::table, "ident");
    ASSERT_TRUE(cancelled.seek(lines[1][uckohb::ident]));
    cancelled.modify(
        [](Record& line) {
            markCancelled(line, {uckohb::doklad, uckohb::saldo});
        },
        WriteContext(books));
    ASSERT_TRUE(applyVatReport(firm.database(), file, "01"));
    ASSERT_TRUE(cancelled.seek(lines[1][uckohb::ident]));
    EXPECT_FALSE(cancelled[uckohb::zruseno]);
    EXPECT_EQ(cancelled[uckohb::doklad], copy);
    EXPECT_EQ(cancelled[uckohb::saldo], report);
    EXPECT_EQ(cancelled[uckohb::castka], 600);
}

// The head office settles March into its unit UD01 and dates the report 15 March 2024. Exported by its
// number into the main export's folder, it is the file HDPH0324.EPH there, framed as a VAT report, whose body
// restores to the one table UCKOHB01.DBF.
TEST_F(VatReports, AReportOfMarch2024GoesIntoTheExportFolderAsHDPH0324) {
    const VatSettlement settlement{.target = office.unit("UD"),
                                   .account = "343900",
                                   .settledOn = Date(2026, 3, 31),
                                   .from = Date(2026, 3, 1),
                                   .to = Date(2026, 3, 31)};
    const DocumentNumber ours = insertSettlementHeader(settlement);
    hlasdph(settlement, ours);
    office.changeHeader(ours, {{sypohb::phdat, Date(2024, 3, 15)}});
    const QString exports = folder + "/VYSTUP/";
    makeFolder(exports);
    Cursor settings = openTable(syuexp::table, "expkod");
    if (settings.seek(QString("MAINEXPORT")))
        settings.update({{syuexp::expadr, exports}});
    else
        settings.insert({{syuexp::expkod, "MAINEXPORT"}, {syuexp::expadr, exports}});

    user.expect("Byl vytvořen exportní soubor");
    registry().call("EXPHLDPH", {ours.text()});
    user.verify();
    ASSERT_FALSE(user.messages().empty());
    EXPECT_TRUE(user.messages().back().text.contains("HDPH0324.EPH"))
        << user.messages().back().text.toStdString();
    const QString path = exports + "HDPH0324.EPH";
    ASSERT_TRUE(fileExists(path));
    const QByteArray file = readBytes(path);
    EXPECT_TRUE(OVERIMPSB(file, "EPH"));
    const WorkFolder work;
    writeBytes(work.path() + "BODY", file.mid(frameLength));
    EXPECT_EQ(archive::readEntries(work.path() + "BODY", work.path()).written, QStringList{"UCKOHB01.DBF"});
}

TEST_F(VatReports, AFileThatIsNotAWholeReportChangesNothing) {
    const QByteArray file = reportSent();
    const QStringList before = office.postings(copy);
    QByteArray altered = file;
    altered[frameLength + 20] = char(altered[frameLength + 20] ^ 0x21);
    for (const QByteArray& wrong : {file.left(file.size() - 1), altered, QByteArray("EH")})
        EXPECT_FALSE(applyVatReport(firm.database(), wrong, "01"));
    EXPECT_FALSE(applyVatReport(firm.database(), file, "02")) << "the archive holds no table of set 02";
    EXPECT_EQ(office.postings(copy), before);

    // Imported from the menu's file, the damaged report is told, not passed over in silence.
    const QString cut = firm.path() + "/HDPH0326.EPH";
    writeBytes(cut, file.left(file.size() - 1));
    ScriptedPrompter script;
    script.expect("není úplný soubor hlášení DPH");
    IMPHLDPH(cut, "01");
    EXPECT_EQ(office.postings(copy), before);
}

} // namespace
} // namespace tavelorn
