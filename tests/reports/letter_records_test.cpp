// What the dunning, penalty and information letters record, through the formulas that their print runs and
// their layouts call, over invoices written and paid as the user writes and pays them.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "handles/obprtn.h"
#include "handles/syerlg.h"
#include "handles/sypohb.h"
#include "handles/syupom.h"
#include "handles/szcisl.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/structure.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by the dunning and the information letters: GENUPOMDOTAZ and GENINFDDOTAZ are both
// expected to ask it, while GENPENALDOTAZ asks the penalty question.
const QString recordQuestion = "Zaznamenat tisk dopisů";
const QString penaltyQuestion = "Označit doklady";

// Works over a fresh firm with two partners that differ in their credit limit. A generator asks
// its question and turns a formula variable on, the writers called by a layout record while it is
// on, and the remover releases it. The tests read what was recorded back from the tables, since
// the writers return an empty text whether they recorded or not.
class LetterRecords : public testing::Test {
protected:
    // The switches are looked up by name outside the fixture, so one left on would let a writer
    // record before its generator has asked.
    LetterRecords() {
        for (const char* name : {"zapisupominku", "zapispenale", "zapisinfdat"})
            variables::release(name);
        books.addItem("A1");
        books.addPartner("NULA", {{obprtn::kredit1, 0}});
        books.addPartner("BETA", {{obprtn::kredit1, 100000}});
        // The working date is the date that the tests later expect on reminders and devices,
        // 16.03.2026.
        books.on(Date(2026, 3, 16));
    }

    // Released here too, so that a test which ends before it calls its remover leaves no switch
    // on.
    ~LetterRecords() override {
        for (const char* name : {"zapisupominku", "zapispenale", "zapisinfdat"})
            variables::release(name);
    }

    // One piece of A1 at the amount without VAT: 500 becomes 605 with 21 %. The due date is set
    // apart from the working date, so an invoice can be overdue as soon as it is written.
    DocumentNumber invoice(const QString& partner, Date due, int amount) {
        return books.write("FV", {{"A1", 1, amount}},
                           {.partner = partner, .fields = {{sypohb::spldat, due}}});
    }

    // Opens the table anew on each call, so the record shows what a formula has written since. The
    // result of the seek is not checked: the document must exist.
    static Record header(const DocumentNumber& document) {
        Cursor headers = openTable(sypohb::table, "doklad");
        headers.seek(document);
        return headers.record();
    }

    // A text for each reminder in the order of documents: number, count, date and user, then "+"
    // when datzada is filled and "-" when it is empty, so that its value need not be known.
    static QStringList reminders() {
        QStringList rows;
        for (const Record& row : openTable(syupom::table, "doklad").all())
            rows << row[syupom::doklad].text().trimmed() + " " + QString::number(row[syupom::upomin]) + " " +
                        czech::date(row[syupom::udatum]) + " " + row[syupom::zadaval] +
                        (row[syupom::datzada].isEmpty() ? " -" : " +");
        return rows;
    }

    /// The headers of the partners' invoices, selected as a report's source.
    static void selectInvoices(const QString& filter) {
        // Closing the alias first lets one test select a source more than once.
        workAreas::close("zdroj");
        workAreas::add("zdroj", openTable(sypohb::table, "doklad")).setFilter(Formula(filter));
        workAreas::select("zdroj");
    }

    // Must stay above books: members are built in the order of declaration, and books takes its
    // firm from the session.
    const TestFirm firm{{registerRules, registerReports}};
    Bookkeeper books{session().firm()};
};

