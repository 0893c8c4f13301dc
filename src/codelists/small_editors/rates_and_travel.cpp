/*
 * Defines three code-list editors and enters them in the registry passed to
 * registerRatesAndTravel(). Each hands baseedit its caption with a save hook or a key check, and
 * its fields() binds controls to fields of the edited record. The rate and transport editors also
 * prepare the record in initform(). The rate editor keeps one value outside the record, the
 * currency's description shown beside its code, which both initform() and the currency combo's
 * check fill.
 */
#include "codelists/small_editors/rates_and_travel.h"

#include "codelists/editors/baseedit.h"
#include "handles/syjedn.h"
#include "handles/uccpdo.h"
#include "handles/uckodn.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

/// The editor of an exchange rate of a currency, valid from a day on.
class uckued : public baseedit {
public:
    explicit uckued(const EditorCall& call) : baseedit(call, "Definice kurzu měny", SaveHook{"UCKURZ"}) {}

private:
    // One mask serves the quantity and the three rates: eight digits before the point and three
    // after it, as in 12 345 678.125.
    static constexpr auto rate = "99 999 999.999";

    // The home currency is looked up once, while the form is built, and the filter keeps that copy
    // for the currencies it tests. Currency and day are open only while aktdokl is false; the
    // quantity and the rates have no such condition.
    Layout fields() override {
        return Form{
            {"\\<Měna", field<novecombo>(uckurz::mena)
                            .from(unit(), ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})
                            .only([own = ownCurrency()](const Record& currency) { return currency[ucmeny::mena] != own; })
                            .isupper()
                            .iprazdne()
                            .enabled(!aktdokl)
                            .valid([this](novecombo& box) { takeCurrency(box.chosenRow()); }),
             computed("text6", [this] { return description_; }).width(30)},
            {"\\<Datum platnosti", field(uckurz::datum).enabled(!aktdokl)},
            {"\\<Jednotkové množství", field(uckurz::jednotka).mask(rate)},
            {"Kurz pro \\<nákup", field(uckurz::nakup).mask(rate)},
            {"Kurz pro p\\<rodej", field(uckurz::prodej).mask(rate)},
            {"Kurz pro s\\<třed", field(uckurz::stred).mask(rate)},
        };
    }

    void initform() override {
        // With aktdokl set, the stored day and quantity must survive, so the defaults are skipped.
        // The lookup below runs in both cases, because description_ is not part of the record and
        // would stay blank for a stored rate.
        if (!aktdokl)
            record().set({{uckurz::datum, session().gdatum}, {uckurz::jednotka, 1}});
        Cursor currencies = unit().open(ucmeny::table, "mena");
        if (currencies.seek(record()[uckurz::mena]))
            description_ = currencies[ucmeny::popis];
    }

    /// The home currency has no rate.
    static QString ownCurrency() {
        // When no unit row matches, the result is empty and the combo's filter leaves out no
        // currency that has a code.
        Cursor units = openTable(syjedn::table, "jednno");
        return units.seek("UC", session().gucakt) ? units[syjedn::mena] : QString();
    }

    // Without a chosen row the quantity and description stay as they were. With one, the
    // currency's own quantity replaces what the form held: a currency quoted per 100 turns the
    // initial 1 into 100.
    void takeCurrency(const std::optional<Record>& currency) {
        if (!currency)
            return;
        record().set(uckurz::jednotka, (*currency)[ucmeny::jednotka]);
        description_ = (*currency)[ucmeny::popis];
    }

    QString description_;
};

/// The editor of an accounting group of travel compensations, whose expense account the items of a travel
/// order are posted against.
class uckodned : public baseedit {
public:
    explicit uckodned(const EditorCall& call) : baseedit(call, "Účetní skupiny náhrad", KeyCheck{uckodn::kodn}) {}

private:
    Layout fields() override {
        return Form{
            {"\\<Typ", field(uckodn::kodn).upper()},
            {"P\\<opis", field(uckodn::popis).width(40)},
            {"\\<Nákladový účet", field<novecombo>(uckodn::protiucet)
                                     .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
                                     .isupper()
                                     .iprazdne()
                                     .toolTip("Číslo účtu")},
        };
    }
};

/// The editor of a means of transport of travel orders, whose consumption and fuel give the compensation.
class uccpdoed : public baseedit {
public:
    explicit uccpdoed(const EditorCall& call) : baseedit(call, "Definice dopravy", KeyCheck{uccpdo::doprava}) {}

private:
    // The number beside each option is what the record stores, so renumbering options would change
    // what existing rows mean.
    Layout fields() override {
        return Column{
            Form{
                {"\\<Doprava", field(uccpdo::doprava).upper()},
                {"P\\<opis", field(uccpdo::popis).width(40)},
                {"Prů\\<měrná spotřeba del TP",
                 field<Spinner>(uccpdo::spotreba).range(0, 99999999).decimals(3), "l/100 km"},
            },
            Row{
                Group{"Vozidlo", field<OptionGroup>(uccpdo::typdopr)
                                     .options({{"Sou\\<kromé vozidlo", 1}, {"S\\<lužední vozidlo", 2}})},
                Group{"Druh", field<OptionGroup>(uccpdo::typvozu)
                                  .options({{"Os\\<obní vůz", 1}, {"\\<Jednostopé (tříkolka)", 2}})},
                Group{"Pohonná hmota", field<OptionGroup>(uccpdo::typphm)
                                           .options({{"91 O Special", 1},
                                                     {"91 O Normal", 2},
                                                     {"95 O Super", 3},
                                                     {"98 O Super plus", 4},
                                                     {"Motorová nafta", 5}})},
            },
        };
    }

    // The option groups cannot show a kind that is none of theirs.
    void initform() override {
        // Zero alone is replaced, so a choice already made is kept: typphm 0 becomes 1, while 5
        // stays 5.
        for (const Field<int> kind : {uccpdo::typdopr, uccpdo::typvozu, uccpdo::typphm}) {
            if (record()[kind] == 0)
                record().set(kind, 1);
        }
    }
};

} // namespace

void registerRatesAndTravel(Registry& names) {
    registerEditor<uckued>(names, "uckued");
    registerEditor<uckodned>(names, "uckodned");
    registerEditor<uccpdoed>(names, "uccpdoed");
}

} // namespace tavelorn
