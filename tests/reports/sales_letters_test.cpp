// Dunning and penalty letters printed from Prodej → Sestavy: each confirmed print records what it sent, and
// another user who has the invoice open in its window keeps none of the marks from being lost when saving it.

#include "support/pdf_text.h"

#include "core/context/session.h"
#include "handles/obprtn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/syupom.h"
#include "handles/szcisl.h"
#include "platform/values/czech.h"
#include "support/bookkeeper.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Runs the letters through the real windows as one user, while a child process plays the second.
// The tests compare stored headers and not the screen alone, because what must survive is what the
// print wrote into the invoice.
class SalesLetters : public testing::Test {
protected:
    SalesLetters() {
        // A second user, who works with the invoices at another workstation.
        Cursor users = openTable(sylusk::table, "jmeno");
        // The new user is a copy of the administrator's row with the names changed, so it keeps
        // the rest of that row's settings. nrrec is reset so that the copy does not carry the
        // source's value.
        users.seek("_SPRAVCE", 1);
        users.insert(Record(users.record())
                         .set({{sylusk::jmeno, "EVA"}, {sylusk::uzjmeno, "EVA"}, {sylusk::nrrec, 0}}));
        shell.logIn();
        // The bookkeeper needs the firm of the session, so it is made after the login and held in
        // an optional until then.
        books.emplace(session().firm());
        books->addItem("A1");
        // A limit far above the 605 that BETA will owe, so its invoice is listed as overdue but
        // not counted as reminded.
        books->addPartner("BETA", {{obprtn::kredit1, 100000}});
    }

    // Writes one piece of A1 at `amount` without VAT, so the sum owed is higher: 1000 becomes 1
    // 210 and 500 becomes 605.
    DocumentNumber invoice(const QString& partner, Date due, int amount) {
        return books->write("FV", {{"A1", 1, amount}},
                            {.partner = partner, .fields = {{sypohb::spldat, due}}});
    }

    // Opens the table on each call to read the header as stored, also after the other process
    // saved it. The result of the seek is not checked, so the document must exist.
    Record header(const DocumentNumber& document) {
        Cursor headers = openTable(sypohb::table, "doklad");
        headers.seek(document);
        return headers.record();
    }

    // One string per recorded reminder, "document count user", in the order of the documents.
    QStringList reminders() {
        QStringList rows;
        for (const Record& row : openTable(syupom::table, "doklad").all())
            rows << row[syupom::doklad].text().trimmed() + " " + QString::number(row[syupom::upomin]) + " " +
                        row[syupom::zadaval];
        return rows;
    }

    /// Prints the letters of the report into a PDF file, answering the question `answer`; the preview that
    /// the print manager opens with asks nothing. The manager closes after the file; the report stays.
    QString print(const QString& report, const QString& question, const QString& answer,
                  const QString& name) {
        // The first "Tisk" belongs to the report and opens the print manager, the second to the
        // manager. The question comes before the file is chosen, and the file is written whatever
        // the answer, so a refused recording still gives a letter to read.
        const QString path = shell.path() + "/" + name;
        user.switchTo(report).click("Tisk");
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").sees(question).click(answer).picksFile(path);
        return pdfText(path);
    }

