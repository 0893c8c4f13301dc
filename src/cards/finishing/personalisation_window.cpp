/*
 * Drives the personalisation entry from a table of kinds: each element names its controls and its
 * measure and holds its entry, total and side choice. The same table builds the rows, is cleared,
 * receives the order's totals and yields the measures of a save, so a new kind needs its element
 * there and its place in nuluj. One further kind stands for the assistant's cards, and pomoc_
 * decides whether it or the table is shown, totalled and saved.
 */
#include "cards/finishing/personalisation_window.h"

namespace tavelorn {
namespace {

const Operation personalisation("DA");

const QString countMask = "999999999";
const QString totalMask = "999 999 999";
const QString minutesMask = "9999.999";

} // namespace

// A kind with a sides control gets a digit: TPJED becomes TPJED1, or TPJED2 when the two-sided box
// is ticked. EMB has no such control and stays EMB.
QString stkorvadati::Kind::measureCode() const {
    return personalisation.code(QString::fromLatin1(measure) + (sided() ? (twoSided ? "2" : "1") : ""));
}

stkorvadati::stkorvadati(const EntryCall& call)
    : stkorvabase(call, {.caption = "Personalizace"}),
      // In the order that a save writes them, which decides the row that carries the times.
      kinds_{{{"Jednobarevný \\<termoprint", "tpj0", "tpj1", "tpj2", "TPJED"},
              {"\\<CMYK termoprint", "tp40", "tp41", "tp42", "TPCMYK"},
              {"\\<Embossing", "emb0", "emb1", nullptr, "EMB"},
              {"Kódování \\<magnetické pásky", "mp0", "mp1", nullptr, "MP"},
              {"Jednobarevný termoprint+kódování MP", "tpjmp0", "tpjmp1", "tpjmp2", "TPJEDMP"},
              {"CMYK termoprint + kódování MP", "tp4mp0", "tp4mp1", "tp4mp2", "TPCMYKMP"},
              {"Embossing + kódování MP", "embmp0", "embmp1", nullptr, "EMBMP"}}},
      assistant_{"Pomoc při personalizaci", "pomoc0", "pomoc1", "pomoc2", "POMOC"} {}

Layout stkorvadati::entries() {
    std::vector<Row> rows{{"", label("Zadáno").width(12), label("Celkem").width(14), label("")}};
    // By reference, because kindRow binds the fields to the members of the element itself; a copy
    // would leave them tied to a value that is gone.
    for (Kind& kind : kinds_)
        rows.push_back(kindRow(kind, false));
    rows.push_back(kindRow(assistant_, true));
    const auto minutes = [this](const char* name, Decimal& value) -> TextBox& {
        return minutesField(name, value);
    };
    const auto total = [](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(minutesMask).readOnly(true);
    };
    const auto normal = [this] { return !pomoc_; };
    // The assistant's mode records no time, so none can be typed there to be lost.
    rows.push_back({"\\<Doba zpracování (v min.):", minutes("rezie0", rezie0_).enabled(normal),
                    total("rezie1", rezie1_)});
    rows.push_back(
        {"Doba \\<přípravy (v min.):", minutes("pripr", pripr_).enabled(normal), total("pripr1", pripr1_)});
    return Column{
        Form(rows),
        Form{
            {field("pomoc", pomoc_).caption("Pomocník při pe\\<rsonalizaci").valid([this] {
                // plndata clears every entry before it reads the totals of the new mode, so cards
                // typed in one mode are not carried into the other.
                plndata();
                return true;
            })},
        },
    };
}

Row stkorvadati::kindRow(Kind& kind, bool assistant) {
    // The kinds' rows and the assistant's row are all built once; comparing the mode with the
    // row's own flag shows one group and hides the other.
    const auto shown = [this, assistant] { return pomoc_ == assistant; };
    // Both branches are cast to Control& because a conditional expression needs one common type. A
    // kind without sides gets an empty label, which keeps the row at the same number of cells.
    Control& sides = kind.sided()
                         ? static_cast<Control&>(
                               field(kind.sides, kind.twoSided).caption("Oboustranný tisk").visible(shown))
                         : static_cast<Control&>(label("").visible(shown));
    return Row{
        QString::fromUtf8(kind.caption),
        field(kind.entry, kind.entered).mask(countMask).width(12).visible(shown),
        field(kind.totalField, kind.total).mask(totalMask).width(14).readOnly(true).visible(shown),
        sides,
    };
}

// Clears the assistant's kind along with the table, whichever mode is on, and leaves pomoc_ as it
// is for plndata to read.
void stkorvadati::nuluj() {
    for (Kind* kind :
         {&kinds_[0], &kinds_[1], &kinds_[2], &kinds_[3], &kinds_[4], &kinds_[5], &kinds_[6], &assistant_}) {
        kind->entered = kind->total = 0;
        kind->twoSided = false;
    }
    rezie0_ = rezie1_ = pripr_ = pripr1_ = 0;
    clearShift();
}

Decimal stkorvadati::totalOf(const Kind& kind) const {
    const QString measure = QString::fromLatin1(kind.measure);
    // With 300 cards recorded one-sided and 200 two-sided, a sided kind shows 500, whichever side
    // box is ticked now.
    if (!kind.sided())
        return recordedTotal(unit(), order(), personalisation.code(measure));
    // Two exact codes: a total of one colour leaves out the one colour with stripe coding.
    return recordedTotal(unit(), order(), personalisation.code(measure + "1")) +
           recordedTotal(unit(), order(), personalisation.code(measure + "2"));
}

void stkorvadati::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    if (pomoc_) {
        assistant_.total = totalOf(assistant_);
        return;
    }
    // Times are read only outside the assistant's mode; there they keep the zeros that nuluj gave
    // them.
    for (Kind& kind : kinds_)
        kind.total = totalOf(kind);
    const Minutes recorded = recordedMinutes(unit(), order(), personalisation);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

// One save holds one side choice for each kind, since the box picks a single code; one-sided and
// two-sided cards of the same kind take two saves.
bool stkorvadati::uloz() {
    if (!hasShift())
        return false;
    // The assistant's mode records only the assistant's cards, and no time.
    OperationSave save = prepareSave(personalisation, pomoc_ ? Minutes() : Minutes{rezie0_, pripr_});
    if (pomoc_) {
        save.records.measures.push_back({assistant_.measureCode(), assistant_.entered});
    } else {
        // Goes in the order of the table in the constructor, so rearranging the elements there
        // changes the order of the measures saved.
        for (const Kind& kind : kinds_)
            save.records.measures.push_back({kind.measureCode(), kind.entered});
    }
    return store(save);
}

} // namespace tavelorn
