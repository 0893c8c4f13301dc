#pragma once

#include "../sample_firm.h"
#include "documents/module.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/report/module.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "workflow/module.h"

namespace tavelorn {

/// What a program that prints sample documents into a folder starts with: the folder named by its first
/// argument ("samples" without one), and the sample firm with its particulars, its bank's account and its
/// goods, on 2 March 2026.
struct SampleRun {
    SampleRun(int argc, char** argv)
        : folder(asFolder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("samples"))) {
        makeFolder(folder);
        giveTheFirmItsParticulars();
        giveTheBankUnitItsAccount();
        books.on(Date(2026, 3, 2));
        addSampleGoods(books);
    }

    const Desktop desktop;
    const QString folder;
    // The layouts of documents name the posting of a document and the text of its bar code.
    const TestFirm firm{{registerRules, registerDocuments, registerReport, registerOutput, registerReports,
                         registerWorkflow}};
    Bookkeeper books{firm.database()};
};

} // namespace tavelorn
