/*
 * Builds the item form of an issued order for wire material. One Material, shared by the callbacks
 * of the layout, holds what the panels ask: load() fills it from the item's code, batch text and
 * fields, the controls edit it in place, and fillItem() turns it back into a code, a card, item
 * fields and a serial row. Code and batch text are read by character position, so a change to what
 * build() writes needs a matching change in load(). saveWithPlant() does the save and writes the
 * receiving plant last.
 */
#include "wire/orders/issued_item.h"

#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "documents/framework/item_save.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provedeni.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/typytahu.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/forms.h"
#include "platform/values/czech.h"
#include "wire/codes/code_width.h"
#include "wire/codes/specification_text.h"
#include "wire/codes/wire_code.h"
#include "wire/orders/material_item.h"
#include "wire/statements/input_material.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/plants.h"

namespace tavelorn {

using namespace item_fields;

namespace {

const QString block = "blok";
/// The receiving plants of the option group, in its order, as CILLOK keeps them.
const QString plantMarks = QStringLiteral("TŽP");

/// What the panels ask beside the item's own fields.
struct Material {
    // Several panels edit the same member, for example the diameter. Changing the kind switches
    // the panel without clearing anything, and build() reads only what belongs to the current one.
    QString druh, jakost, provedeni, tavba, typtahu, navin, typ;
    Decimal prumer, jadro, kusy;
    bool zihany = false;
    int cil = 1; ///< the receiving plant, 1 to 3; 0 for none