TEST_F(LetterRecords, TheDunningPrintRecordsEveryDocumentOfItsSourceThatTheCreditTestLetsThrough) {
    // NULA's limit is 0: reminded though nothing is overdue; BETA's 605 overdue stay below its 100 000.
    const DocumentNumber notDue = invoice("NULA", Date(2026, 3, 31), 100);
    const DocumentNumber underLimit = invoice("BETA", Date(2026, 3, 1), 500);
    selectInvoices("INLIST(PRKOD, 'NULA', 'BETA')");
    {
        ScriptedPrompter script;
        script.expect(recordQuestion, Answer::Cancel);
        // Cancel declines the recording and not the print, so the generator still returns true.
        EXPECT_EQ(Formula("GENUPOMDOTAZ()").evaluate(), Value(true));
        EXPECT_EQ(Formula("ZAPISUPOMINKU('" + notDue.text() + "')").evaluate().text(), "");
        script.verify();
    }
    EXPECT_EQ(header(notDue)[sypohb::upomin], 0) << "a print that is not confirmed records nothing";
    EXPECT_THAT(reminders(), IsEmpty());

    {
        // Once confirmed, the generator itself walks the source and records; no layout's writer is
        // called in this block.
        ScriptedPrompter script;
        script.expect(recordQuestion, Answer::Ok);
        EXPECT_EQ(Formula("GENUPOMDOTAZ()").evaluate(), Value(true));
        script.verify();
    }
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    EXPECT_EQ(header(notDue)[sypohb::upomin], 1);
    EXPECT_EQ(header(notDue)[sypohb::udatum], Date(2026, 3, 16));
    EXPECT_EQ(header(underLimit)[sypohb::upomin], 0);
    EXPECT_THAT(reminders(), ElementsAre(notDue.text().trimmed() + " 1 16.03.2026 _SPRAVCE +"));

    // A layout's writer for a document that does not exist records nothing and prints nothing.
    EXPECT_EQ(Formula("ZAPISUPOMINKU('FV0199999999')").evaluate().text(), "");
    // The switch is still on from the confirmed print, so it is the missing document that keeps
    // the count at 1.
    EXPECT_EQ(reminders().size(), 1);
    EXPECT_EQ(Formula("RMUPOMDOTAZ()").evaluate(), Value(true));

    // A source without rows records nothing, even confirmed.
    selectInvoices(".F.");
    {
        ScriptedPrompter script;
        script.expect(recordQuestion, Answer::Ok);
        Formula("GENUPOMDOTAZ()").evaluate();
        script.verify();
    }
    // A second reminder would have made this 2.
    EXPECT_EQ(header(notDue)[sypohb::upomin], 1);
    Formula("RMUPOMDOTAZ()").evaluate();
}

/// Run by the unattended agent, the question is answered yes without anybody asked: NULA's invoice is
/// reminded. The remover releases the switch and closes the unpaid documents' alias that the letter's layout
/// opened.
TEST_F(LetterRecords, TheAgentConfirmsTheDunningAndTheRemoverClosesTheUnpaidDocuments) {
    const DocumentNumber notDue = invoice("NULA", Date(2026, 3, 31), 100);
    selectInvoices("PRKOD = 'NULA'");
    {
        const OpenF agent{"eagent", openTable(syerlg::table)};
        // The generator works on the selected area, so the source is selected again once the
        // agent's table has been opened.
        workAreas::select("zdroj");
        EXPECT_EQ(Formula("GENUPOMDOTAZ()").evaluate(), Value(true));
    }
    EXPECT_EQ(variables::find("zapisupominku"), std::optional<Value>(Value(true)));
    EXPECT_EQ(header(notDue)[sypohb::upomin], 1);

    workAreas::add("DocNeuhrUpom", makeScratchTable({FieldDefinition::parse("DOKLAD", "C 12")}));
    workAreas::select("zdroj");
    EXPECT_EQ(Formula("RMUPOMDOTAZ()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocNeuhrUpom"));
    EXPECT_FALSE(variables::exists("zapisupominku"));
    EXPECT_EQ(Formula("RMUPOMDOTAZ()").evaluate(), Value(true)) << "nothing left to close";
}

