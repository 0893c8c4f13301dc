/*
 * Defines the editors of several small code lists and registers them by name, together with those
 * that sibling sources provide. Most are a form over one table plus a key check handed to
 * baseedit, which does the rest. The VAT statement editor has more logic: it presets blank
 * numbers, ties the line limit to the chosen statement and demands that a statement be given.
 * Nothing here opens an editor; the registry is the way in.
 */
#include "codelists/small_editors/module.h"

#include "codelists/locations/long_description.h"
#include "codelists/small_editors/account_links.h"
#include "codelists/small_editors/rates_and_travel.h"
#include "codelists/small_editors/service_types.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "handles/obktyp.h"
#include "handles/obobor.h"
#include "handles/obprtn.h"
#include "handles/skdopr.h"
#include "handles/skobci.h"
#include "handles/skskat.h"
#include "handles/ucdphk.h"
#include "handles/ucmkon.h"
#include "handles/ucvdph.h"
#include "handles/ucvdpp.h"
#include "handles/vkcisl.h"
#include "handles/vkjelo.h"
#include "handles/vkjlde.h"
#include "platform/values/text.h"
#include "ui/combos/novecombo.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {
namespace {

/// The editor of a line of business.
class obobored : public baseedit {
public:
    // The key check is given obor alone, so subobor takes no part in it.
    explicit obobored(const EditorCall& call) : baseedit(call, "Definice oboru", KeyCheck{obobor::obor}) {}

private:
    Layout fields() override {
        return Form{
            {"\\<Obor", field(obobor::obor)},
            {"\\<Popis", field(obobor::popis).width(40)},
            {"Su\\<bobor", field(obobor::subobor)},
        };
    }
};

/// The editor of a contact or address type; both lists hold the same two fields.
class obtyped : public baseedit {
public:
    // The fields are bound through the handles of OBKTYP, so this works for the other list as long
    // as both keep typ and popis. A field added to just one of them would need an editor of its
    // own.
    explicit obtyped(const EditorCall& call) : baseedit(call, "Utčení typu", KeyCheck{obktyp::typ}) {}

private:
    Layout fields() override {
        return Form{
            {"\\<Typ", field(obktyp::typ)},
            {"\\<Popis", field(obktyp::popis).width(40)},
        };
    }
};

/// The editor of a kind of packaging.
class skobcied : public baseedit {
public:
    // The packaging code stays editable after saving, so the key check matters for changed rows as
    // well as for new ones.
    explicit skobcied(const EditorCall& call) : baseedit(call, "Definice obalu", KeyCheck{skobci::obalkod}) {}

private:
    Layout fields() override {
        return Form{
            {"\\<Kód obalu", field(skobci::obalkod)},
            {"\\<Popis", field(skobci::popis).width(40)},
        };
    }
};

/// The editor of a transport type: its carrier, how its parcels are numbered and what its freight costs. The
/// save hook that the field-hook table names checks the code.
class skdoed : public baseedit {
public:
    explicit skdoed(const EditorCall& call)
        : baseedit(call, "Definice položky číselníku typu dopravy", SaveHook{"SKDOPR"}) {}

private:
    // The code is locked once the row is stored. Carrier and service code may stay empty, and the
    // numbering and price methods are chosen from the value lists DOPRCISLO and DOPRCENA. The last
    // parcel number and its maximum share one mask of twelve digits, so neither can be typed
    // longer than the other.
    Layout fields() override {
        return Form{
            {"\\<Kód dopravy", field(skdopr::doprava).upper().enabled(!aktdokl)},
            {"\\<Popis", field(skdopr::popis).width(40)},
            {"Do\\<pravce", field<novecombo>(skdopr::prkod)
                                .from(unit(), obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
                                .predpona([] { return padded(session().gobakt, 2); })
                                .isupper()
                                .iprazdne()},
            {"", field(skdopr::exped).caption("E\\<xpedice do zásilek")},
            {"Číslování \\<zásilek", field<arraycombo>(skdopr::czfce).list("DOPRCISLO")},
            {"Poslední čís\\<lo zásilky", field(skdopr::lzasil).mask("999999999999"), "Max.\\<číslo",
             field(skdopr::stopzasil).mask("999999999999")},
            {"Př\\<edpona", field(skdopr::predpona), "Přípo\\<na", field(skdopr::pripona)},
            {"", field(skdopr::dopravne).caption("\\<Dopravné")},
            {"Kód \\<výkonu", field<novecombo>(skdopr::kod)
                                  .from(unit(), vkcisl::table, "kod", {vkcisl::kod, vkcisl::popis})
                                  .isupper()
                                  .iprazdne()},
            {"\\<Cena dopravného", field<arraycombo>(skdopr::doprfce).list("DOPRCENA")},
        };
    }
};

/// The editor of a location of work. Unlike a stock location, its code may change after it is saved.
class vkjled : public baseedit {
public:
    explicit vkjled(const EditorCall& call)
        : baseedit(call, "Definice lokace výkonu", KeyCheck{vkjelo::lokace}) {}

private:
    // The right to the long description is tested once, while the form is built, and so is look. A
    // change of either shows when the editor is opened again.
    Layout fields() override {
        return Form{
            {"\\<Kód lokace", field(vkjelo::lokace).upper()},
            {"\\<Název lokace", field(vkjelo::loknazev)},
            {"Z\\<odpovídá", field(vkjelo::zodpoved)},
            {"Obchodní náze\\<v", field(vkjelo::nazev).width(44).stretch(1)},
            {"U\\<lice", field(vkjelo::ulice).width(44).stretch(1)},
            {"\\<Město", field(vkjelo::mesto), "PSČ", field(vkjelo::psc)},
            {"Stát", field(vkjelo::stat), "\\<Telefon", field(vkjelo::telefon)},
            {"Pop\\<is", field(vkjelo::popis).lines(3)},
            {"\\<Dlouhý popis", make<LongDescription>(unit(), vkjlde::table)
                                    .visible(Ispris("DESCLOK", {"VK", "JELO"}))
                                    .readOnly(look)},
        };
    }
};

/// The editor of where a VAT code goes in a VAT statement. Several lines may share one place, so only the
/// statement is required.
class ucvdpped : public baseedit {
public:
    explicit ucvdpped(const EditorCall& call) : baseedit(call, "Položky výkazů DPH", KeyCheck{}) {}

private:
    // Used while no statement is chosen or its code is not found.
    static constexpr int defaultLines = 100;

