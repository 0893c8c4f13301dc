/*
 * Shows the texts of a document as labelled fields on pages, laid out from a constant table that
 * each concrete window hands to the shared base. init copies the texts from the owner window into
 * values_ and settles whether the window is read-only. After that the data runs one way: each
 * field's change handler writes its text back to the owner. List fields also look up their choices
 * among the properties of the stock items.
 */
#include "cards/specification/specification_windows.h"

#include "core/access/rights.h"
#include "documents/fields/header/description_controls.h"
#include "documents/framework/edited_document.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "platform/forms/lists/combo_box.h"
#include "core/context/unit.h"

namespace tavelorn {
namespace {

// The properties of the stock item list that the list fields offer.
const QString stockItems = "SKCISL";

// Entries of one page must stand together, because layout begins a new page whenever the page name
// differs from that of the entry before. Each number must lie in 20 to 37, since value() subtracts
// 20 and indexes an array of eighteen.
constexpr SpecificationField cardFields[]{
    {"Kódování", "Typ", 20, "TYPMP"},
    {"Kódování", "Umístění", 21, "POLMP"},
    {"Kódování", "1.stopa", 22},
    {"Kódování", "2.stopa", 23},
    {"Kódování", "3.stopa", 24},
    {"Čárový kód", "Druh", 25, "TYPEAN"},
    {"Čárový kód", "Poznámka", 26},
    {"Čárový kód", "Umístění", 37, "POLCK"},
    {"Boxy / Klipy", "Boxy", 27},
    {"Boxy / Klipy", "Klipy", 28},
    {"Podpisové pole", "Typ", 29, "TYPPP"},
    {"Podpisové pole", "Poznámka", 30},
    {"Termoprint / Foto", "Barevnost", 31, "DRUHTP"},
    {"Termoprint / Foto", "Umístění", 32, "POLOHATP"},
    {"Termoprint / Foto", "Poznámka", 33},
    {"Embossing", "Barva", 34, "BARVAEMB"},
    {"Embossing", "Poznámka", 35},
    {"Balení", "Poznámka", 36},
};

constexpr SpecificationField printFields[]{
    {"Formát", "Formát výrobku", 20},
    {"Formát", "Barevnost", 21},
    {"Formát", "Rozsah", 22},
    {"Formát", "Nátisk", 37},
    {"Mutace", "Mutace", 23},
    {"Papír", "Papír", 24},
    {"Papír", "Papír", 25},
    {"Zpracování", "Knih.zpracování", 26},
    {"Zpracování", "Skládání", 27},
    {"Zpracování", "Balení", 28},
    {"Lak/Laminace", "UV lak", 29},
    {"Lak/Laminace", "Laminace", 30},
    {"Kooperace", "Jiná kooperace", 31},
    {"Dodáno zákazníkem", "Produkce", 32},
    {"Dodáno zákazníkem", "Poznámka", 33},
    {"Dodáno zákazníkem", "Nátisk", 34},
    {"Dodáno zákazníkem", "Vzor", 35},
    {"Dodáno zákazníkem", "Opravit", 36},
};

QString textName(int property) {
    return QString("desc%1").arg(property);
}

} // namespace

// The fields are kept as a span, not copied, so the table passed in must outlive the window; the
// constant tables above do.
ProductSpecification::ProductSpecification(const QString& ownCaption, std::span<const SpecificationField> fields,
                                           const QString& caption, const QString& right)
    : detform(caption.trimmed().isEmpty() ? ownCaption : caption), fields_(fields), right_(right.trimmed()) {}

// An edited document answers by its own state. Any other owner is judged by its `editace` member:
// missing or empty means no, a logical value counts as it stands, and a value of another type
// means yes. The right is asked for only when editing is possible and a right is named.
bool ProductSpecification::mayEdit() {
    Window& owner = mainOfSet();
    bool editing = false;
    if (const EditedDocument* document = documentOf(owner))
        editing = document->editace && !document->jencist;
    else if (const std::optional<Value> editace = owner.member("editace"))
        editing = !editace->isEmpty() && (!editace->is(ValueType::Logical) || editace->logical());
    return editing && (right_.isEmpty() || Ispris(right_));
}

bool ProductSpecification::init() {
    Window& owner = mainOfSet();
    for (int property = firstText; property < firstText + textCount; ++property) {
        const std::optional<Value> text = owner.member(textName(property));
        // A text that the owner lacks stops the window with an error, while one that is merely
        // empty is shown blank.
        if (!text)
            throw Error(QString("Okno dokladu nemá popis %1.").arg(textName(property)));
        value(property) = text->isEmpty() ? QString() : text->text();
    }
    if (const EditedDocument* document = documentOf(owner))
        setIcon(document->unit().moduleRow().value("ikona").text().trimmed());
    // Decided once: a document that is only shown, or a user without the right, sees the values alone.
    setReadOnly(!mayEdit());
    return true;
}

std::optional<Items> ProductSpecification::propertyValues(const QString& property) const {
    // The property's own row, not the number of its values, decides between no list and a list. A
    // defined property without values therefore gives an empty list, which still closes the field
    // to free text.
    if (!openTable(syprop::table, "vlastnost").seek(stockItems, property))
        return std::nullopt;
    Cursor values = openTable(sypval::table, "vlastnost");
    values.setKeyRange(values.key()->range({stockItems, property}));
    return Items::of(values, {sypval::popis});
}

Layout ProductSpecification::fieldControl(const SpecificationField& spec) {
    const int property = spec.property;
    // Captures the property number by value, because the handler runs after this method has
    // returned and its locals are gone.
    const auto store = [this, property] { mainOfSet().setMember(textName(property), value(property)); };
    if (!spec.list)
        return field(textName(property), value(property))
            .length(textLength)
            .width(60)
            .readOnly([this] { return isReadOnly(); })
            .changed(store);
    ComboBox& list = field<ComboBox>(textName(property), value(property));
    const QString code = spec.list;
    // A property that the stock items do not have yet leaves the field open to any text; once it is defined,
    // only its values may be chosen.
    list.items([this, code, property] {
            if (std::optional<Items> values = propertyValues(code))
                return std::move(*values);
            // Without a defined property the present text is the only choice offered, and an empty
            // text offers none.
            return value(property).isEmpty() ? Items() : Items{QStringList{value(property)}};
        })
        .clearable()
        .length(textLength)
        .width(60)
        .readOnly([this] { return isReadOnly(); })
        .changed(store);
    // Uses the same lookup as the choices and repeats it on entry, so that a property defined in
    // the meantime closes the field to free text.
    list.handlers.entered = [&list, this, code] {
        list.editable(!propertyValues(code).has_value());
    };
    return list;
}

Layout ProductSpecification::layout() {
    Pages pages{};
    QString page;
    std::vector<Row> rows;
    // Does nothing while no rows are gathered, which covers the first call, made before any page
    // has begun.
    const auto closePage = [&] {
        if (!rows.empty())
            pages.add(Page{page, Form(rows)});
        rows.clear();
    };
    for (const SpecificationField& spec : fields_) {
        if (spec.page != page) {
            // Must come before `page` changes, since the gathered rows belong to the old name.
            closePage();
            page = spec.page;
        }
        rows.push_back(Row{make<doklabel>().named("l" + textName(spec.property)).caption(spec.label),
                           fieldControl(spec)});
    }
    // The last page has no following entry that would close it.
    closePage();
    return Column{pages.named("strany").stretch(1), Buttons{spacer(), closeButton("konec", "Zavřít").asCancel()}};
}

desckorva::desckorva(const QString& caption, int, const QString& right)
    : desckorva("Specifikace výrobku", caption, right) {}

// Lets a derived window keep the card's fields under a caption of its own. The type of the second
// argument tells the two constructors apart: a number for the public one, a text for this one.
desckorva::desckorva(const QString& ownCaption, const QString& caption, const QString& right)
    : ProductSpecification(ownCaption, cardFields, caption, right) {}

descmail::descmail(const QString& caption, int, const QString& right)
    : desckorva("Specifikace mailingu", caption, right) {}

descpoly::descpoly(const QString& caption, int, const QString& right)
    : ProductSpecification("Specifikace výrobku", printFields, caption, right) {}

} // namespace tavelorn