// Each invoice but one fails a single condition: no payment, a penalty below a haller, or a writer
// called outside the print.
TEST_F(LetterRecords, APenaltyIsMarkedOnlyForALastPaymentAfterTheDueDateWorthAHaller) {
    const DocumentNumber unpaid = invoice("NULA", Date(2026, 3, 5), 1000);
    const DocumentNumber tooSmall = invoice("NULA", Date(2026, 3, 5), 30);
    const DocumentNumber enough = invoice("NULA", Date(2026, 3, 5), 50);
    const DocumentNumber afterThePrint = invoice("NULA", Date(2026, 3, 5), 1000);
    // Paid on 6 March, a day after the due date; the working date then returns to 16 March.
    for (const DocumentNumber& paid : {tooSmall, enough, afterThePrint})
        books.on(Date(2026, 3, 6)).pay(paid);
    books.on(Date(2026, 3, 16));
    // Four decimals, because the rate 0,0001 would show as zero with two.
    const auto mark = [](const DocumentNumber& document) {
        const Record row = header(document);
        return QString(row[sypohb::penaliz] ? "marked " : "not marked ") +
               czech::plainNumber(row[sypohb::penale], 4);
    };
    const auto write = [](const DocumentNumber& document) {
        return Formula("ZAPISPENALE('" + document.text() + "', 0.0001)").evaluate().text();
    };
    workAreas::add("zdroj", openTable(sypohb::table));
    workAreas::select("zdroj");
    EXPECT_EQ(write(afterThePrint), "");
    EXPECT_EQ(mark(afterThePrint), "not marked 0,0000") << "no print has asked";
    {
        ScriptedPrompter script;
        script.expect(penaltyQuestion, Answer::Ok);
        EXPECT_EQ(Formula("GENPENALDOTAZ()").evaluate(), Value(true));
        script.verify();
    }
    // 30 Kč and 21 % VAT at 0,0001 is 0,00363, no haller; 50 Kč gives 0,00605 → 0,01 (0,005 without VAT,
    // halves away from zero alike).
    for (const DocumentNumber& document : {unpaid, tooSmall, enough})
        EXPECT_EQ(write(document), "");
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    EXPECT_EQ(mark(unpaid), "not marked 0,0000") << "not paid at all";
    EXPECT_EQ(mark(tooSmall), "not marked 0,0000");
    EXPECT_EQ(mark(enough), "marked 0,0001");
    // The invoices were written for 50 and 30, so their amounts stay at 5 : 3, with VAT 60,50 to
    // 36,30. A penalty added to the marked one would break the ratio.
    EXPECT_EQ(header(enough)[sypohb::castka], header(tooSmall)[sypohb::castka] * 5 / 3)
        << "amounts unchanged";
    EXPECT_EQ(Formula("RMPENALDOTAZ()").evaluate(), Value(true));
    // This invoice would qualify during a print: 1 210 Kč at 0,0001 is 0,121, well over a haller.
    // The released switch alone keeps it unmarked.
    write(afterThePrint);
    EXPECT_EQ(mark(afterThePrint), "not marked 0,0000") << "the print is over";
}

TEST_F(LetterRecords, AnInformationLetterStampsOnlyAKnownDeviceWhileItsPrintRuns) {
    const Unit service(session().firm(), "SZ", "01");
    for (const char* serial : {"VC-1", "VC-2"})
        service.open(szcisl::table).insert({{szcisl::vcislo, serial}, {szcisl::popis, "Kávovar"}});
    // Reads the devices anew in the order of their serial numbers, so VC-1 comes first; a device
    // not yet stamped gives an empty text.
    const auto stamped = [&] {
        QStringList days;
        for (const Record& device : service.open(szcisl::table, "vcislo").all())
            days << czech::date(device[szcisl::infdat]);
        return days;
    };
    {
        ScriptedPrompter script;
        script.expect(recordQuestion, Answer::Ok);
        EXPECT_EQ(Formula("GENINFDDOTAZ()").evaluate(), Value(true));
        script.verify();
    }
    EXPECT_EQ(Formula("ZAPISINFDAT('VC-9')").evaluate().text(), "");
    // Also shows that confirming the question stamps nothing by itself, unlike the dunning: a
    // device waits for the writer to name it.
    EXPECT_THAT(stamped(), ElementsAre("", "")) << "a serial number that no device has";
    EXPECT_EQ(Formula("ZAPISINFDAT('VC-1')").evaluate().text(), "");
    EXPECT_THAT(stamped(), ElementsAre("16.03.2026", ""));
    EXPECT_EQ(Formula("RMINFDDOTAZ()").evaluate(), Value(true));
    // VC-2 exists and was never stamped, so the ended print is the one reason why its date stays
    // empty.
    Formula("ZAPISINFDAT('VC-2')").evaluate();
    EXPECT_THAT(stamped(), ElementsAre("16.03.2026", "")) << "the print is over";
}

} // namespace
} // namespace tavelorn
