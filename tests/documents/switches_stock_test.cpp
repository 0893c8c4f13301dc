// The rights and settings of the stock look-up and card, the offer of serial numbers and the re-pricing of a
// document, each with and without it.

#include "core/messages.h"
#include "documents/checks/repricing.h"
#include "documents/details/component_window.h"
#include "documents/details/reservation_levels.h"
#include "documents/details/serial_window.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/item_save.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "stock_codelists/module.h"
#include "support/books_test.h"
#include "ui/launchers/launchers.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

/// A right or setting, given the value that makes its difference, and what is seen with and without it.
template <class Firm>
struct Switch {
    const char* name;
    Value value;
    RightPlace place;
    std::function<std::string(Firm&)> result;
    std::string without;
    std::string with;
};

template <class Firm>
std::string nameOf(const testing::TestParamInfo<std::tuple<Switch<Firm>, bool>>& info) {
    std::string name = std::get<1>(info.param) ? "with_" : "without_";
    for (const char c : std::string(std::get<0>(info.param).name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

/// Runs a row with its switch given or not.
template <class Firm>
struct Switched : Firm, testing::WithParamInterface<std::tuple<Switch<Firm>, bool>> {
    void run() {
        const auto& [row, on] = this->GetParam();
        if (on)
            this->firm.set(row.name, row.value, row.place);
        EXPECT_EQ(row.result(*this), on ? row.with : row.without);
    }
};

std::string shown(User& user, const QString& control) {
    return user.isVisible(control) ? "shown" : "hidden";
}

// The stock look-up and the stock card

/// A1 in stock at location 01, and the look-up of the stock module before the user.
struct StockWindows : WindowsTest {
    StockWindows() { books.write("FP", {{"A1", 10, 100}}); }

    User& lookUp() {
        return user.start([] { STAVZB(); });
    }
    User& card() { return lookUp().pick("polozky", "A1").click("Zobrazit"); }
};

const RightPlace stockStates{.module = "SK", .list = "STLO"};

const Switch<StockWindows> stockWindowSwitches[] = {
    {"NOLOOK", true, stockStates, [](StockWindows& f) { return shown(f.lookUp(), "zobrazit"); }, "shown",
     "hidden"},
    {"INS", false, stockStates, [](StockWindows& f) { return shown(f.lookUp(), "vlozit"); }, "shown",
     "hidden"},
    {"HODNOTA", false, stockStates,
     [](StockWindows& f) { return shown(f.lookUp(), "Hodnota zboží v lokaci"); }, "shown", "hidden"},
    {"EVV",
     true,
     {.module = "SK", .list = "CISL"},
     [](StockWindows& f) { return shown(f.lookUp(), "komodita"); },
     "hidden",
     "shown"},
    {"LOKACE", "02", stockStates, [](StockWindows& f) { return f.lookUp().title().right(2).toStdString(); },
     "ad", "02"},
    {"MARZE", false, stockStates, [](StockWindows& f) { return shown(f.card(), "marze"); }, "shown",
     "hidden"},
    {"SKCENA", false, stockStates, [](StockWindows& f) { return shown(f.card(), "skladova"); }, "shown",
     "hidden"},
    {"CSTAV", false, stockStates, [](StockWindows& f) { return shown(f.card(), "cstav"); }, "shown",
     "hidden"},
};

using StockWindowSwitches = Switched<StockWindows>;
TEST_P(StockWindowSwitches, MakeTheirDifference) {
    run();
}
INSTANTIATE_TEST_SUITE_P(StockWindows, StockWindowSwitches,
                         testing::Combine(testing::ValuesIn(stockWindowSwitches), testing::Bool()),
                         nameOf<StockWindows>);

// The offer of serial numbers

/// A1 is numbered piece by piece, S1 to S3 came in, and an order holds S1 permitted; an invoice of one A1 is
/// being written, with its serial numbers before the user.
struct SerialOffer : WindowsTest {
    SerialOffer() {
        Cursor card = books.unit("FV").open(skcisl::table, "kod");
        card.seek("A1");
        card.update({{skcisl::serno, true}});
        books.write("FP", {{.kod = "A1", .mnoz = 3, .price = 100, .serialNumbers = {"S1", "S2", "S3"}}});
        books.permit(books.write("OP", {{.kod = "A1", .mnoz = 1, .price = 200, .serialNumbers = {"S1"}}}));
    }

    /// The serial numbers of a new line of the module with three pieces of A1.
    User& open(const QString& module, bool receipt) {
        document_ = std::make_unique<EditedDocument>(books.unit(module));
        document().editace = true;
        document().newCopies();
        const QString line = document().nextItemKey();
        Record item = document().items().newRecord();
        item.set({{skuchb::cislouc, line},
                  {skuchb::typ, "SK"},
                  {skuchb::kod, "A1"},
                  {skuchb::lokace, "01"},
                  {skuchb::skstr, receipt},
                  {skuchb::mnoz, 3}});
        document().addItem(item);
        openDetail([line](DetailsTestDocument& window) {
            window.createDetail<polsc>("scobj", line, false, false, false)->show();
        });
        return user;
    }
    /// The rows that the serial number field offers on an invoice.
    std::vector<QStringList> offer() { return open("FV", false).rows("scislo"); }
    /// The quantities of the rows entered.
    std::string entered() {
        QStringList quantities;
        for (const Record& row : document().serialNumbers()->clone().all())
            quantities << row[skschb::scislo] + " " + row[skschb::mnoz].toString();
        return quantities.join(u',').toStdString();
    }
    std::string numbers() {
        QStringList shown;
        for (const QStringList& row : offer())
            shown << row.value(0).trimmed();
        return shown.join(u',').toStdString();
    }
};

const Switch<SerialOffer> serialSwitches[] = {
    {"CENAZAKUS",
     true,
     {.module = "SK"},
     [](SerialOffer& f) { return std::to_string(f.offer().at(0).size()) + " columns"; },
     "2 columns",
     "3 columns"},
    {"SCREZE", true, {.module = "SK"}, [](SerialOffer& f) { return f.numbers(); }, "S1,S2,S3", "S2,S3"},
};

using SerialSwitches = Switched<SerialOffer>;
TEST_P(SerialSwitches, MakeTheirDifference) {
    run();
}
INSTANTIATE_TEST_SUITE_P(SerialOffer, SerialSwitches,
                         testing::Combine(testing::ValuesIn(serialSwitches), testing::Bool()),
                         nameOf<SerialOffer>);

/// Pieces of A1 come in under one number each, unless its card says that its numbers are not unique.
TEST_F(SerialOffer, AReceiptTakesSeveralPiecesOfANumberOnlyWhereNumbersAreNotUnique) {
    open("FP", true)
        .type("mnoz", "2")
        .press("TAB")
        .sees(messageText("POLOZKY", 42))
        .click("OK")
        .closeWindow();
    Cursor card = books.unit("FV").open(skcisl::table, "kod");
    card.seek("A1");
    card.update({{skcisl::nunisc, true}});
    user.click("Detail").type("mnoz", "2").press("TAB").type("scislo", "N1").press("ENTER");
    EXPECT_EQ(entered(), "N1 2");
}

/// An order of a piece of A1, which is numbered piece by piece, with S1 and S2 in stock, in its reservation
/// window.
struct SerialPermit : testing::Test {
    SerialPermit() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1", {{skcisl::serno, true}, {skcisl::vyrno, true}});
        books.write("FP", {{.kod = "A1", .mnoz = 2, .price = 100, .serialNumbers = {"S1", "S2"}}});
        order = books.write("OP", {{"A1", 1, 200}});
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

/// The save asks for the number of the piece permitted, and goes on by itself once it is given.
TEST_F(SerialPermit, TheReservationIsSavedOnceTheMissingNumberIsGiven) {
    user.start([this] { showNamedWindow("reze" + order.text(), "skreze", {"OP", "01", 0, order, ""}); });
    user.pickRow("polozky", 0).click("Povolit").click("Uložit");
    ASSERT_EQ(user.title(), "Sériová čísla");
    user.pick("scislo", "S1");
    EXPECT_TRUE(user.windows().isEmpty()) << user.windows().join(", ").toStdString();
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], 1_d);
}

/// ALFA owes 121 since 2 March, and his order of a piece of A1 is in its reservation window.
struct CreditOfReservations : testing::Test {
    CreditOfReservations() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 5, 100}});
        books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
        order = books.write("OP", {{"A1", 1, 200}});
        books.on(Date(2026, 3, 3));
        user.start([this] { showNamedWindow("reze" + order.text(), "skreze", {"OP", "01", 0, order, ""}); });
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