    // The line spinner starts with a wide range because the statement is not looked up yet;
    // limitLines narrows it on first activation and after each change of statement. The columns
    // start at 2, which is also what initform puts in place of a blank one.
    Layout fields() override {
        return Form{
            {"\\<Výkaz DPH", field<novecombo>(ucvdpp::vykazdph)
                                 .from(unit(), ucvdph::table, "vykazdph", {ucvdph::vykazdph, ucvdph::popis})
                                 .isupper()
                                 .iprazdne()
                                 .changed([this] { limitLines(); })},
            {"\\<Kód DPH", field<novecombo>(ucvdpp::dphkod)
                               .from(unit(), ucdphk::table, "dphkod", {ucdphk::dphkod, ucdphk::popis})
                               .isupper()
                               .iprazdne()},
            {"\\<Řádek", field<Spinner>(ucvdpp::radek).range(1, 9999)},
            {"Účetní \\<strana", field<OptionGroup>(ucvdpp::ucstr)
                                     .options({{"\\<Má dáti", true}, {"\\<Dal", false}})
                                     .horizontal()},
            {"S\\<loupec", field<Spinner>(ucvdpp::sloupec).range(2, 9)},
        };
    }

    // The spinners would hold the focus on a blank number, which they cannot offer.
    void initform() override {
        // Stored rows are treated like new ones here, since either may hold a zero. Each preset is
        // the low end of its spinner's range, so a change to a range must be matched here.
        if (record()[ucvdpp::radek] == 0)
            record().set(ucvdpp::radek, 1);
        if (record()[ucvdpp::sloupec] == 0)
            record().set(ucvdpp::sloupec, 2);
    }

