/*
 * Edits the tiers of quantity prices and the promotional prices of items. skcted turns values that
 * the row keeps in one form, digits as text and rounding as places, into what its controls show
 * and back, through bindings that read and write the current record. skacened accepts several
 * kinds of code for an item and replaces them with the item's own code before the row is saved;
 * the units offered depend on that code.
 */
#include "stock_codelists/prices/price_editors.h"

#include "handles/skacen.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skctab.h"
#include "handles/skdjed.h"
#include "handles/skpkod.h"
#include "handles/ucmeny.h"
#include "platform/formula/registry.h"
#include "ui/combos/code_combos.h"
#include "ui/combos/novecombo.h"
#include "ui/controls/value_lists.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {

// Quantity prices

skcted::skcted(const EditorCall& call)
    : baseedit(call, "Definice ceny", KeyCheck{skctab::ckat, skctab::mnoz}.requiring({skctab::ckat})) {}

// Defaults go into new rows alone; in an existing one they would overwrite the saved levels.
void skcted::initform() {
    if (aktdokl)
        return;
    record().set(skctab::cena, "1");
    record().set(skctab::slevtyp, "1");
}

Layout skcted::level(Field<QString> handle, const QString& name) {
    // The handle is captured by value because the binding is used after this call has returned.
    // Text "3" is shown as 3 and written back as "3"; blank text is shown as 0, since toInt gives
    // 0 for what is not a number.
    const Binding digit{[this, handle] { return Value(Decimal(record()[handle].toInt())); },
                        [this, handle](const Value& value) {
                            record().set(handle, QString::number(value.as<Decimal>().toInt()));
                        }};
    return field<Spinner>(name).boundTo(digit).range(0, 8).mask("9");
}

Layout skcted::fields() {
    // codeOf and placesOf have to stay inverse to each other, or a value would change by being
    // shown and written back.
    const Binding rounding{[this] { return Value(zaokrcombo::codeOf(record()[skctab::zaokr])); },
                           [this](const Value& value) {
                               record().set(skctab::zaokr, zaokrcombo::placesOf(value.as<QString>()));
                           }};
    // Chooses which of the two discount controls is enabled: with slevsk 1 the percentage, with
    // another value the level in slevtyp. The disabled one keeps what it holds.
    const auto isPercent = [this] { return record()[skctab::slevsk] == 1; };
    return Form{
        {"\\<Typ množ. ceny",
         field<maincombo>(skctab::ckat).from(unit(), skckat::table, "ckat", {skckat::ckat, skckat::popis})},
        {"\\<Množství", field<Spinner>(skctab::mnoz).mask("99999999.999").range(0, 99999999)},
        {"\\<Cenová skupina", level(skctab::cena, "cenan")},
        {"S\\<leva",
         field<OptionGroup>(record(), skctab::slevsk)
             .options({"procenta", "skupina slevy"})
             .named("slevskup"),
         Column{field<Spinner>(skctab::slevproc)
                    .mask("9999.99")
                    .range(-999, 9999)
                    .named("slevproc")
                    .enabled(isPercent),
                Layout(level(skctab::slevtyp, "slevtypn")).enabled([isPercent] { return !isPercent(); })}},
        {"\\<Přírůstek ceny", field(skctab::prircena).mask("999999999.99")},
        {"Množstevní s\\<kok", field<Spinner>(skctab::mnskok).mask("99999999.999").range(0, 99999999)},
        {"Cenový sk\\<ok", field(skctab::cnskok).mask("999999999.99")},
        {"Zaokrouhlování", field<zaokrcombo>("zaokr1").boundTo(rounding)},
    };
}

// Promotional prices

skacened::skacened(const EditorCall& call)
    : baseedit(call, "Akční ceník", KeyCheck{}.requiring({skacen::kod})) {}

Layout skacened::fields() {
    // Passed on as a function rather than an opened cursor, because the range depends on the item
    // code in the record at the time of the call. A cursor made while the form is built would keep
    // the code of that moment.
    const auto unitsOfItem = [this] {
        return std::move(unit().open(skdjed::table, "kod").setRange({record()[skacen::kod]}));
    };
    return Form{
        {"\\<Kód položky", field(skacen::kod).upper().valid([this] { return resolveCode(); })},
        {"Začátek \\<platnosti", field(skacen::datumod), "K\\<onec platnosti", field(skacen::datumdo)},
        {"Mě\\<na",
         field<novecombo>(skacen::mena)
             .from(unit(), ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})
             .only([home = unit().homeCurrency()](const Record& row) { return row[ucmeny::mena] != home; })
             .isupper()
             .iprazdne(),
         "Měrná \\<jednotka",
         field<maincombo>(skacen::mjedn)
             .from(unitsOfItem, {skdjed::mjedn, skdjed::dmnoz})
             .only([](const Record& row) { return !row[skdjed::zruseno]; })},
        {"\\<Cena", field(skacen::cena).mask("99999999.999"), "S\\<leva",
         field(skacen::sleva).mask("999.999"), "%"},
        {"Kód p\\<artnera", field(skacen::prkod).upper(), "Úro\\<veň",
         field<Spinner>(skacen::uroven).range(0, 99)},
    };
}

// Tries the cheapest and most exact reading first: item code, then bar code, then a partner's
// code. On success the record holds an item's own code, so later lookups by kod find it.
Verdict skacened::resolveCode() {
    const QString typed = record()[skacen::kod];
    // An empty code passes here, since the key check given in the constructor already requires
    // kod.
    if (typed.isEmpty())
        return true;
    Cursor goods = unit().open(skcisl::table, "kod");
    if (goods.seek(typed))
        return true;
    QString code;
    // A bar code that is found settles the matter, and partner codes are not tried. If "859123" is
    // the bar code of item A10, the field changes to A10.
    if (Cursor byBarCode = unit().open(skcisl::table, "eankod"); byBarCode.seek(typed.trimmed())) {
        code = byBarCode[skcisl::kod];
    } else {
        Cursor byPartner = unit().open(skpkod::table, "pkod");
        for (const Record& row : byPartner.startingWith(typed.trimmed())) {
            // Cancelled rows are passed over, and so are rows whose item is no longer in the goods
            // table. The first row that passes both tests wins, even if later ones name other
            // items.
            if (!row[skpkod::zruseno] && goods.seek(row[skpkod::kod])) {
                code = row[skpkod::kod];
                break;
            }
        }
    }
    if (!code.isEmpty()) {
        record().set(skacen::kod, code);
        return true;
    }
    // The list starts at the typed text and gets the path of this field's value as its target, so
    // the item picked there lands in the code field. The field stays invalid meanwhile, hence the
    // false below.
    showItemList({.code = "SKCISL",
                  .caption = "Číselník zboží",
                  .unit = unit().sets().items,
                  .tag = "kod",
                  .editor = "SKCZED",
                  .target = control(skacen::kod).path() + ".value",
                  .start = typed,
                  .date = session().gdatum,
                  .location = IsprisText("LOKAKT", {"SK"})});
    return false;
}

} // namespace tavelorn