/// A way to permit the items of the order in the window.
struct Permit {
    const char* name;
    std::function<void(User&)> start;
    /// What is left to do after the credit question was declined.
    std::function<void(User&)> afterRefusal;
};

const Permit permits[] = {
    {"the item", [](User& user) { user.pickRow("polozky", 0).click("Povolit"); }, [](User&) {}},
    {"all items", [](User& user) { user.click("Zvýšit vše").click("Povoleno"); },
     [](User& user) { user.click("konec"); }},
};

struct CreditOfPermits : CreditOfReservations, testing::WithParamInterface<std::tuple<Permit, bool>> {};

/// Under KREDITINFO the partner's credit is asked about first, and a refusal permits nothing.
TEST_P(CreditOfPermits, IsAskedAboutOnlyUnderItsRight) {
    const auto& [permit, on] = GetParam();
    if (on)
        firm.set("KREDITINFO", true, {"OP"});
    permit.start(user);
    if (on) {
        user.sees("Odběratel překročil nastavený kredit").click("Zrušit");
        permit.afterRefusal(user);
    }
    user.click("Uložit");
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], on ? 0_d : 1_d);
}

INSTANTIATE_TEST_SUITE_P(Reservations, CreditOfPermits,
                         testing::Combine(testing::ValuesIn(permits), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Permit, bool>>& info) {
                             std::string name = std::get<1>(info.param) ? "with_KREDITINFO_" : "without_";
                             for (const char c : std::string(std::get<0>(info.param).name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The components of a set

/// A line of A1 on an invoice being written, and a new component of it before the user. The stock code
/// lists give the program its lists of goods.
struct ComponentPicker : testing::Test {
    ComponentPicker() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        document = std::make_unique<EditedDocument>(books.unit("FV"));
        document->editace = true;
        document->newCopies();
        Record item = document->items().newRecord();
        key = document->nextItemKey();
        document->addItem(item.set({{skuchb::cislouc, key}, {skuchb::typ, "SK"}, {skuchb::kod, "A1"}}));
    }

    User& newComponent() {
        user.start([this] {
            Window::open<DetailsTestDocument>(*document, [this](DetailsTestDocument& window) {
                window.createDetail<polrozkl>("kompobj", key, false)->show();
            });
        });
        return user.click("Detail").click("Vložit");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerStockCodeLists}};
    Bookkeeper books{firm.database()};
    std::unique_ptr<EditedDocument> document;
    QString key;
    User user;
};

const Switch<ComponentPicker> componentSwitches[] = {
    {"ROZKLKOD",
     "A2",
     {.module = "FV"},
     [](ComponentPicker& f) { return f.newComponent().text("kod").toStdString(); },
     "",
     "A2"},
    // The list of goods is the item list, with its overview of stock.
    {"STRUKTURCI",
     true,
     {.module = "FV"},
     [](ComponentPicker& f) {
         f.newComponent().click("vyber");
         return (f.user.title() + " " + QString::fromStdString(shown(f.user, "prehled"))).toStdString();
     },
     "Číselník zboží shown",
     "Číselník zásob hidden"},
};

using ComponentSwitches = Switched<ComponentPicker>;
TEST_P(ComponentSwitches, MakeTheirDifference) {
    run();
}
INSTANTIATE_TEST_SUITE_P(Components, ComponentSwitches,
                         testing::Combine(testing::ValuesIn(componentSwitches), testing::Bool()),
                         nameOf<ComponentPicker>);

// Re-pricing a document

/// An invoice of one A1, issued on 2 March, dated 15 February, taxed on 20 February; A1 costs 100 from
/// 1 January and 200 from 1 March, and is sold at 21 %.
struct Repriced : BooksTest {
    Repriced() {
        registry().routine("PRIRAZKA", [](std::span<Value>) { return Value(4); });
        books.addSalePrice("A1", 100);
        books.addSalePrice("A1", 200, Date(2026, 3, 1));
    }

    /// The price, VAT code and surcharge of the line after the re-pricing.
    std::string repriced() {
        EditedDocument invoice(firm.unit("FV"));
        invoice.header().set({{sypohb::mena, "Kč"},
                              {sypohb::vystdat, Date(2026, 3, 2)},
                              {sypohb::dokldat, Date(2026, 2, 15)},
                              {sypohb::phdat, Date(2026, 2, 20)}});
        invoice.newCopies();
        Record row = invoice.items().newRecord();
        invoice.addItem(row.set({{skuchb::cislouc, invoice.nextItemKey()},
                                 {skuchb::typ, "SK"},
                                 {skuchb::kod, "A1"},
                                 {skuchb::lokace, "01"},
                                 {skuchb::dphkod, "T12"},
                                 {skuchb::mnoz, 1}}));
        AKTDOKLCENY(invoice, 0);
        const Record line = invoice.items().clone().all().records().at(0);
        return (line[skuchb::djcena].toString() + " " + line[skuchb::dphkod] + " " +
                line[skuchb::snc].toString())
            .toStdString();
    }
};

const Switch<Repriced> repricingSwitches[] = {
    {"CENYDLEDO", true, {.module = "FV"}, [](Repriced& f) { return f.repriced(); }, "200 T12 0", "100 T12 0"},
    {"CENYDLEDP", true, {.module = "FV"}, [](Repriced& f) { return f.repriced(); }, "200 T12 0", "100 T12 0"},
    {"PLUSREFCN",
     "PRIRAZKA",
     {.module = "SK"},
     [](Repriced& f) { return f.repriced(); },
     "200 T12 0",
     "200 T12 4"},
    {"PREPDPH", true, {.module = "FV"}, [](Repriced& f) { return f.repriced(); }, "200 T12 0", "200 T21 0"},
};

using RepricingSwitches = Switched<Repriced>;
TEST_P(RepricingSwitches, MakeTheirDifference) {
    run();
}
INSTANTIATE_TEST_SUITE_P(Repricing, RepricingSwitches,
                         testing::Combine(testing::ValuesIn(repricingSwitches), testing::Bool()),
                         nameOf<Repriced>);

// Saving an item

/// Under the stock unit's `povstre` an item without a cost centre is refused as it is saved.
using SavingItems = BooksTest;
TEST_F(SavingItems, WithoutACentreAreRefusedWhereTheStockUnitWantsOne) {
    books.write("FP", {{"A1", 5, 100}});
    const auto saved = [&] {
        EditedDocument invoice(firm.unit("FV"));
        nactinova(invoice);
        invoice.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, invoice.unit().partnerUnit());
        invoice.newCopies();
        Record row = newItem(invoice);
        EditedItem entry{invoice, row};
        row.set({{skuchb::kod, "A1"},
                 {skuchb::mnoz, 1},
                 {skuchb::djcena, 100},
                 {skuchb::dphkod, "T21"},
                 {skuchb::stredisko, ""}});
        PLNCENU(invoice.unit(), row, currencyOf(invoice.header()));
        return ulozpol(entry);
    };
    EXPECT_TRUE(saved());
    books.changeUnit("SK", {{syjedn::povstre, true}});
    user.expect("Vyplňte středisko položky.");
    EXPECT_FALSE(saved());
}

// Permitting a level of a request

/// ALFA owes 121 since 2 March. Permitting a piece of his order asks about his credit under KREDITINFO.
using Permitting = BooksTest;
TEST_F(Permitting, AskAboutThePartnersCreditUnderItsRight) {
    books.write("FP", {{"A1", 5, 100}});
    books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});
    books.on(Date(2026, 3, 3));
    const auto permitted = [&] {
        LevelEntry entry{.unit = books.unit("OP"), .item = books.request(order)};
        entry.puvodni = entry.item[skpzhb::mnpovo];
        entry.item.set(skpzhb::mnpovo, 1);
        return checkLevel(entry, Level::Povo, [](LevelEntry&, Level, Decimal) { return true; });
    };
    EXPECT_TRUE(permitted());
    firm.set("KREDITINFO", true, {"OP"});
    user.expect("Odběratel překročil nastavený kredit", Answer::Cancel);
    EXPECT_FALSE(permitted());
}

} // namespace
} // namespace tavelorn
