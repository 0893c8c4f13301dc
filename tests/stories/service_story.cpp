// A service workshop by keyboard: a coffee machine registered for its customer with two components and a
// price list, a repair of it opened from the register with a spare part and an hour and a half of work,
// moved through its states with their history shown, invoiced into an issued invoice that is saved, posted
// and printed; a claim for the same machine at its supplier. Then two users at one repair: the second may
// only look while the first edits it, and neither undoes what the other wrote. After each step every
// consistency test is silent.

#include "keyboard_print.h"

#include "consistency/consistency.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/child_process.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The administrator of a new firm with the spare part MLYNEK in stock, bought at 300 and sold at 500, the
/// work PRACE, and the partner ALFA; both at 21 % VAT. EVA may log in elsewhere as a second user.
class ServiceStory : public testing::Test {
protected:
    ServiceStory() {
        addUser("EVA");
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        books->addItem("KAVOVAR", {{skcisl::popis, QString("Kávovar X200")}});
        books->addItem("MLYNEK", {{skcisl::popis, QString("Mlýnek")}});
        books->addItem("CERPADLO", {{skcisl::popis, QString("Čerpadlo")}});
        books->addWork("PRACE", {{skcisl::popis, QString("Servisní práce")}});
        books->write("FP", {{"MLYNEK", 5, 300}});
        books->addSalePrice("MLYNEK", 500);
        shell.set("CISLKOMP", true, devicePlace());
        shell.set("CISLCENY", true, devicePlace());
    }

    /// A menu entry by the access keys of its pad and of its prompts.
    void menu(const QString& pad, const QStringList& entries) {
        user.press("ALT+" + pad);
        for (const QString& entry : entries)
            user.press(entry);
    }

    /// Tabs to the field, as the user does, and types over it; it is validated when it is left.
    void fill(const QString& field, const QString& text) {
        user.tabTo(field);
        user.press("CTRL+A").type(text);
    }

    /// Alt and the letter that the front window underlines in a caption.
    void alt(const QString& caption) { user.pressAccessKey(caption); }

