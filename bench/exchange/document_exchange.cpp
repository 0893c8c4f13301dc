// The exchange of documents between a branch and its head office at a busy branch's scale: 10,000 invoices
// of five item lines each, 50,000 lines, sent in one file and received. Sending and receiving take no more
// per line than 1.3 times what they take per line of 100 invoices, and receiving takes no more than three
// times as long as typing the same invoices took, through the save that the document windows use.

#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <algorithm>
#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int linesPerDocument = 5;
constexpr int fewDocuments = 100;
constexpr int manyDocuments = 10'000;

struct Exchange {
    double typed = 0;    ///< seconds of saving the invoices at the branch
    double exported = 0; ///< of writing them into the file
    double imported = 0; ///< of receiving the file at the head office
};

/// A head office, the open firm, and its branch in another installation, whose invoices of FV01 arrive in
/// the head office's FV01.
Exchange exchangeInvoices(int documents) {
    Clock::set(DateTime(Date(2026, 3, 2), 10));
    const TestFirm firm({registerRules, registerDocuments, registerExchange});
    Bookkeeper office(firm.database());
    Bookkeeper branch(firm.database().copyTo("POBOCKA\\"));
    branch.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
    office.changeUnit("FV", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}});
    std::vector<Line> lines;
    for (int line = 1; line <= linesPerDocument; ++line) {
        const QString item = "A" + QString::number(line);
        office.addItem(item);
        branch.addItem(item);
        lines.push_back({item, line, 100 + line});
    }
    const QString file = firm.path() + "/POBOCKA.EXP";

    Exchange took;
    DocumentNumber last;
    took.typed = seconds(
        [&] {
            for (int document = 0; document < documents; ++document)
                last = branch.write("FV", lines);
        },
        1);
    took.exported = seconds(
        [&] {
            if (exportDocuments(branch.unit("FV").firm(), {.file = file}).documents.size() != documents)
                throw Error("The branch did not send all its invoices.");
        },
        1);
    took.imported = seconds(
        [&] {
            if (!importDocuments(firm.database(), {.file = file}))
                throw Error("The head office refused the branch's file.");
        },
        1);
    // The figures count only when the last invoice has arrived whole.
    Cursor received = office.unit("FV").open(sypohb::table, "exdoklad");
    if (!received.seek(last) || received[sypohb::devcastka] != branch.header(last)[sypohb::devcastka])
        throw Error("The head office lacks the branch's last invoice.");
    Clock::set({});
    return took;
}

double perLine(double seconds, int documents) {
    return seconds / (documents * linesPerDocument);
}

/// The median of each figure of a few exchanges of the small firm, whose single runs are short.
Exchange smallExchange(int runs) {
    std::vector<Exchange> all;
    for (int run = 0; run < runs; ++run)
        all.push_back(exchangeInvoices(fewDocuments));
    const auto median = [&](double Exchange::* figure) {
        std::vector<double> values;
        for (const Exchange& one : all)
            values.push_back(one.*figure);
        std::ranges::nth_element(values, values.begin() + values.size() / 2);
        return values[values.size() / 2];
    };
    return {median(&Exchange::typed), median(&Exchange::exported), median(&Exchange::imported)};
}

void documentExchange() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const Exchange few = smallExchange(5);
    const Exchange many = exchangeInvoices(manyDocuments);
    for (const auto& [documents, took] : {std::pair{fewDocuments, few}, std::pair{manyDocuments, many}})
        std::cout << "exchange of " << documents << " invoices, " << documents * linesPerDocument
                  << " lines: typed " << took.typed << " s, exported " << took.exported << " s, imported "
                  << took.imported << " s\n";
    report("exchange_export_line_of_50000_against_one_of_500",
           perLine(many.exported, manyDocuments) / perLine(few.exported, fewDocuments), 1.3);
    report("exchange_import_line_of_50000_against_one_of_500",
           perLine(many.imported, manyDocuments) / perLine(few.imported, fewDocuments), 1.3);
    report("exchange_import_of_10000_invoices_against_typing_them", many.imported / many.typed, 3);
}

const bool registered = addRun("document_exchange", &documentExchange);

} // namespace
} // namespace tavelorn::bench
