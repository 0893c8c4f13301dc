/*
 * Builds an order window over small scratch tables and a partner list that serves it as a look-up.
 * Order presets its record in init() and binds its controls to that record's fields, which total()
 * and the validations read. A partner's code, typed or chosen in the list, passes through
 * takePartner(), which copies the partner's data into the order. The tests depend on the preset
 * values, the rows and the order of the fields here, so a change to any of these can alter their
 * results.
 */
#pragma once

#include "platform/forms/forms.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"

/// An order window as the business would write one, for the tests and for programs/forms_demo.cpp.
namespace tavelorn::sample {

// Each constant ties a field's name to its type. The same one reads the record, names a column and
// binds a control, which the tests then find by that name.
constexpr Field<QString> prkod{"prkod"}, nazev{"nazev"}, ulice{"ulice"}, mesto{"mesto"}, psc{"psc"};
constexpr Field<QString> ico{"ico"}, dic{"dic"}, vsymbol{"vsymbol"}, mena{"mena"}, popis{"popis"};
constexpr Field<QString> zadaval{"zadaval"}, kod{"kod"};
constexpr Field<Date> vystdat{"vystdat"}, spldat{"spldat"};
constexpr Field<DateTime> dodani{"dodani"};
constexpr Field<Decimal> kurz{"kurz"}, zaloha{"zaloha"}, sleva{"sleva"}, mnoz{"mnoz"}, cena{"cena"};
constexpr Field<int> priorita{"priorita"}, platba{"platba"};
constexpr Field<bool> zaokr{"zaokr"};

/// From "kod C 10|cena N 12,2".
inline std::vector<FieldDefinition> fields(const QString& list) {
    std::vector<FieldDefinition> definitions;
    // A bar parts the fields, as a size such as 12,2 has a comma in it. The first space ends the
    // name: "cena N 12,2" gives cena and "N 12,2".
    for (const QString& field : list.split(u'|'))
        definitions.push_back(FieldDefinition::parse(field.section(u' ', 0, 0), field.section(u' ', 1)));
    return definitions;
}

inline Record blank(const QString& list) {
    return Record(Structure::of(fields(list)));
}

// Fills a new table on each call, so the look-up window and takePartner() each move in rows of
// their own. The cursor is left on ALFA, from which the tests reach BETA by one step down.
inline Cursor partners() {
    Cursor rows = makeScratchTable(fields("prkod C 10|nazev C 70|ulice C 70|mesto C 30|psc C 6|ico C 8"));
    rows.insert(
        {{prkod, "ALFA"}, {nazev, "Alfa, žluťoučký kůň s.r.o."}, {ulice, "Příčná 12"}, {mesto, "Plzeň"}});
    rows.insert({{prkod, "BETA"}, {nazev, "Beta a.s."}, {mesto, "České Budějovice"}, {psc, "370 01"}});
    rows.top();
    return rows;
}

// The prices add up to 22080.50, a sum on which the tests of the total and of the advance rest.
inline Cursor items() {
    Cursor rows = makeScratchTable(fields("kod C 10|nazev C 30|mnoz N 10,3|cena N 12,2"));
    rows.insert({{kod, "A1"}, {nazev, "Šroub M8 pozinkovaný"}, {mnoz, 1500}, {cena, 3630}});
    rows.insert({{kod, "B7"}, {nazev, "Těsnění přírubové"}, {mnoz, 12.5_d}, {cena, 18450.5_d}});
    rows.top();
    return rows;
}

/// Gives the code of the chosen partner, or false.
class PartnerLookUp : public Window {
    Layout layout() override {
        setCaption("Výběr partnera");
        return Column{
            grid("partneri")
                .over(rows_)
                .columns({column("Kód", prkod), column("Název", nazev)})
                .activated([this] { choose(); }),
            Buttons{button("\\<Vyber", [this] { choose(); }), closeButton()},
        };
    }
    // Reads the code from the row the grid stands on, as the grid moves this same cursor, and
    // hands it to the caller as the result of showModal().
    void choose() { close(rows_[prkod]); }

    Cursor rows_ = partners();
};

// Closes with true when saved by the button or CTRL+S, and with false when closed otherwise.
class Order : public Window {
public:
    Order() { setPublicName("objednavka"); }

private:
    Layout layout() override {
        // In a caption, \< marks the letter that works with Alt: "Plat\<ba" is opened by ALT+B.
        return Column{
            Form{{"Datum v\\<ystavení", field(vystdat), "Variabilní symbol",
                  field(vsymbol).mask("9999999999")}},
            Pages{Page{"P\\<látce", payer()}.named("platce"), Page{"Plat\\<ba", payment()}.named("uhrada")}
                .named("strany"),
            grid("polozky").over(items_).columns(
                {column("Kód", kod), column("Název", nazev), column("Množství", mnoz), column("Cena", cena)}),
            Row{spacer(), "Celkem vč. DPH",
                computed("celkem", [this] { return total(); }).decimals(2).bold()},
            Buttons{
                button("uloz", "\\<Ulož", [this] { close(true); }).icon("document-save").shortcut("CTRL+S"),
                closeButton()},
        };
    }