    /// A page by its access key, or, where the window's other captions have taken its letter, by Ctrl+Page
    /// Down until a control of it shows.
    void toPage(const QString& caption, const QString& control) {
        for (const auto& [letter, shown] : user.accessKeys()) {
            if (shown == caption)
                return alt(caption);
        }
        for (int step = 0; step < 10 && !user.isVisible(control); ++step)
            user.press("CTRL+PGDN");
        ASSERT_TRUE(user.isVisible(control)) << caption.toStdString();
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    DocumentNumber last(const QString& series) {
        Cursor headers = openHeaders(books->unit(series.left(2)));
        headers.seekLast(Prefix{series});
        return headers.atEnd() ? DocumentNumber() : DocumentNumber(headers[sypohb::doklad]);
    }

    /// The history of a document's states: each code, "+" when finished.
    QString history(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row :
             books->unit(document.module()).open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed() + (row[systhb::ukonceno] ? "+" : "-");
        return rows.join(' ');
    }

    /// The device KV-001 of ALFA, bought at Elektro Beta, with its mill and pump and a price list.
    void registerDevice() {
        menu("V", {"E", "Z"});
        alt("Nový");
        EXPECT_EQ(user.title(), "Definice servisovaného zařízení");
        fill("kod", "KAVOVAR");
        user.press("TAB");
        EXPECT_EQ(user.text("popis"), "Kávovar X200");
        fill("vcislo", "KV-001");
        fill("vyrobil", "Jura");
        fill("prodal", "Elektro Beta");
        fill("prkod", "ALFA");
        fill("doklno", "FV2025/17");
        user.press("TAB");
        for (const auto& [component, comment] :
             {std::pair{"MLYNEK", "Mlýnek kávy"}, std::pair{"CERPADLO", "Vodní čerpadlo"}}) {
            toPage("Komponenty", "komp.novy");
            alt("Přidat");
            fill("komp", component);
            fill("koment", comment);
            alt("Ulož");
        }
        toPage("Ceny", "ceny.novy");
        // Both pages of rows have a button "Přidat", whose letter serves the first.
        user.tabTo("novy").press("ENTER");
        EXPECT_EQ(user.title(), "Ceník");
        fill("cena1", "450");
        fill("cenazet", "50");
        alt("Ulož");
        alt("Uložit");
    }

    /// An item of the document in front: its kind ("Zásoba", "Výkon"), code, quantity and, where the price
    /// list has none, its unit price.
    void addItem(const QString& kind, const QString& code, const QString& quantity,
                 const QString& price = {}) {
        alt("Vlož");
        user.tabTo("typ");
        for (int step = 0; step < 3 && !user.text("typ").contains(kind); ++step)
            user.press("DOWN");
        EXPECT_THAT(user.text("typ").toStdString(), testing::HasSubstr(kind.toStdString()));
        fill("kod", code);
        user.press("TAB");
        toPage("Cena", "neuctmn");
        fill("neuctmn", quantity);
        if (!price.isEmpty())
            fill("djcena", price);
        user.press("TAB");
        alt("Ulož");
        alt("Skončit");
    }

    /// Saves the document in front and leaves its printing.
    void save() {
        alt("Uložit");
        user.sees("Doklad byl uložen").press("ESC");
        if (user.title() == "Správce tisku")
            user.press("ESC");
    }

    /// Moves the selected document of the register to the state.
    void changeState(const QString& state) {
        alt("Stavy");
        user.press("Z");
        EXPECT_TRUE(user.title().startsWith("Změna stavu dokladu")) << user.title().toStdString();
        user.tabTo("nstav");
        for (int step = 0; step < 10 && !user.text("nstav").startsWith(state); ++step)
            user.press("DOWN");
        alt("Změna stavu");
    }

    /// A second user with the administrator's password and rights, for the other workstation.
    static void addUser(const QString& name) {
        Cursor row = openTable(sylusk::table, "jmeno");
        row.seek("_SPRAVCE", 1);
        row.insert(
            Record(row.record()).set({{sylusk::jmeno, name}, {sylusk::uzjmeno, name}, {sylusk::nrrec, 0}}));
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand (Kč, VAT 21 %):
//   the repair: MLYNEK 1 × 500 = 500, VAT 105; PRACE 1.5 hours typed at 400, 600, VAT 126; 1,100 + 231 =
//   1,331; its invoice: 311 Dr 1,331, 343 Cr 231, the sales 604 Cr 500 and 602 Cr 600; the five mills bought
//   at 300 stay on 132, 1,500, since no delivery note took one out.
TEST_F(ServiceStory, ADeviceRepairedInvoicedAndClaimed) {
    registerDevice();
    Cursor devices = session().firm().open("SZCISL01", "vcislo");
    ASSERT_TRUE(devices.seek("KV-001"));
    EXPECT_EQ(devices[szcisl::prkod], "ALFA");
    EXPECT_EQ(devices[szcisl::prodal], "Elektro Beta");
    QStringList components;
    for (const Record& row : session().firm().open("SZKOMP01", "nrrec").all())
        components << QString(row[szkomp::vcislo]).trimmed() + " " + QString(row[szkomp::komp]).trimmed();
    EXPECT_THAT(components, ElementsAre("KV-001 MLYNEK", "KV-001 CERPADLO"));
    const std::vector<Record> prices = session().firm().open("SZCENY01", "nrrec").all().records();
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices[0][szceny::vcislo], "KV-001");
    EXPECT_EQ(prices[0][szceny::cena1], 450_d);
    user.press("ESC");

    // The repair, opened from the register at its first state
    menu("V", {"S"});
    alt("Nový doklad");
    EXPECT_EQ(user.text("stav"), "PRIJATO");
    fill("vcislo", "KV-001");
    user.press("TAB");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200");
    EXPECT_EQ(user.text("donazev"), "Jura");
    toPage("Zákazník", "prkod");
    EXPECT_EQ(user.text("prkod"), "ALFA") << "the device's customer";
    addItem("Zásoba", "MLYNEK", "1");
    addItem("Výkon", "PRACE", "1,5", "400");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("MLYNEK", "PRACE"));
    save();
    const DocumentNumber job = last("SZ01");
    ASSERT_FALSE(job.isEmpty());
    EXPECT_EQ(books->header(job)[sypohb::stav], "PRIJATO");
    EXPECT_EQ(books->header(job)[sypohb::devcastka], 1331_d);
    EXPECT_EQ(history(job), "PRIJATO-");
    expectSoundBooks("after the repair is opened");

    // Through diagnosis to the repair, each state in the history on the register's page
    for (const char* state : {"DIAGNOSTIKA", "OPRAVA"})
        changeState(state);
    EXPECT_EQ(history(job), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-");
    // The button "Stavy" has the letter of the page "Stavy", whose tab is clicked.
    user.page("Stavy");
    EXPECT_EQ(user.rows("stavy").size(), 3u);
    expectSoundBooks("after the states");

    // The part and the work let go to the customer, then the invoice from the register
    alt("Rezervace");
    ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + job.text());
    user.tabTo("vse").press("ENTER");
    user.tabTo("povo").press("ENTER");
    alt("Uložit");
    alt("Fakturace");
    ASSERT_TRUE(user.title().contains("Nový doklad")) << user.title().toStdString();
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("MLYNEK", "PRACE"));
    EXPECT_EQ(user.text("doklcena"), "1 331,00");
    alt("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const DocumentNumber invoice = last("FV01");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(books->header(invoice)[sypohb::odoklad], job);
    EXPECT_EQ(books->header(invoice)[sypohb::devcastka], 1331_d);
    QStringList lines;
    for (const Record& line : books->lines(invoice))
        lines << QString("%1 %2 %3")
                     .arg(QString(line[skuchb::kod]).trimmed(), line[skuchb::mnoz].toString(1),
                          line[skuchb::dcena].toString(2));
    EXPECT_THAT(lines, ElementsAre("MLYNEK 1.0 605.00", "PRACE 1.5 726.00"));
    EXPECT_THAT(books->postings(invoice),
                ElementsAre("A Dr 311 1331.00 {" + invoice.text() + "}", "B Cr 343 231.00", "B Cr 602 600.00",
                            "B Cr 604 500.00"));
    EXPECT_EQ(books->balance("311"), 1331_d);
    EXPECT_EQ(books->stock("MLYNEK"), 5_d) << "goods leave the stock by a delivery, not by the invoice";
    EXPECT_EQ(books->balance("132"), 1500_d);
    EXPECT_EQ(books->request(job, 0)[skpzhb::mnozuc], 1_d) << "the repair knows what was invoiced of it";
    EXPECT_EQ(books->request(job, 1)[skpzhb::mnozuc], 1.5_d);
    expectSoundBooks("after the invoice");

    // The invoice printed from its register to a PDF file through the print manager; the new firm is told
    // what the invoice lacks of the firm's own particulars.
    user.press("ESC");
    menu("P", {"F"});
    alt("Tisk");
    while (user.isAsked("chybí") || user.isAsked("neuvádí"))
        user.press("ENTER");
    const QString text = printToPdfByKeyboard(user, shell.path() + "/faktura.pdf");
    for (const char* shown : {"MLYNEK", "PRACE", "1 100,00", "231,00", "1 331,00 Kč"})
        EXPECT_TRUE(text.contains(shown)) << shown << " in\n" << text.toStdString();
    user.press("ESC");

    // The claim for the same device takes over its partner, seller and purchase document.
    menu("V", {"R"});
    alt("Nový doklad");
    fill("vcislo", "KV-001");
    user.press("TAB");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200");
    toPage("Dodavatel", "prkod");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    toPage("Pořízení / ceny", "znazev");
    EXPECT_EQ(user.text("znazev"), "Elektro Beta");
    EXPECT_EQ(user.text("doklno"), "FV2025/17");
    addItem("Zásoba", "MLYNEK", "1");
    save();
    const DocumentNumber claim = last("RE01");
    ASSERT_FALSE(claim.isEmpty());
    EXPECT_EQ(books->header(claim)[sypohb::prkod], "ALFA");
    EXPECT_EQ(books->header(claim)[sypohb::vcislo], "KV-001");
    EXPECT_EQ(history(claim), "PRIJATA-");
    expectSoundBooks("after the claim");
}

// Two users at one repair. EVA changes its description while it is only shown here; editing it here then
// starts from what she saved. While it is edited here she may only look, and what the others wrote on its
// items meanwhile (delivered and invoiced quantities) stays when this user saves his changed quantities.
TEST_F(ServiceStory, TwoUsersAtOneRepairUndoNothingOfEachOther) {
    Cursor devices = session().firm().open("SZCISL01", "vcislo");
    devices.insert({{szcisl::vcislo, QString("KV-001")},
                    {szcisl::kod, QString("KAVOVAR")},
                    {szcisl::prkod, QString("ALFA")}});
    menu("V", {"S"});
    alt("Nový doklad");
    fill("vcislo", "KV-001");
    user.press("TAB");
    addItem("Zásoba", "MLYNEK", "2");
    addItem("Výkon", "PRACE", "1", "400");
    save();
    const DocumentNumber job = last("SZ01");
    ASSERT_FALSE(job.isEmpty());

    // Shown here, changed and saved by EVA, then edited here from what she saved
    alt("Detail");
    ChildProcess eva("other_workstation", {"EVA"});
    eva.readLine();
    EXPECT_EQ(eva.ask("set " + job.text() + " popis Netěsní víko"), "saved");
    EXPECT_EQ(books->header(job)[sypohb::popis], "Netěsní víko");
    user.tabTo("uloz").press("ENTER"); // "Opravit", whose letter "Odkazy" has taken
    EXPECT_EQ(user.text("popis"), "Netěsní víko") << "the editing starts from what is stored";
    const QString answer = eva.ask("open " + job.text());
    EXPECT_TRUE(answer.startsWith("read-only")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("upravuje uživatel _SPRAVCE")) << answer.toStdString();
    EXPECT_EQ(eva.ask("set " + job.text() + " popis Jinak"), "refused");

    // Meanwhile a delivery and an invoice of others mark the items.
    Cursor items = books->unit("SZ").open(skpzhb::table, "cislopz");
    for (int row : {0, 1}) {
        ASSERT_TRUE(items.seek(books->request(job, row)[skpzhb::cislopz]));
        items.update({{skpzhb::dodano, 1}, {skpzhb::mnozuc, 1}, {skpzhb::ucena, 605}});
    }
    toPage("Zákazník", "kontakt");
    fill("kontakt", "777 123 456");
    user.press("TAB");
    for (int row : {0, 1}) {
        user.tabTo("polozky");
        user.press(row == 0 ? "HOME" : "END");
        alt("Edituj");
        toPage("Cena", "neuctmn");
        fill("neuctmn", row == 0 ? "3" : "2");
        user.press("TAB");
        alt("Ulož");
        if (user.title().startsWith("Detail"))
            alt("Skončit");
    }
    alt("Uložit");
    const Record header = books->header(job);
    EXPECT_EQ(header[sypohb::popis], "Netěsní víko") << "EVA's description";
    EXPECT_EQ(header[sypohb::kontakt], "777 123 456");
    EXPECT_TRUE(header[sypohb::ajmeno].trimmed().isEmpty()) << "let go";
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const Record item = books->request(job, row);
        EXPECT_EQ(item[skpzhb::mnoz], row == 0 ? 3_d : 2_d) << "what was typed here";
        EXPECT_EQ(item[skpzhb::dodano], 1_d) << "what the others delivered";
        EXPECT_EQ(item[skpzhb::mnozuc], 1_d) << "what the others invoiced";
        EXPECT_EQ(item[skpzhb::ucena], 605_d);
    }
    eva.send("leave");
}

} // namespace
} // namespace tavelorn
