#include "support/pdf_text.h"

#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/report/pdf.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QProcess>

// The Code 128 bar code of a document's number, which a delivery note prints for the warehouse's readers.

namespace tavelorn {
namespace {

/// What an outside reader finds in the bar codes of the PDF file's first page, one a line, turned into a
/// picture as a scanner would see a printed sheet.
QString scanned(const QString& pdf) {
    QProcess program;
    program.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, pdf + "-page"});
    if (!program.waitForFinished(60'000) || program.exitCode() != 0)
        return "pdftoppm: " + QString::fromUtf8(program.readAllStandardError());
    program.start("zbarimg", {"-q", "--raw", pdf + "-page.png"});
    program.waitForFinished(60'000);
    return QString::fromUtf8(program.readAllStandardOutput()).trimmed();
}

TEST(Kod128, PacksPairsOfDigitsIntoCodeSetCAndTheRestIntoCodeSetB) {
    TestShell shell;
    const std::vector<std::pair<QString, QString>> cases{
        {"", "C"},
        {"   ", "C"},
        {"123456", "C123456"},
        {"123", "C12&F3"},
        {"A", "BA"},
        {"1A", "B1A"},
        {"AB12", "BAB&D12"},
        {"12AB34", "C12&FAB&D34"},
        {"ABC", "BABC"},
        {"AB1234C", "BAB&D1234&FC"},
        {" 12 3 ", "C12&F 3"},
    };
    for (const auto& [text, marked] : cases)
        EXPECT_EQ(registry().call("Kod128", {text}).text(), marked) << text.toStdString();
}

TEST(Kod128, TheDeliveryNoteShowsBarsThatAReaderScansBackToItsNumber) {
    TestShell shell;
    shell.logIn();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.on(Date(2026, 3, 2));
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 150}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    const QString pdf = shell.path() + "/dl.pdf";
    report::writePdf(printDocument(books.unitOf(note), note, asFolder(session().gpathw) + "DLDOKL01.FRX"),
                     pdf);
    EXPECT_EQ(scanned(pdf), note.text().trimmed());
}

} // namespace
} // namespace tavelorn