    // The look-up button skips validation, so it can be used while prkod holds a code that was
    // refused. The order of the fields here is the order in which Enter goes through them.
    Layout payer() {
        return Form{
            {"\\<Partner", field(prkod).upper().valid([this] { return takePartner(); }),
             button("cisel", "...", [this] { lookUp(); }).withoutValidation().shortcut("F4")},
            {"\\<Název", field(nazev)},
            {"Ulice", field(ulice)},
            {"Město", field(mesto), "PSČ", field(psc).mask("999 99")},
            {"IČO", field(ico).mask("99999999").leadingZeros(), "DIČ", field(dic).upper()},
            {"Dodat do", field(dodani), "Zadával", field(zadaval).readOnly()},
        };
    }

    Layout payment() {
        // Read again as the record changes, so the rate appears once the currency is other than
        // CZK.
        const auto isForeign = [this] { return record()[mena] != "CZK"; };
        return Row{
            Form{
                {"\\<Datum splatnosti", field(spldat).valid([this] { return checkDueDate(); })},
                {"\\<Měna", field(mena).upper(), "Kurz", field(kurz).visible(isForeign)},
                {"Záloha", field(zaloha).validIfModified([this] { return confirmAdvance(); }), "Kč"},
                {"Sleva", field(sleva).range(0, 100), "%"},
                {"Priorita", field<Spinner>(priorita).range(0, 9)},
                {field(zaokr).caption("Za\\<okrouhlit doklad")},
            },
            Column{
                Group{"Typ platby",
                      field<OptionGroup>(platba).options({"Převodem", "\\<Hotově", "Dobírkou"}).horizontal()},
                Group{"\\<Komentář", field(popis).lines(3)},
            },
        };
    }

    // The record has the partner table's field names among its own, which lets takePartner() copy
    // by name although the two structures differ in order. The preset platba of 1 stands for the
    // first option, as options count from one.
    bool init() override {
        setCaption("Objednávka přijatá");
        record() = blank("vystdat D|vsymbol C 10|prkod C 10|nazev C 70|ulice C 70|mesto C 30|psc C 6|ico C 8|"
                         "dic C 14|dodani T|zadaval C 15|spldat D|mena C 3|kurz N 8,3|zaloha N 12,2|"
                         "sleva N 6,2|priorita I 1|zaokr L|platba I 1|popis M");
        record().set({{vystdat, Date(2026, 3, 16)}, {zadaval, "Jiří Novák"}, {mena, "CZK"}, {platba, 1}});
        return true;
    }

    // Sums cena as it stands, without multiplying by mnoz, and on a clone, so that the grid's
    // cursor keeps its row. With a discount of 10 it gives 22080.50 * 90 / 100 = 19872.45.
    Decimal total() { return items_.clone().all().sum(cena) * (100 - record()[sleva]) / 100; }

    // Waits until the list closes. A chosen code is entered as if typed, so it goes through
    // takePartner() as well; closing the list without a choice leaves the field alone.
    void lookUp() {
        if (const Value code = create<PartnerLookUp>()->showModal(); !code.isEmpty())
            control(prkod).enterValue(code);
    }

    Verdict takePartner() {
        // Passing through an unchanged code must not copy the partner again, or an address the
        // user has since edited would be overwritten.
        if (!control(prkod).isModified())
            return true;
        Cursor rows = partners();
        if (!rows.locate([this](const Record& row) { return row[prkod] == record()[prkod]; })) {
            prompter().ask(
                {.text = "Takový partner neexistuje.", .title = "Chyba", .icon = MessageIcon::Stop});
            return false;
        }
        record().copyFrom(rows.record());
        return 2; // past the look-up button
    }

    // An empty due date passes, and so does one equal to the date of issue. With 17 March as
    // vystdat, 1 March is refused and 31 March accepted.
    bool checkDueDate() {
        const bool tooEarly = !record()[spldat].isEmpty() && record()[spldat] < record()[vystdat];
        if (tooEarly)
            prompter().notify("Splatnost nesmí předcházet vystavení.");
        return !tooEarly;
    }

    bool confirmAdvance() {
        const Message question{
            "Záloha převyšuje cenu. Ponechat?", "Záloha", MessageIcon::Question, {Answer::Yes, Answer::No}};
        // The question is asked only when the advance exceeds the total: 22080.50 passes silently,
        // 30000 asks. Any answer but Yes refuses the value.
        return record()[zaloha] <= total() || prompter().ask(question) == Answer::Yes;
    }

    Cursor items_ = items();
};

} // namespace tavelorn::sample
