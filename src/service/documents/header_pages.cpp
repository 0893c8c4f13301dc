/*
 * Lays out the header of a service document as a block of main fields above a set of named pages.
 * headerPages puts the parts together, and kind_ decides which captions, fields and pages a claim
 * on a supplier gets instead of a customer's order. Visibility and editing are mostly given as
 * lambdas, so that rights, edit mode and the record are asked when the form evaluates them. Some
 * fields are built on two pages; the weight and the reference number carry opposite conditions
 * there, so that each shows in one place at a time.
 */
#include "service/documents/service_document.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/numbers.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_state.h"
#include "documents/framework/long_texts.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sypval.h"
#include "handles/sztypy.h"
#include "handles/vkcisl.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "service/documents/service_saving.h"
#include "service/items/work_log.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/code_lists.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {

// The pages of the header, which the layouts arrange

Layout ServiceDocument::mainFields() {
    const bool claim = kind_.claim;
    Control& fault = headerControl("popis");
    // The single-line fault and the multi-line box below exclude each other: for a kind that is no
    // claim, BEZPOPISU hides this one and shows the other. A claim always keeps the single line,
    // and its faultLines stays an empty layout.
    fault.setVisible([this, claim] { return claim || !may("BEZPOPISU"); });
    // Under BEZPOPISU the fault is typed as the first text of block "B", in several lines.
    Layout faultLines;
    // The box edits faultLines_, and each change is handed on to the member desc11. Without that
    // step the typed text would stay in the window's own variable.
    if (!claim)
        faultLines = field("popis1", faultLines_)
                         .lines(3)
                         .length(200)
                         .visible([this] { return may("BEZPOPISU"); })
                         .readOnly([this] { return !editace(); })
                         .changed([this] { setMember("desc11", faultLines_); });
    // A button that shows only "+" says in its tip what it adds.
    Control& moreFault =
        descriptionButton(claim ? "Detdescbutt2" : "zavada", "+", "Reklamovaná závada", 11, {});
    moreFault.setToolTip("Další řádky závady");
    const StateFields state = stateFields();
    return Column{
        Form{
            {"T\\<yp zásahu", typeCombo(), state.caption, state.code, state.running},
            {claim ? "Reklamovaná \\<závada" : "Objednaná práce / reklamovaná \\<závada", fault, faultLines,
             faultCombo(), moreFault},
            {"", Row{workButton(), spacer()}},
            {"Obj.dopr.", headerField("fob").visible([this, claim] { return !claim && may("OVFOB"); })},
        },
    };
}

// Returns the caption, code and running state as separate controls, not yet placed, so that
// mainFields can set them in one row beside the type of intervention.
ServiceDocument::StateFields ServiceDocument::stateFields() {
    // The state is shown by its code, which the firm's route and its actions know it by; the window reads it
    // again whenever it is activated.
    return {.caption = make<doklabel>().named("lszstav").caption("Aktuální stav"),
            .code = field("stav").readOnly().width(12),
            .running = computed("prubehst", [this] { return Value(runningState()); }).width(12)};
}

// The right-hand column depends on the kind. A claim gets the button for the device description,
// the accessories layout gets a text box instead of a button, a kind with sellers gets neither,
// and the rest get deviceTextButton().
Layout ServiceDocument::devicePage() {
    const bool claim = kind_.claim;
    Control& weight = headerControl("kssest");
    // The weight shows here only under ZOBRKSSEST and outside claims. otherPage builds the same
    // field with exactly the opposite condition, so a change to one needs the matching change to
    // the other.
    weight.setVisible([this, claim] { return !claim && may("ZOBRKSSEST"); });
    Layout accessories;
    // Stays empty for the other layouts, which then take no room in the column. Its text is handed
    // on to the member desc1, and it is read-only unless the document is being edited.
    if (kind_.layout == ServiceKind::Layout::accessories)
        accessories = Form{{"Příslušenství", field("prislusenstvi", firstText_)
                                                 .lines(3)
                                                 .takesTabs()
                                                 .readOnly([this] { return !editace(); })
                                                 .changed([this] { setMember("desc1", firstText_); })}};
    // The two pick buttons are hidden outside edit mode, so a document that is only viewed offers
    // no way to replace its device or model.
    return Row{
        Form{
            {"S/\\<N", serialNumber(),
             button("szcisel", "...", [this] { pickDevice(); }).visible([this] { return editace(); })},
            {"Kód \\<modelu", modelCode(),
             button("skcisel", ".\\<..", [this] { pickModel(); }).visible([this] { return editace(); })},
            {"P\\<opis", headerField("popsest")},
            {"Vý\\<robce", headerField("donazev")},
            {"\\<Komodita", field<ComboBox>("komosest")
                                .items([this] {
                                    // The table is opened inside the lambda, when the items are
                                    // asked for, from the unit of the document. The code comes
                                    // before the description in each item.
                                    return Items::of(unit().open(skkomo::table, "komodita"),
                                                     {skkomo::komodita, skkomo::popis});
                                })
                                .clearable()
                                .toolTip("Typ zařízení dle číselníku komodit")
                                .enabled([this] { return editace(); })},
            {"Množs\\<tví", weight},
        }
            .stretch(3),
        Column{
            accessories,
            claim ? Layout(
                        descriptionButton("brepopzar", "Popis z\\<ařízení", "Popis zařízení", 1, "EDITPOPIS"))
            : kind_.layout == ServiceKind::Layout::accessories || kind_.sellers()
                ? Layout()
                : Layout(deviceTextButton()),
            button("prevzit", "Převzít z dokladu", [this] { takeDeviceFromDocument(); }).visible([this] {
                // Taking a device over is offered only while a new document is edited, so one that
                // is already stored never shows the button. The registry is asked as well, since
                // the button makes sense only where impdokl is registered.
                return !kind_.sellers() && editace() && document().isNew() && registry().hasClass("impdokl");
            }),
            spacer(),
        },
    };
}