    // `user` refers into `shell` and so is declared after it; `books` comes last and is destroyed
    // first, while the shell still stands.
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// The second user opens the invoice before any letter is printed, so the copy in that window has
// no reminders. Saving it at the end shows whether the save writes that old count back.
TEST_F(SalesLetters, EachConfirmedDunningPrintCountsOneMoreReminderAlsoWhileAnotherUserEditsTheInvoice) {
    const DocumentNumber owed = invoice("ALFA", Date(2026, 3, 1), 1000);
    const DocumentNumber underLimit = invoice("BETA", Date(2026, 3, 2), 500);
    invoice("ALFA", Date(2026, 3, 31), 300); // not due yet
    // A separate process, not a second window, so that its copy of the invoice is really its own.
    // Waiting for "ready" and "editing" makes sure that the copy is read before the first print.
    ChildProcess eva("invoice_workstation", {"EVA"});
    ASSERT_EQ(eva.readLine(), "ready");
    ASSERT_EQ(eva.ask("open " + owed.text()), "editing");

    user.choose("Prodej", "Sestavy", "Upomínky").click("Zobrazit");
    user.picture(inRunFolder("sales_dunning_result.png"));
    // The invoice due on 31 March is missing, while BETA's is listed: the credit limit decides on
    // the counting, not on the list.
    EXPECT_THAT(user.column("zobraz", "Doklad"),
                ElementsAre(owed.text().trimmed(), underLimit.text().trimmed()));
    EXPECT_THAT(user.column("zobraz", "Zbývá uhradit"), ElementsAre("1 210,00", "605,00"));
    user.click("Zavřít");

    const QString question = "Zaznamenat tisk dopisů";
    QString text = print("Upomínky", question, "OK", "upominka1.pdf");
    EXPECT_THAT(text.toStdString(), HasSubstr("Upomínka"));
    EXPECT_THAT(text.toStdString(), HasSubstr("1. upomínka")) << "the letter names the reminder it is";
    EXPECT_EQ(header(owed)[sypohb::upomin], 1) << "the preview recorded nothing, the file one reminder";
    EXPECT_EQ(header(owed)[sypohb::udatum], Date(2026, 3, 16));
    EXPECT_EQ(header(underLimit)[sypohb::upomin], 0) << "a partner below the credit limit is not counted";

    // The number in the letter has to follow the stored count, so a second print of the same open
    // report must not repeat "1. upomínka".
    text = print("Upomínky", question, "OK", "upominka2.pdf");
    EXPECT_THAT(text.toStdString(), HasSubstr("2. upomínka"));
    // Two prints give two rows for ALFA's invoice under the user who printed, and none for BETA's.
    EXPECT_THAT(reminders(),
                ElementsAre(owed.text().trimmed() + " 1 _SPRAVCE", owed.text().trimmed() + " 2 _SPRAVCE"));

    print("Upomínky", question, "Zrušit", "upominka3.pdf");
    EXPECT_EQ(header(owed)[sypohb::upomin], 2) << "a print that is not confirmed records nothing";

    // The save must store the new description and leave alone the reminder fields, which are older
    // in the second user's copy.
    ASSERT_EQ(eva.ask("save Zavolat účetní"), "saved");
    EXPECT_EQ(header(owed)[sypohb::popis], "Zavolat účetní");
    EXPECT_EQ(header(owed)[sypohb::upomin], 2) << "the other user's copy of the invoice is older";
    EXPECT_EQ(header(owed)[sypohb::udatum], Date(2026, 3, 16));
    // Sent without waiting for an answer, as the process ends on it.
    eva.send("leave");
}

// Both invoices are fully paid and due on 5 March, so the day of the last payment alone tells them
// apart.
TEST_F(SalesLetters, APenaltyLetterMarksTheInvoicesPaidLateAlsoWhileAnotherUserEditsOne) {
    const DocumentNumber late = invoice("ALFA", Date(2026, 3, 5), 1000);
    const DocumentNumber onTime = invoice("ALFA", Date(2026, 3, 5), 400);
    // The 1 210 owed is paid as 600 before the due date and 610 five days after it; one late
    // instalment is enough for the penalty.
    books->on(Date(2026, 3, 2)).pay(late, {.amount = 600});
    books->on(Date(2026, 3, 10)).pay(late, {.amount = 610});
    // Paid on the due date itself, which still counts as in time.
    books->on(Date(2026, 3, 5)).pay(onTime);
    // Moves the date back to the day of printing after the payments were booked on their own days.
    books->on(Date(2026, 3, 16));
    ChildProcess eva("invoice_workstation", {"EVA"});
    ASSERT_EQ(eva.readLine(), "ready");
    ASSERT_EQ(eva.ask("open " + late.text()), "editing");

    user.choose("Prodej", "Sestavy", "Penále").click("Zobrazit");
    user.picture(inRunFolder("sales_penalty_result.png"));
    // The list holds both invoices; the letter then tells them apart, one as charged and one
    // without penalty.
    EXPECT_THAT(user.column("zobraz", "Doklad"), ElementsAre(late.text().trimmed(), onTime.text().trimmed()));
    user.click("Zavřít");

    // The window is found by its title, which is longer than the menu item that opens it.
    const QString text = print("Penále za pozdní úhrady", "Označit doklady", "OK", "penale.pdf");
    EXPECT_THAT(text.toStdString(), HasSubstr("Vyúčtování penále"));
    EXPECT_THAT(text.toStdString(), HasSubstr("0,0500"));
    EXPECT_THAT(text.toStdString(), HasSubstr("účtováno")) << "the mark is written before its line prints";
    EXPECT_THAT(text.toStdString(), HasSubstr("bez penále"));
    EXPECT_TRUE(header(late)[sypohb::penaliz]) << "its last instalment came after the due date";
    // The rate printed as 0,0500 is stored with the mark, so the header keeps the rate used for
    // this letter.
    EXPECT_EQ(header(late)[sypohb::penale], Decimal::parse("0.05").value());
    EXPECT_FALSE(header(onTime)[sypohb::penaliz]);

    ASSERT_EQ(eva.ask("save Penále vyúčtovat"), "saved");
    EXPECT_EQ(header(late)[sypohb::popis], "Penále vyúčtovat");
    EXPECT_TRUE(header(late)[sypohb::penaliz]) << "the other user's copy of the invoice is older";
    EXPECT_EQ(header(late)[sypohb::penale], Decimal::parse("0.05").value());
    eva.send("leave");
}

// The devices that the report lists and those that the print stamps are chosen separately: the
// stamping follows the unit in the service settings, so a wrong unit there prints the letters and
// marks nothing.
TEST_F(SalesLetters, AnInformationLetterStampsTheDevicesOfTheUnitThatTheServiceSettingsName) {
    const Unit service(session().firm(), "SZ", "01");
    for (const char* serial : {"VC-001", "VC-002"})
        service.open(szcisl::table)
            .insert({{szcisl::vcislo, serial}, {szcisl::popis, "Kávovar"}, {szcisl::prkod, "ALFA"}});
    // Reads the dates in the order of the serial numbers; a device not yet stamped gives an empty
    // string.
    const auto stamped = [&] {
        QStringList days;
        for (const Record& device : service.open(szcisl::table, "vcislo").all())
            days << czech::date(device[szcisl::infdat]);
        return days;
    };
    shell.set("CISLJEDN", "09", {"SZ"}); // a unit whose device list this firm lacks

    user.choose("Prodej", "Sestavy", "Informační dopisy k zařízením").click("Zobrazit");
    user.picture(inRunFolder("sales_information_result.png"));
    // The setting does not narrow the list: the devices of unit 01 are shown although it names
    // unit 09.
    EXPECT_THAT(user.column("zobraz", "Výrobní číslo"), ElementsAre("VC-001", "VC-002"));
    user.click("Zavřít");
    const QString question = "Zaznamenat tisk dopisů";
    EXPECT_THAT(print("Informační dopisy k zařízením", question, "OK", "info1.pdf").toStdString(),
                HasSubstr("VC-002"));
    EXPECT_THAT(stamped(), ElementsAre("", "")) << "the letters went to the devices of unit 09";

    // The report stays open and is printed again without being shown anew, so the changed setting
    // has to be read at the time of the print.
    shell.set("CISLJEDN", "", {"SZ"});
    print("Informační dopisy k zařízením", question, "OK", "info2.pdf");
    EXPECT_THAT(stamped(), ElementsAre("16.03.2026", "16.03.2026"));
}

} // namespace
} // namespace tavelorn
