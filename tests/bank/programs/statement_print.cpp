// Prints bank statement lines into PDF files of a folder, to look at the page:
//     statement_print /tmp/bank
// makes BADOKL01.pdf (a receipt paying an invoice), BADOKL01-EUR.pdf and BADOKL01-kurz.pdf there.

#include "../../output/programs/sample_run.h"
#include "documents/module.h"
#include "documents/posting/document_postings.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/report/module.h"
#include "platform/report/pdf.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <QTextStream>

using namespace tavelorn;

namespace {

// Stores one bank statement line in the given unit and returns its document number. Currency and
// amounts have no default here, so each caller sets those that its line needs.
DocumentNumber bankLine(const Unit& bank, const Changes& fields) {
    Record header = openHeaders(bank).newRecord();
    header.set({{sypohb::ucetno, bank.row()[syjedn::ucetno]},
                {sypohb::vystdat, Date(2026, 3, 2)},
                {sypohb::phdat, Date(2026, 3, 2)},
                {sypohb::vypno, 12},
                {sypohb::cislodokl, 20260003}});
    // Callers' fields would win over the defaults, but none of the three lines below sets `vypno`
    // or `cislodokl`, so they share 12 and 20260003 and differ by document number.
    header.set(fields);
    return openHeaders(bank).insert(header, WriteContext(bank))[sypohb::doklad];
}

} // namespace

// Writes an invoice and three statement lines, then prints each line with the same layout, to
// compare how it copes with a receipt, a foreign payment and an amount in crowns alone.
int main(int argc, char** argv) {
    SampleRun run(argc, argv);
    const QString& folder = run.folder;
    const TestFirm& firm = run.firm;
    Bookkeeper& books = run.books;
    // Comes first because the receipt refers to it through `odoklad`. 12 × 389.50 is 4674, the
    // amount that the receipt brings in.
    const DocumentNumber invoice = books.write("FV", {{"KAVA", 12, 389.50_d}}, {.fields = samplePartner()});
    const Unit crowns(firm.database(), "BA", "01");
    // A second unit of the same module: `bankLine` takes `ucetno` from the unit's row, so the euro
    // lines carry this unit's account and not that of 01.
    const Unit euros(firm.database(), "BA", "02");
    // `ucstr` is true for money coming in and false for money going out. The second line is worth
    // 1250 × 25.125 = 31406.25 crowns. The third sets `penaliz` and a `castka` of 218.75 but no
    // `devcastka`: a rate difference changes the value in crowns while no euros move.
    const std::pair<DocumentNumber, QString> prints[]{
        {bankLine(crowns, {{sypohb::ucstr, true},
                           {sypohb::mena, "Kč"},
                           {sypohb::devcastka, 4674_d},
                           {sypohb::castka, 4674_d},
                           {sypohb::nazev, "Kavárna U Zlatého hrnku s.r.o."},
                           {sypohb::cucet1, 19},
                           {sypohb::cucet2, 2000145399},
                           {sypohb::cucet3, 800},
                           {sypohb::vsymbol, "2026001"},
                           {sypohb::ksymbol, "0308"},
                           {sypohb::ucel, "Úhrada faktury 2026001"},
                           {sypohb::odoklad, invoice}}),
         ""},
        {bankLine(euros, {{sypohb::ucstr, false},
                          {sypohb::mena, "EUR"},
                          {sypohb::kurzmn, 25.125_d},
                          {sypohb::devcastka, 1250_d},
                          {sypohb::castka, 31406.25_d},
                          {sypohb::nazev, "Kaffeerösterei Wien GmbH"},
                          {sypohb::ucel, "Zboží dle faktury 26/0117"}}),
         "-EUR"},
        {bankLine(euros, {{sypohb::ucstr, true},
                          {sypohb::mena, "EUR"},
                          {sypohb::kurzmn, 25.3_d},
                          {sypohb::penaliz, true},
                          {sypohb::castka, 218.75_d},
                          {sypohb::popis, "Vyrovnání kurzového rozdílu"}}),
         "-kurz"},
    };
    QTextStream out(stdout);
    const QString layoutFile = asFolder(session().gpathw) + "BADOKL01.FRX";
    for (const auto& [document, suffix] : prints) {
        // An error costs just the line being printed; the loop goes on to the next suffix.
        try {
            const QString file = folder + "BADOKL01" + suffix + ".pdf";
            // The unit is looked up from the document because the array mixes lines of units 01
            // and 02.
            report::writePdf(printDocument(books.unitOf(document), document, layoutFile), file);
            out << file << Qt::endl;
        } catch (const Error& error) {
            out << error.message() << Qt::endl;
        }
    }
    // Caught print errors do not change the exit code, so look for their messages in the output.
    return 0;
}