// Builds the partner page from controls and captions that the caller has prepared, so that one
// layout serves different kinds of partner. The cast gives null for a person control that is not a
// dokkosoba, and such a control is left as it is.
Layout ServiceDocument::partnerPage(PartnerPage page) {
    // The contact chosen fills the contact only: the maker of the device is not the contact's e-mail.
    if (auto* contacts = dynamic_cast<dokkosoba*>(&page.person))
        contacts->neplndonazev();
    // The list button needs edit mode and prno needs the right ZMENPRNO. The reference number and
    // its date share one condition, so they appear and disappear together.
    return Row{
        Form{
            {page.codeCaption, page.code, field<dokprcisl>("cisel").visible([this] { return editace(); }),
             headerField("prno", "dokprno").visible([this] { return may("ZMENPRNO"); })},
            {"Název", headerField("nazev")},
            {"Ulice", headerField("ulice")},
            {"Město", headerField("mesto"), "PSČ", headerField("psc")},
        }
            .stretch(3),
        Column{
            Form{
                {page.personCaption, page.person},
                {"K\\<ontakt", headerField("kontakt")},
                {page.referenceCaption, headerField("doklno").visible(page.referenceShown)},
                {"ze \\<dne", headerField("dokldat").visible(page.referenceShown)},
            },
            Layout(page.customerInformation
                       ? Layout(descriptionButton("zakinfo", "In\\<formace pro zákazníka",
                                                  "Informace pro zákazníka", 16, "EDITINFO", "INFOZAK"))
                       : Layout()),
        }
            .stretch(2),
    };
}

Layout ServiceDocument::customerPage() {
    const bool claim = kind_.claim;
    // Only an order asks for the dokkosoba control, the class that partnerPage looks for; a claim
    // uses the plain field for the person who handles it.
    Control& person = claim ? headerControl("kosoba") : headerControl("kosoba", "dokkosoba");
    // The reference number shows here under ODBOBJ. Without that right purchasePage shows the same
    // field as the purchase document, so the condition here and the one there must stay opposite.
    return partnerPage({.codeCaption = claim ? "\\<Kód dodavatele" : "\\<Kód zákazníka",
                        .code = headerControl("prkod", "dokprkod"),
                        .personCaption = claim ? "V\\<yřizuje" : "O\\<bjednával",
                        .person = person,
                        .referenceCaption = claim ? "Dod.potvrz." : "Odb.obj.",
                        .referenceShown = [this] { return may("ODBOBJ"); },
                        .customerInformation = !claim});
}

Layout ServiceDocument::purchasePage() {
    Control& vat = headerControl("phno", {}, true);
    vat.setCaption("DPH");
    // The reverse of the condition in customerPage: doklno appears on this page only when ODBOBJ
    // is not granted.
    const auto ordered = [this] { return may("ODBOBJ"); };
    const auto running = [this] { return may("PRUBCENA"); };
    // The rate matters only for a currency other than the unit's home one: with CZK at home, a
    // document in EUR shows it and one in CZK does not. hasDocument() is tested first, so the
    // record is not read before there is a document.
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    return Row{
        Form{
            {"\\<Pořizovací doklad", headerField("doklno").visible([ordered] { return !ordered(); })},
            {"Pr\\<odejce", sellerField()},
            {"\\<Měna", headerField("mena", "dokmena"), "K\\<urz vůči účetní měně",
             headerField("kurzmn", "dokkurzmn").visible(foreign)},
        }
            .stretch(3),
        Form{
            {"Př\\<edběžná cena opravy", headerField("fdevcastka"), vat},
            {"Průběžná cena vč. DPH",
             computed("prubcena",
                      [this] { return Value(hasDocument() ? document().totals.doklcena : Decimal()); })
                 .mask("999 999 999.99")
                 .visible(running)},
            {"Průběžná cena bez DPH", computed("prubcenabez",
                                               [this] {
                                                   // The price without VAT is the total less its VAT,
                                                   // so a total of 1210 with VAT of 210 shows 1000.
                                                   // With no document yet the value is a default
                                                   // Decimal.
                                                   return Value(hasDocument() ? document().totals.doklcena -
                                                                                    document().totals.dokldph
                                                                              : Decimal());
                                               })
                                          .mask("999 999 999.99")
                                          .visible(running)},
        }
            .stretch(2),
    };
}

