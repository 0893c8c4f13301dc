/*
 * Covers the path of a printer's status report from the clipboard to the table of readings.
 * readPrinterStatus is tested by itself first: it returns either a complete reading or a fault
 * text, so a report with a gap yields no values at all. The button on a service document's window
 * is then clicked as a user would, and the stored rows are read back. A setting shows the button,
 * and another hands the document to a named routine in place of reading the clipboard.
 */
#include "documents/fields/header/printer_status.h"
#include "documents/module.h"
#include "handles/szconf.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The sample mixes what the reader must cope with: a first key in lower case, units after the
// counters, lines ended by CR LF, and two numbers in one entry.
const QString report = "printer sn: 7Q1234 AT 14.03.2026 09:45:10\r\n"
                       "TYPE: Kelma T4 termo\r\n"
                       "MSG IN LIB: 12/200\r\n"
                       "TOTAL HOUR COUNTER: 5120 h\r\n"
                       "ACTIVE HOUR COUNTER: 1400 h\r\n"
                       "TOTAL PRINT COUNTER: 98765 ks\r\n";

TEST(PrinterStatus, TheReportIsReadKeyByKey) {
    const std::optional<PrinterReading> read = readPrinterStatus(report).reading;
    ASSERT_TRUE(read) << "the first key may be in lower case";
    EXPECT_EQ(read->vcislo, "7Q1234");
    EXPECT_EQ(read->datum, DateTime(Date(2026, 3, 14), 9, 45, 10));
    EXPECT_EQ(read->typ, "Kelma T4 termo");
    // The entry 12/200 is split at the slash into the count in the library, 12, and the total,
    // 200.
    EXPECT_EQ(read->libzpravy, 12_d);
    EXPECT_EQ(read->libcelkem, 200_d);
    EXPECT_EQ(read->hodcelkem, 5120_d);
    EXPECT_EQ(read->hodaktiv, 1400_d);
    EXPECT_EQ(read->tiskcelkem, 98765_d);

    // QString::replace changes the string in place, so it works on a copy and leaves the shared
    // report as it was.
    QString lines = report;
    EXPECT_EQ(readPrinterStatus(lines.replace("\r\n", "\n")).reading->typ, "Kelma T4 termo")
        << "lines ended by LF";
    // Text without the report's keys gives the same fault as an empty clipboard.
    EXPECT_EQ(readPrinterStatus("Tiskárna 7Q1234").fault, "V Clipboardu nejsou potřebná data.");
    EXPECT_EQ(readPrinterStatus("").fault, "V Clipboardu nejsou potřebná data.");
}

TEST(PrinterStatus, ACounterThatEndsItsLineOrTheReportCounts) {
    // A report copied without its last line break, and counters without units.
    const QString bare =
        "PRINTER SN: 7Q1234 AT 14.03.2026 09:45:10\r\nTYPE: Kelma T4\r\nMSG IN LIB: 12/200\r\n"
        "TOTAL HOUR COUNTER: 5120\r\nACTIVE HOUR COUNTER: 1400\r\nTOTAL PRINT COUNTER: 98765";
    const std::optional<PrinterReading> read = readPrinterStatus(bare).reading;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->hodcelkem, 5120_d);
    EXPECT_EQ(read->hodaktiv, 1400_d);
    // The number here ends with the text itself, where neither a blank nor a line break follows
    // it.
    EXPECT_EQ(read->tiskcelkem, 98765_d) << "not 0 for want of a blank after it";
}

TEST(PrinterStatus, AnIncompleteReportIsRefusedWhole) {
    // Each case replaces left with put in the full report: an empty put removes a whole line, and
    // the last case swaps the time for a word that is no date. The fault names the missing key or
    // quotes the unreadable time.
    const struct {
        QString left, put;
        QString fault;
    } cases[] = {
        {"TYPE: Kelma T4 termo\r\n", "",
         "Zpráva tiskárny ve schránce je neúplná: chybí v ní „TYPE“. Nic nebylo uloženo."},
        {"TOTAL PRINT COUNTER: 98765 ks\r\n", "",
         "Zpráva tiskárny ve schránce je neúplná: chybí v ní „TOTAL PRINT COUNTER“. Nic nebylo uloženo."},
        {"14.03.2026 09:45:10", "včera", "Čas zprávy tiskárny „včera“ nelze přečíst. Nic nebylo uloženo."},
    };
    for (const auto& c : cases) {
        // A fresh copy for every case, so that each report has exactly one thing wrong with it.
        QString text = report;
        const PrinterStatus read = readPrinterStatus(text.replace(c.left, c.put));
        EXPECT_FALSE(read.reading) << c.left.toStdString();
        EXPECT_EQ(read.fault, c.fault);
    }
}

