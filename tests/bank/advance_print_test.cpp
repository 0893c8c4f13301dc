// The print of an advance: the request to pay it, with its symbols, due date and account.

#include "bank/module.h"
#include "bank/payments/advance_document.h"
#include "documents/framework/document_opening.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/report/module.h"
#include "platform/report/pdf.h"
#include "rules/module.h"
#include "support/pdf_text.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::HasSubstr;

TEST(AdvancePrint, AsksThePartnerToPayByTheDueDateWithTheSymbol) {
    const TestFirm firm({registerRules, registerDocuments, registerReport, registerOutput, registerBank});
    ScriptedPrompter user;
    // The due date expected below is counted from this day: 2 March and fourteen days give 16
    // March.
    session().gdatum = Date(2026, 3, 2);
    EditedDocument advance(firm.unit("ZP"));
    nactinova(advance);
    // Set after nactinova, so that these values are the ones saved. No variable symbol is given,
    // which leaves it to the save.
    advance.header().set({{sypohb::prkod, QString("ALFA")},
                          {sypohb::prno, advance.unit().partnerUnit()},
                          {sypohb::nazev, QString("Alfa, s.r.o.")},
                          {sypohb::fdevcastka, 12500_d},
                          {sypohb::ksymbol, QString("0308")}});
    ASSERT_TRUE(zadoklad01::advanceSaving().save(advance).saved());

    // The folder and the PDF in it are deleted when this object goes out of scope.
    const QTemporaryDir folder;
    const QString file = folder.path() + "/ZPDOKL01.pdf";
    report::writePdf(
        printDocument(advance.unit(), advance.number(), asFolder(session().gpathw) + "ZPDOKL01.FRX"), file);
    // Runs of white space, line breaks included, become single blanks, so the phrases below match
    // however the page breaks them.
    const QString text = pdfText(file).simplified();
    EXPECT_THAT(text.toStdString(), HasSubstr("Výzva k platbě zálohy"));
    EXPECT_THAT(text.toStdString(), HasSubstr("12 500,00 Kč"));
    // Leaves out the two letters of the module: a number such as ZP0100000001 would be looked for
    // as 0100000001, the symbol the partner is to quote.
    EXPECT_THAT(text.toStdString(), HasSubstr(advance.number().text().mid(2, 10).toStdString()));
    EXPECT_THAT(text.toStdString(), HasSubstr("16.03.2026")) << "due in the unit's fourteen days";
    EXPECT_THAT(text.toStdString(), HasSubstr("0308"));
}

} // namespace
} // namespace tavelorn