    /// The panel of the kind: "va" until a kind is chosen.
    QString panel() const {
        // An empty kind still needs a page to show. It never becomes a rod code, because
        // fillItem() refuses an empty kind before build() runs.
        if (druh.isEmpty() || druh == u"V")
            return "va";
        if (druh == u"H" || druh == u"P")
            return "ho";
        if (druh == u"G")
            return "gr";
        // Kinds not named above share the last panel, so a kind newly added to the table lands in
        // "ji" without a change here.
        return druh == u"E" ? "ex" : "ji";
    }
};
using Shared = std::shared_ptr<Material>;

/// What the code, the card and the batch text come to; a refusal has been told.
struct Built {
    // The text stays empty for granulate and extruded wire, which have no batch text.
    QString code, description, text;
};

// Cuts or pads to exactly the width, so that what follows in the batch text keeps its position: at
// width 4, "AB" becomes "AB" and two spaces, "ABCDE" becomes "ABCD".
QString fixed(const QString& text, int width) {
    return text.left(width).leftJustified(width);
}

// Both results are two characters wide, so the mark never shifts the text after it.
QString annealedMark(bool annealed) {
    return annealed ? "Z " : "  ";
}

/// The plant code that drawing types are listed under for a location.
QString plantCodeOf(const QString& location) {
    if (location == u"02")
        return "VR";
    if (location == u"04")
        return "TB";
    // Any location other than 02, 04 and 05 falls to "OV", an empty one included.
    return location == u"05" ? "KN" : "OV";
}

/// Grades offered to the kind. A grade whose PRISTUP is empty is offered to every kind; otherwise the kind's
/// letter must stand in it (at its beginning, for granulate).
Items gradesOfKind(const QString& kind) {
    Items items;
    if (std::optional<Cursor> rows = openSharedTable(jakosti::table, "jakost")) {
        for (const Record& row : rows->all()) {
            const QString access = row[jakosti::pristup];
            const bool offered = access.trimmed().isEmpty() ||
                                 (kind == u"G" ? access.startsWith(kind) : access.contains(kind));
            // The kind is tested on its own because every text contains the empty string; without
            // this test the whole list would be offered before a kind is chosen.
            if (offered && !kind.isEmpty())
                items.add(Item{Value(QString(row[jakosti::jakost]))});
        }
    }
    return items;
}

Items finishes() {
    Items items;
    if (std::optional<Cursor> rows = openSharedTable(provedeni::table, "provedeni")) {
        // The value keeps its padding; load() likewise leaves untrimmed the two characters it cuts
        // from the batch text.
        for (const Record& row : rows->all())
            items.add(Item{Value(row.padded(provedeni::provedeni)), Value(QString(row[provedeni::popis]))});
    }
    return items;
}

Items drawingTypes(const QString& location) {
    Items items{Item{Value(QString()), Value(QString())}};
    std::optional<Cursor> rows = openSharedTable(typytahu::table);
    if (!rows)
        return items;
    // The rows are gathered first because they are sorted by suffix before they are offered; the
    // blank row is already in the list and stays on top.
    std::vector<Record> found;
    const QString plant = plantCodeOf(location);
    for (const Record& row : rows->all()) {
        if (QString(row[typytahu::skkodu]).trimmed().size() > 1 && QString(row[typytahu::provoz]) == plant)
            found.push_back(row);
    }
    std::ranges::sort(found, {}, [](const Record& row) { return QString(row[typytahu::skkodu]); });
    for (const Record& row : found)
        items.add(Item{Value(QString(row[typytahu::skkodu])), Value(QString(row[typytahu::popis]))});
    return items;
}

/// The name of a drawing type found under its value in the types' order, else the value.
QString typeName(const QString& value) {
    if (std::optional<Cursor> rows = openSharedTable(typytahu::table)) {
        for (const Record& row : rows->all()) {
            if (QString(row[typytahu::typtahu]) == value.trimmed())
                return row[typytahu::popis];
        }
    }
    return value.trimmed();
}

Items windings() {
    Items items{Item{Value(QString()), Value(QString())}};
    if (std::optional<Cursor> rows = openSharedTable(naviny::table, "navin")) {
        for (const Record& row : rows->all()) {
            if (isOffered(row))
                items.add(Item{Value(QString(row[naviny::navin])), Value(QString(row[naviny::popis]))});
        }
    }
    return items;
}

// Does nothing when the form has no page frame called "panely", the name panels() gives it.
void showPanel(basepol& w, const Material& m) {
    if (auto* panels = dynamic_cast<PageFrame*>(w.find("panely")))
        panels->showPage(m.panel());
}

void load(basepol& w, Material& m) {
    // The same Material serves each item shown, so it is reset first; otherwise a new item would
    // open with the values of the one before it.
    m = Material{};
    if (w.isNew()) {
        showPanel(w, m);
        return;
    }
    const Record& item = w.record();
    // The padded code keeps the fixed offsets below valid when the stored code is short.
    const QString code = item.padded(skpzhb::kod);
    // Padding to 20 covers each position read below, so a missing or short batch text gives
    // blanks. For an item already stored the text comes from the stored serial rows, otherwise
    // from the document's working copy.
    const QString text = liveSerialText(w.document(), item[skpzhb::cislopz], w.jencist).leftJustified(20);
    m.druh = code.left(1).trimmed();
    // The piece count is kept in the item's second quantity, which fillItem() writes back with the
    // unit "ks".
    m.kusy = item[skpzhb::distmnoz];
    m.prumer = wirecode::diameterOf(code);
    const QString panel = m.panel();
    if (panel == u"va") {
        m.jakost = code.mid(5).trimmed();
        m.provedeni = text.mid(11, 2);
        m.tavba = item[skpzhb::skp];
    } else if (panel == u"gr") {
        // A granulate code is read as the kind letter followed directly by the grade, so the
        // diameter taken from it above means nothing and is cleared.
        m.prumer = 0;
        m.jakost = code.mid(1).trimmed();
    } else if (panel == u"ex") {
        m.jadro = wirecode::coreDiameterOf(code);
        m.typtahu = code.mid(10).trimmed();
    } else {
        // The winding takes positions 5 to 9 of the code and the suffix starts at 10. The
        // annealing mark is at 14 of the batch text, whose first ten characters give the grade on
        // panel "ho" and the type on "ji".
        m.navin = code.mid(5, 5).trimmed();
        m.typtahu = code.mid(10).trimmed();
        m.zihany = text.mid(14, 1) == u"Z";
        (panel == u"ho" ? m.jakost : m.typ) = text.left(10).trimmed();
    }
    const qsizetype mark = plantMarks.indexOf(QString(item[skpzhb::cillok]).left(1));
    // The empty text needs its own test because indexOf() finds it at 0, which would choose the
    // first plant. "Ž" is found at 1 and gives 2; an unknown letter gives -1 and so 0.
    m.cil = QString(item[skpzhb::cillok]).isEmpty() || mark < 0 ? 0 : int(mark) + 1;
    showPanel(w, m);
}

Control& diameter(const QString& name, Decimal& value, std::function<bool()> open) {
    Spinner& spinner = field<Spinner>(name, value);
    pageSpinner(spinner, 100, Decimal(1) / 10, "999.99").enabled(std::move(open));
    return spinner;
}

// The page names must match what Material::panel() returns, as showPanel() selects by them.
// Controls of different pages may edit one member, but each has a name of its own.
Layout panels(basepol& w, const Shared& m) {
    const auto open = [&w] { return editable(w); };
    // Grades and drawing types are given as functions, so the lists follow the kind and the
    // location at the time they are called, not those at the building of the form.
    const auto grades = [m] { return gradesOfKind(m->druh); };
    const auto types = [&w] { return drawingTypes(w.record()[skpzhb::lokace]); };
    const auto combo = [open](const QString& name, QString& value, std::function<Items()> items,
                              std::vector<ListColumn> columns) -> ComboBox& {
        return field<ComboBox>(name, value).items(std::move(items)).columns(std::move(columns)).enabled(open);
    };
    Layout frame = Pages{
        Page{"va", Form{{"Průměr", diameter("vaprumer", m->prumer, open)},
                        {"Jakost", combo("vajakost", m->jakost, grades, {{10}})},
                        {"Provedení", combo("vaprovedeni", m->provedeni, finishes, {{4}, {20}})},
                        {"Číslo tavby", field<TextBox>("tavba", m->tavba).length(12).enabled(open)}}}
            .named("va"),
        Page{"ho", Form{{"Provedení", combo("hotyp", m->typtahu, types, {{10}, {20}})},
                        {"Průměr", diameter("hoprumer", m->prumer, open)},
                        {"Návin", combo("honavin", m->navin, windings, {{10}, {20}})},
                        {"Žíhaný", field<CheckBox>("hozihany", m->zihany).enabled(open)},
                        {"Jakost", combo("hojakost", m->jakost, grades, {{10}})}}}
            .named("ho"),
        Page{"gr", Form{{"Jakost", combo("grjakost", m->jakost, grades, {{10}})}}}.named("gr"),
        Page{"ex", Form{{"Provedení", combo("extyp", m->typtahu, types, {{10}, {20}})},
                        {"Vnější průměr", diameter("exprumer", m->prumer, open)},
                        {"Průměr jádra", diameter("exjadro", m->jadro, open)}}}
            .named("ex"),
        Page{"ji", Form{{"Provedení", combo("jityp", m->typtahu, types, {{10}, {20}})},
                        {"Průměr", diameter("jiprumer", m->prumer, open)},
                        {"Návin", combo("jinavin", m->navin, windings, {{10}, {20}})},
                        {"Žíhaný", field<CheckBox>("jizihany", m->zihany).enabled(open)},
                        {"Typ", field<TextBox>("typ", m->typ).length(10).upper().enabled(open)}}}
            .named("ji"),
    };
    frame.named("panely");
    // Without tabs the user cannot turn to a page that does not belong to the chosen kind.
    static_cast<PageFrame&>(*frame.control()).withoutTabs();
    return frame;
}

// The check on the kind accepts every value: it is there to switch the panel. The receiving plant
// can be chosen only for an editable item whose kind is set and is not rod.
Layout body(basepol& w, const Shared& m) {
    const auto open = [&w] { return editable(w); };
    return Column{
        Form{
            {"Lokace", w.placed("lokace")},
            {"Druh materiálu", field<ComboBox>("druh", m->druh)
                                   .items(std::function<Items()>(materialKinds))
                                   .columns({{4}, {20}})
                                   .enabled(open)
                                   .valid([&w, m] { return showPanel(w, *m), true; })},
        },
        panels(w, m),
        Form{
            {"Množství (kg)", field<TextBox>("mnoz").enabled(open)},
            {"Počet kusů", field<TextBox>("kusy", m->kusy).enabled(open)},
            {"Číslo kupní smlouvy", w.placed("zeme")},
            {"Příjem hotové/předtahu",
             field<OptionGroup>("cil", m->cil)
                 .options({"tažírna", "žíhárna", "pozinkovna"})
                 .horizontal()
                 .enabled([open, m] { return open() && !m->druh.isEmpty() && m->druh != u"V"; })},
        },
    };
}

// The caller passes the number of the message for a missing value, because the outer diameter (82)
// and the core (88) are told apart; the message for a value too wide for the code is common to
// both.
bool refusesDiameter(Decimal value, int empty) {
    if (value <= 0)
        return Chyba("QVT", empty), true;
    if (!wirecode::fitsDiameterField(value))
        return Chyba("QVT", 12), true;
    return false;
}

/// The code, the card's name and the batch text of the kind's panel; nothing when a check refused.
std::optional<Built> build(basepol& w, const Material& m) {
    const QString panel = m.panel();
    const QString location = w.record()[skpzhb::lokace];
    if (panel == u"va") {
        if (refusesDiameter(m.prumer, 82))
            return std::nullopt;
        if (m.jakost.trimmed().isEmpty())
            return Chyba("QVT", 83), std::nullopt;
        const QString partner = w.document().header()[sypohb::prkod];
        // With a finish chosen, the text is ten characters of the partner, a bar, two of the
        // finish and a bar, so the finish stands at 11 and 12, where load() looks for it.
        return Built{wirecode::rodCode(m.prumer, m.jakost),
                     wirecode::cardDescription("Válcovaný drát", m.prumer, gradeName(m.jakost)),
                     fixed(partner, 10) + "|" + (m.provedeni.isEmpty() ? QString() : fixed(m.provedeni, 2)) +
                         "|"};
    }
    if (panel == u"gr") {
        if (m.jakost.trimmed().isEmpty())
            return Chyba("QVT", 87), std::nullopt;
        return Built{wirecode::granulateCode(m.jakost), "Granulát - " + gradeName(m.jakost), QString()};
    }
    if (panel == u"ex") {
        if (refusesDiameter(m.prumer, 82) || refusesDiameter(m.jadro, 88))
            return std::nullopt;
        if (m.typtahu.trimmed().isEmpty())
            return Chyba("QVT", 83), std::nullopt;
        return Built{wirecode::orderedExtrudedCode(m.prumer, m.jadro, m.typtahu),
                     "Drát " + czech::fixedNumber(m.prumer, 5, 2) + "/" + czech::fixedNumber(m.jadro, 5, 2) +
                         " - " + typeName(m.typtahu),
                     QString()};
    }
    // From here on the panel is "ho" or "ji". Both need a winding, while the suffix may stay
    // empty.
    if (refusesDiameter(m.prumer, 82))
        return std::nullopt;
    if (m.navin.trimmed().isEmpty())
        return Chyba("QVT", 84), std::nullopt;
    // Kinds H and P share one name on the card; the kinds of the last panel take theirs from the
    // table of kinds.
    const QString kind = panel == u"ho" ? QString("Tažený drát") : kindName(m.druh);
    const QString detail = windingName(m.navin) + " " + m.typtahu.trimmed();
    QString text;
    // All three layouts put the annealing mark at position 14, where load() reads it: 10 + 4
    // characters stand before it here, 13 blanks and a bar in the second, 10 + 4 in the third.
    // Only the first also records the grade and the suffix.
    if (panel == u"ho" && (location == u"02" || location == u"03"))
        text = fixed(m.jakost, 10) + "|  |" + annealedMark(m.zihany) + "|" + fixed(m.typtahu, 2);
    else if (panel == u"ho")
        text = QString(13, u' ') + "|" + annealedMark(m.zihany);
    else
        text = fixed(m.typ, 10) + "|   " + annealedMark(m.zihany);
    return Built{wirecode::coilCode(m.druh, m.prumer, m.navin, m.typtahu),
                 wirecode::cardDescription(kind, m.prumer, detail), text};
}

// Gives the quantity the item had when last stored, or zero for a new item or one not found among
// the stored items.
Decimal storedQuantity(basepol& w) {
    Cursor stored = w.document().storedItems();
    return !w.isNew() && stored.seek(w.itemEntry().aktpol) ? stored.record()[skpzhb::mnoz] : Decimal();
}

/// Everything is checked and the card settled before the item or its serial row is touched, so a declined
/// card leaves both as they were.
bool fillItem(basepol& w, const Material& m) {
    Record& item = w.record();
    if (m.druh.isEmpty())
        return Chyba("QVT", 81), false;
    const std::optional<Built> built = build(w, m);
    if (!built)
        return false;
    const Decimal quantity = item[skpzhb::mnoz];
    // Only zero is refused; a negative quantity is let through and makes the item an issue.
    if (quantity == 0)
        return Chyba("QVT", 85), false;
    // The length is tested before the card is looked up, so no card is ever made for a code that
    // does not fit.
    if (!wirecode::fitsOrTell(built->code, wirecode::stockCode(w.document().unit())))
        return false;
    const std::optional<Record> card = materialCard(w.document().unit(), built->code, built->description);
    if (!card)
        return false;
    const bool receipt = quantity >= 0;
    // Code, unit and name come from the card, so an existing card overrides the name built from
    // the panel.
    item.set({{skpzhb::kod, QString((*card)[skcisl::kod])},
              {skpzhb::mjedn, QString((*card)[skcisl::mjedn])},
              {skpzhb::popis, QString((*card)[skcisl::popis])},
              {skpzhb::distjedn, "ks"},
              {skpzhb::skstr, receipt}});
    // The melt number belongs to rod only; for other kinds the field is left as it is.
    if (m.panel() == u"va")
        item.set(skpzhb::skp, m.tavba);
    // Must follow the setting of the item above, because the serial row copies the code and the
    // direction from it.
    keepSerialRow(w.document(), item, built->text.trimmed().isEmpty() ? QString() : built->text);
    EditedItem& entry = w.itemEntry();
    // The earlier quantity has to be in place before acceptQuantity() gets the entry.
    entry.puvodni = Value(storedQuantity(w));
    acceptQuantity(entry); // its warnings are told; its verdict does not stop the save
    // Set after acceptQuantity(), so the direction and the piece count stand whatever that call
    // left in the item.
    item.set({{skpzhb::skstr, receipt}, {skpzhb::distmnoz, m.kusy}});
    return true;
}

// Reverses the reading in load(): 1 gives "T", 2 gives "Ž", 3 gives "P", and 0 gives an empty
// text.
QString plantMark(const Material& m) {
    return m.cil > 0 ? plantMarks.mid(m.cil - 1, 1) : QString();
}

/// The base's save gives an item its own location as its target; the receiving plant takes its place.
bool saveWithPlant(EditedItem& entry, const Material& m) {
    if (!ulozpol(entry))
        return false;
    // Only after ulozpol() has succeeded: set earlier, the plant would be overwritten by the
    // item's own location. The changed item must then be put back into the document.
    entry.item.set(skpzhb::cillok, plantMark(m));
    entry.document.replaceItem(entry.item);
    return true;
}

// Copies the contract number of the last item to a new one. The search moves a clone, and with no
// items yet the field is left alone.
void carryContract(basepol& w, Record& item) {
    Cursor items = w.document().items().clone();
    if (items.bottom())
        item.set(skpzhb::zeme, QString(items.record()[skpzhb::zeme]));
}

} // namespace

ItemLayout ovpold1() {
    // The callbacks hold the pointer by value, so the Material lives as long as any of them; each
    // call of ovpold1() makes a separate one.
    const Shared material = std::make_shared<Material>();
    ItemLayout layout{.caption = "Položka objednávky materiálu", .plainLabels = true, .breakdown = false};
    // The location and the contract number are declared here as layout fields and placed by body()
    // under the same names; the location can be changed only on a new item.
    layout.fields.push_back(labelled("lokace", block, "Lokace", "pollokace"));
    layout.fields.back().editable = Editable::WhenNew;
    layout.fields.push_back({.field = "zeme", .page = block});
    layout.serialCaption.clear();
    layout.body = [material](basepol& w) { return body(w, material); };
    layout.shown = [material](basepol& w) { load(w, *material); };
    layout.prepareNew = &carryContract;
    // The item is completed here, and saveWithPlant() relies on the same Material for the plant
    // afterwards.
    layout.beforeSave = [material](basepol& w) { return fillItem(w, *material); };
    layout.save = [material](EditedItem& entry) { return saveWithPlant(entry, *material); };
    layout.closeShown = &closeShown;
    return layout;
}

} // namespace tavelorn
