/*
 * Collects an ink, its quantity before and after, and up to three thinners, and hands them to
 * saveAssembly as one product with its components. A changed code goes through takeCode, which
 * fills in the description and unit or opens the stock list; quantityField keeps the quantities
 * from going below 0, and save asks for the ink's code and both of its quantities. location_ is
 * set in init and goes into the draft unchanged.
 */
#include "cards/tools/dilution_window.h"

#include "cards/entry/stock_items.h"
#include "cards/tools/tool_documents.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "platform/forms/forms.h"

namespace tavelorn {
namespace {

constexpr int negativeMessage = 4;
constexpr int nothingToDiluteMessage = 113;

const QString quantityMask = "999999.999";
const QString screenInks = R"(ALLTRIM(KOMODITA) == "SITOBARVA")";

} // namespace

korvaredeni::korvaredeni(const QString& name) : mainform("Ředění barev", name) {}

bool korvaredeni::init() {
    location_ = IsprisText("DEFLOKACE", {"VY"}).trimmed();
    // No field of the layout shows the location, so the setting or this fallback decides where the
    // assembly is made.
    if (location_.isEmpty())
        location_ = "01";
    return true;
}

// The check holds value by reference, so it must live as long as the field does, as the window's
// members do. Zero passes here; save refuses it for the ink's two quantities.
TextBox& korvaredeni::quantityField(const QString& name, Decimal& value) {
    return field(name, value).mask(quantityMask).width(11).valid([&value]() -> Verdict {
        if (value < 0) {
            Chyba("KORVA", negativeMessage);
            return false;
        }
        return true;
    });
}

TextBox& korvaredeni::codeField(const QString& name, Item& item) {
    return field(name, item.code).upper().length(15).width(16).validIfModified([this, name, &item] {
        return takeCode(name, item);
    });
}

Button& korvaredeni::pickButton(const QString& name) {
    return button(name + "btn", "...", [this, name] { pick(name, "Číselník zásob"); }).withoutValidation();
}

Layout korvaredeni::layout() {
    std::vector<Row> rows{
        {"Ředěná \\<barva:", codeField("barva", ink_), pickButton("barva"),
         field("barvapopis", ink_.description).width(30).readOnly(true)},
        {"původní množství", quantityField("barvamn1", ink_.quantity),
         field("barvamj1", ink_.unit).width(6).readOnly(true)},
        {"nové množství", quantityField("barvamn2", newQuantity_),
         field("barvamj2", ink_.unit).width(6).readOnly(true)},
    };
    for (std::size_t i = 0; i < thinners_.size(); ++i) {
        Item& thinner = thinners_[i];
        // The names red1 to red3 are the stems of the row's controls, and takeCode and pick find
        // the code field again by the same stem.
        const QString name = "red" + QString::number(i + 1);
        rows.push_back(Row{QString(i == 0 ? "Ředící \\<příměsy:" : ""), codeField(name, thinner), pickButton(name),
                           field(name + "popis", thinner.description).width(30).readOnly(true),
                           quantityField(name + "mn", thinner.quantity),
                           field(name + "mj", thinner.unit).width(6).readOnly(true)});
    }
    return Column{
        Form(rows),
        Buttons{spacer(), button("konec", "\\<Zavřít", [this] { close(false); }).asCancel().withoutValidation(),
                button("uloz", "\\<Uložit", [this] { save(); })},
    };
}

Verdict korvaredeni::takeCode(const QString& name, Item& item) {
    // Clearing first keeps a code that is not found from standing beside the text of the item
    // before it. An empty code then passes, so unused thinner rows can stay blank.
    item.description.clear();
    item.unit.clear();
    if (item.code.trimmed().isEmpty())
        return true;
    if (const std::optional<Record> card = stockItem(Unit::current(), item.code)) {
        item.code = (*card)[skcisl::kod].trimmed();
        item.description = (*card)[skcisl::popis].trimmed();
        item.unit = (*card)[skcisl::mjedn].trimmed();
        return true;
    }
    showStockItems(Unit::current(), control(name), {.caption = "Číselník zboží", .filter = screenInks});
    return false;
}

void korvaredeni::pick(const QString& name, const QString& caption) {
    Control& code = control(name);
    code.setFocus();
    showStockItems(Unit::current(), code, {.caption = caption, .filter = screenInks});
}

void korvaredeni::save() {
    if (ink_.code.trimmed().isEmpty() || ink_.quantity.isZero() || newQuantity_.isZero()) {
        Chyba("KORVA", nothingToDiluteMessage);
        return;
    }
    // Thinning 10 of an ink with 2 of one thinner to 12 drafts 12 of the ink as product, with 10
    // of that same ink and 2 of the thinner as components. The 12 is taken as typed, not summed
    // from the components.
    AssemblyDraft draft{.location = location_, .product = ink_.code, .productQuantity = newQuantity_};
    draft.components.push_back({ink_.code, ink_.quantity, ink_.description});
    for (const Item& thinner : thinners_) {
        // A quantity without a code names nothing to issue.
        if (!thinner.code.trimmed().isEmpty())
            draft.components.push_back({thinner.code.trimmed(), thinner.quantity, thinner.description});
    }
    if (saveAssembly(draft).saved())
        close(true);
}

} // namespace tavelorn
