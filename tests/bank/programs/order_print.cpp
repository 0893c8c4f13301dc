// Prints payment orders into PDF files of a folder, to look at the page:
//     order_print /tmp/bank
// makes BPDOKL01.pdf (a domestic order paying a received invoice) and BPDOKL01-zahranicni.pdf there.

#include "../../output/programs/sample_run.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/report/pdf.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <QTextStream>

using namespace tavelorn;

namespace {

// Stores one payment order dated 16 March 2026 and returns its document number. Defaults go in
// first and `fields` after them, so a caller names just what differs; the account number `ucetno`
// comes from the unit's own row.
DocumentNumber paymentOrder(const Unit& orders, const Changes& fields) {
    Record header = openHeaders(orders).newRecord();
    header.set({{sypohb::ucetno, orders.row()[syjedn::ucetno]},
                {sypohb::vystdat, Date(2026, 3, 16)},
                {sypohb::phdat, Date(2026, 3, 16)},
                {sypohb::mena, "Kč"},
                {sypohb::kurzmn, 1},
                {sypohb::cislodokl, 20260007},
                {sypohb::zadaval, "_SPRAVCE"}});
    // Must follow the defaults: the second order's "EUR" and 25.125 replace "Kč" and 1 here, and
    // in the opposite order they would be lost.
    header.set(fields);
    // The number is read from the record that the insert returns, not from `header`, which was
    // given none.
    return openHeaders(orders).insert(header, WriteContext(orders))[sypohb::doklad];
}

} // namespace

// Sets up the data that the page shows, writes both orders, then prints them one by one.
int main(int argc, char** argv) {
    SampleRun run(argc, argv);
    const QString& folder = run.folder;
    Bookkeeper& books = run.books;
    // The account parts and the IBAN describe the same account: 800 is its bank code 0800, and
    // 2001234567 its last ten digits.
    books.changeUnit("BA", {{syjedn::ucet2, 2001234567_d},
                            {syjedn::ucet3, 800_d},
                            {syjedn::fob, "CZ65 0800 0000 0020 0123 4567"}});
    // Written before the orders because the first one needs its number, in `popis` and `odoklad`.
    // 40 × 212.50 is 8500, which with 21 % added gives the 10285 that the order pays.
    const DocumentNumber invoice = books.write("FP", {{"KAVA", 40, 212.50_d}}, {.fields = samplePartner()});
    const Unit orders(run.firm.database(), "BP", "01");
    // Both orders are stored while this array is built, in the order listed, so an error in
    // writing one ends the run before anything is printed. At rate 1 the first has equal amounts;
    // in the second, 1250 EUR × 25.125 gives the `castka` of 31406.25. The suffix keeps the second
    // file from overwriting the first.
    const std::pair<DocumentNumber, QString> prints[]{
        {paymentOrder(orders, {{sypohb::lident, 1},
                               {sypohb::devcastka, 10285_d},
                               {sypohb::castka, 10285_d},
                               {sypohb::nazev, "Pražírna Horák s.r.o."},
                               {sypohb::ulice, "Korunní 1208/74"},
                               {sypohb::psc, "101 00"},
                               {sypohb::mesto, "Praha 10"},
                               {sypohb::cucet1, 19},
                               {sypohb::cucet2, 2000145399},
                               {sypohb::cucet3, 800},
                               {sypohb::prnazev, "Česká spořitelna, a.s."},
                               {sypohb::vsymbol, "2026117"},
                               {sypohb::ksymbol, "0308"},
                               {sypohb::popis, "Úhrada dokladu " + invoice.text()},
                               {sypohb::doklno, "FA 26/0117"},
                               {sypohb::odoklad, invoice}}),
         ""},
        {paymentOrder(orders, {{sypohb::lident, 2},
                               {sypohb::mena, "EUR"},
                               {sypohb::kurzmn, 25.125_d},
                               {sypohb::devcastka, 1250_d},
                               {sypohb::castka, 31406.25_d},
                               {sypohb::nazev, "Kaffeerösterei Wien GmbH"},
                               {sypohb::ulice, "Mariahilfer Straße 45"},
                               {sypohb::psc, "1060"},
                               {sypohb::mesto, "Wien"},
                               {sypohb::stat, "Rakousko"},
                               {sypohb::znazev, "AT61 1904 3002 3457 3201"},
                               {sypohb::prnazev, "Erste Bank der oesterreichischen Sparkassen AG"},
                               {sypohb::prmesto, "Wien"},
                               {sypohb::donazev, "GIBAATWWXXX"},
                               {sypohb::komosest, "SHA"},
                               {sypohb::zlokace, "IB"},
                               {sypohb::dolokace, "ST"},
                               {sypohb::popis, "Zboží dle faktury 26/0117"}}),
         "-zahranicni"},
    };
    QTextStream out(stdout);
    const QString layoutFile = asFolder(session().gpathw) + "BPDOKL01.FRX";
    for (const auto& [document, suffix] : prints) {
        // Caught inside the loop, so that when one order cannot be printed its message is shown
        // and the other is still tried.
        try {
            const QString file = folder + "BPDOKL01" + suffix + ".pdf";
            report::writePdf(printDocument(books.unitOf(document), document, layoutFile), file);
            // Reached after the PDF is written, so a path in the output means that its print went
            // through.
            out << file << Qt::endl;
        } catch (const Error& error) {
            out << error.message() << Qt::endl;
        }
    }
    // The exit code is 0 even after a caught error; the output tells which prints succeeded.
    return 0;
}