Layout ServiceDocument::paymentPage() {
    // One helper makes the three parts of the account number, so that they handle zeros and edit
    // mode alike. Only the claim's form further down uses it.
    const auto accountPart = [this](const QString& name) -> Layout {
        return field(name).leadingZeros().enabled([this] { return editace(); });
    };
    // Kinds other than a claim leave here with the shared bank fields beside the payment terms.
    if (!kind_.claim)
        return Row{
            Form{
                {"Typ pl\\<atby", headerField("platba", "dokplatba")},
                {"\\<Datum splatnosti", headerField("spldat", "dokspldat")},
                {"\\<Variabilní symbol", headerField("vsymbol")},
            }
                .stretch(2),
            bankFields().stretch(3),
        };
    // A claim gets a payment priority from 0 to 9, and the account is typed in three parts
    // together with the variable, constant and specific symbols.
    return Row{
        Form{
            {"Typ pl\\<atby", headerField("platba", "dokplatba")},
            {"\\<Datum splatnosti", headerField("spldat", "dokspldat")},
            {"Pr\\<iorita platby",
             field<Spinner>("priorita").range(0, 9).enabled([this] { return editace(); })},
        }
            .stretch(2),
        Form{
            {"Číslo úč\\<tu", Row{accountPart("cucet1"), accountPart("cucet2"), accountPart("cucet3")}},
            {"\\<Variabilní s.", headerField("vsymbol")},
            {"Ko\\<nstantní s.", headerField("ksymbol")},
            {"Spe\\<cifický s.", headerField("ssymbol")},
        }
            .stretch(3),
    };
}

Layout ServiceDocument::otherPage() {
    const bool claim = kind_.claim;
    Control& weight = headerControl("kssest");
    // The counterpart of the condition in devicePage: a claim always has its weight here, and an
    // order has it here only without ZOBRKSSEST.
    weight.setVisible([this, claim] { return claim || !may("ZOBRKSSEST"); });
    // The repair date, the technician and the weight are common to both forms. The transport type
    // stands here for claims, which get no recipient page; the counter, seal and auxiliary
    // document fields belong to the other kinds.
    Layout right = claim ? Layout(Form{
                               {"Termín oprav\\<y", headerField("phdat", "dokphdat")},
                               {"T\\<echnik", technician()},
                               {"\\<Hmotnost", weight},
                               {"Typ \\<dopravy", headerField("doprava", "dokdoprava")},
                           })
                         : Layout(Form{
                               {"Termín oprav\\<y", headerField("phdat", "dokphdat")},
                               {"Servisní t\\<echnik", technician()},
                               {"\\<Hmotnost", weight},
                               {"Stav počí\\<tadla", headerField("vypno")},
                               {"Pe\\<čeť", headerField("porident")},
                               {"Pom. dok\\<lad", headerField("rodnec")},
                           });
    // The person who entered the document and the related document are read-only, whatever the
    // edit mode.
    return Row{
        Form{
            {"Za\\<dával", field("zadaval").readOnly()},
            {"P\\<rojekt", headerField("projekt", "dokprojekt")},
            {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
            {"Souv. doklad", field("odoklad").readOnly()},
        }
            .stretch(1),
        right.stretch(1),
    };
}

// Reached only from the full layout of a kind that is no claim. The fob field here has no
// condition of its own, while mainFields shows it as well under the right OVFOB.
Layout ServiceDocument::recipientPage() {
    return Form{
        {"Název", headerField("prnazev")},
        {"Ulice", headerField("prulice")},
        {"Město", headerField("prmesto"), "PSČ", headerField("prpsc")},
        {"Stát", headerField("prstat", "dokprstat")},
        {"\\<Ručení", headerField("fob")},
        {"Typ \\<dopravy", headerField("doprava", "dokdoprava")},
    };
}

Layout ServiceDocument::headerPages() {
    // A kind with sellers gets its own arrangement, so neither the main fields nor the pages below
    // are put together here for it.
    if (kind_.sellers())
        return sellerPages();
    // The page names stay the same for every kind even where captions change: the partner page is
    // "zakaznik" for a supplier too. Code that looks a page up should use the name, not the
    // caption.
    Pages pages{Page{"\\<Zařízení", devicePage()}.named("vyrobek"),
                Page{kind_.claim ? "\\<Dodavatel" : "\\<Zákazník", customerPage()}.named("zakaznik"),
                Page{"Pořízení / \\<ceny", purchasePage()}.named("zakazka"),
                Page{"P\\<latba", paymentPage()}.named("platba"),
                Page{"O\\<statní", otherPage()}.named("dalsi")};
    // Added last, so it follows the other pages and leaves their order unchanged.
    if (kind_.layout == ServiceKind::Layout::full && !kind_.claim)
        pages.add(Page{"Př\\<íjemce", recipientPage()}.named("prijemce"));
    // The pages are moved into the column, so any further page has to be added before this line.
    return Column{mainFields(), std::move(pages).named("skupiny")};
}

} // namespace tavelorn