    // The first activation covers the statement that the row came with. Later changes are caught
    // by the combo's changed handler, so returning to the window needs no new lookup.
    void whenActivated(bool firstTime) override {
        baseedit::whenActivated(firstTime);
        if (firstTime)
            limitLines();
    }

    /// The line number goes no further than the statement has lines.
    void limitLines() {
        Cursor statements = unit().open(ucvdph::table, "vykazdph");
        const int lines =
            statements.seek(record()[ucvdpp::vykazdph]) ? statements[ucvdph::maxr] : defaultLines;
        control<Spinner>(ucvdpp::radek).range(1, lines);
    }

    // The statement is tested first, and the message is tied to its field. With a statement given,
    // the base check decides.
    bool checkRow() override {
        return (!record()[ucvdpp::vykazdph].isEmpty() || refuse("XXCISL", 1, ucvdpp::vykazdph)) &&
               baseedit::checkRow();
    }
};

/// The editor of the rates and coefficients of a tax depreciation group.
class ucmkoned : public baseedit {
public:
    explicit ucmkoned(const EditorCall& call)
        : baseedit(call, "Odpisové konstanty", KeyCheck{ucmkon::skupina}) {}

private:
    // Both depreciation methods have the same three figures, so the caller passes just the title
    // and the fields. The mask leaves room for four digits and two decimals. Equal stretch lets
    // the two groups share the width of the row.
    static Layout figures(const char* title, Field<Decimal> first, Field<Decimal> further,
                          Field<Decimal> raised) {
        return Group{title, Form{{"První rok", field(first).mask("9999.99")},
                                 {"V dalších letech", field(further).mask("9999.99")},
                                 {"Zvýšená vst.cena", field(raised).mask("9999.99")}}}
            .stretch(1);
    }

    // The group is chosen from the value list IMDAOS rather than typed. It stays open to change on
    // a stored row, where KeyCheck still gets it.
    Layout fields() override {
        return Column{
            Form{{"\\<Daňová odpisová skupina", field<arraycombo>(ucmkon::skupina).list("IMDAOS")}},
            Row{figures("Rovnoměrný odpis", ucmkon::roprv, ucmkon::rodal, ucmkon::rozv),
                figures("Zrychlený odpis", ucmkon::zoprv, ucmkon::zodal, ucmkon::zozv)},
        };
    }
};

/// The editor of a document-discount type, whose volume may be taken without VAT.
class sksked : public baseedit {
public:
    explicit sksked(const EditorCall& call)
        : baseedit(call, "Definice typu dokladové slevy", KeyCheck{skskat::slkat}) {}

private:
    // The type code can be entered on a new row and is locked afterwards, so rows that refer to it
    // keep their link.
    Layout fields() override {
        return Form{
            {"\\<Typ dokl. slevy", field(skskat::slkat).upper().enabled(!aktdokl)},
            {"P\\<opis", field(skskat::popis).width(40)},
            {field(skskat::bezdph).caption("Sl\\<evu uplatnit na částky bez DPH")},
        };
    }
};

} // namespace

// The text is the name an editor is looked up by, and it repeats the class name. Renaming a class
// leaves callers working as long as the text stays. A new editor in this source needs a line here,
// or it cannot be reached by name.
void registerSmallEditors(Registry& names) {
    registerEditor<obobored>(names, "obobored");
    registerEditor<obtyped>(names, "obtyped");
    registerEditor<skdoed>(names, "skdoed");
    registerEditor<ucvdpped>(names, "ucvdpped");
    registerEditor<vkjled>(names, "vkjled");
    registerEditor<skobcied>(names, "skobcied");
    registerEditor<ucmkoned>(names, "ucmkoned");
    registerEditor<ucpred>(names, "ucpred");
    registerEditor<sksked>(names, "sksked");
    // The last two calls let other sources add their own editors to the same registry, so their
    // names must differ from the ones above.
    registerRatesAndTravel(names);
    registerServiceTypes(names);
}

} // namespace tavelorn