/// The button on a window of a service document.
class ServiceHeader : public mainform {
public:
    explicit ServiceHeader(DocumentNumber doklad) : mainform("Naplnění hlavičky dokladu"), doklad_(doklad) {}

private:
    Layout layout() override {
        return Column{make<dokkelmconf>(Unit(session().firm(), "SZ", "01"), [this] { return doklad_; }),
                      closeButton()};
    }
    DocumentNumber doklad_;
};

class PrinterReadings : public testing::Test {
protected:
    PrinterReadings() { books.on(Date(2026, 3, 16)); }

    // Returns copies of the rows, which stay valid after the cursor is gone. The tests rely on the
    // order in which the cursor gives them.
    std::vector<Record> readings() {
        Cursor rows = books.unit("SZ").open(szconf::table);
        std::vector<Record> all;
        for (const Record& row : rows.all())
            all.push_back(row);
        return all;
    }

    // Must stay above books, which takes the firm's database when it is initialised.
    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    User user;
    const DocumentNumber doklad{"SZ0100000007"};
};

TEST_F(PrinterReadings, TheSameReportReadTwiceReplacesTheFirstReading) {
    firm.set("SZCONFBUT", true, {"SZ"});
    user.start([this] { Window::open<ServiceHeader>(doklad); });
    setClipboardText("Dobrý den");
    user.click("Načíst konfiguraci").sees("V Clipboardu nejsou potřebná data.").click("OK");
    EXPECT_TRUE(readings().empty());

    setClipboardText(QString(report).remove("TOTAL PRINT COUNTER: 98765 ks\r\n"));
    user.click("Načíst konfiguraci").sees("chybí v ní „TOTAL PRINT COUNTER“").click("OK");
    EXPECT_TRUE(readings().empty()) << "a report without its print counter stores nothing";

    setClipboardText(report);
    user.click("Načíst konfiguraci").sees("Data načtena.").click("OK");
    // The clipboard is unchanged, so the second click reads the same report for the same document.
    user.click("Načíst konfiguraci").sees("Data načtena.").click("OK");
    const std::vector<Record> rows = readings();
    // Replacing keeps the old row: its number is put into lower case, SZ0100000007 becoming
    // sz0100000007, and opravil records who did it. The new row stands under the number in
    // capitals, with zadaval filled and opravil empty.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][szconf::doklad], "sz0100000007") << "the first, replaced";
    EXPECT_EQ(rows[0][szconf::opravil], session().gaktjmeno);
    EXPECT_EQ(rows[1][szconf::doklad], "SZ0100000007");
    EXPECT_EQ(rows[1][szconf::zadaval], session().gaktjmeno);
    EXPECT_EQ(rows[1][szconf::tiskcelkem], 98765_d);
    EXPECT_TRUE(rows[1][szconf::opravil].isEmpty());
}

TEST_F(PrinterReadings, AFunctionOfTheSettingTakesTheDocumentInsteadOfTheClipboard) {
    user.start([this] { Window::open<ServiceHeader>(doklad); });
    EXPECT_FALSE(user.isVisible("kelmconf")) << "without SZCONFBUT";
    user.closeWindow();

    // Both settings are made while no window is open, and the window opened below then shows the
    // button.
    firm.set("SZCONFBUT", true, {"SZ"});
    firm.set("SZCONFFCE", QString("KELMA"), {"SZ"});
    Value given;
    registry().routine("KELMA", [&given](const Value& document) { given = document; });
    // The clipboard holds a complete report, which the button would otherwise store. Without it
    // the empty table at the end would prove nothing.
    setClipboardText(report);
    user.start([this] { Window::open<ServiceHeader>(doklad); }).click("Načíst konfiguraci");
    EXPECT_EQ(given.text(), doklad.text());
    EXPECT_TRUE(readings().empty()) << "the clipboard is not read";
}

} // namespace
} // namespace tavelorn
