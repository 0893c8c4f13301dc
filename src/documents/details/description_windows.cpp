/*
 * Lets the user read and change a document's supplementary texts, in two ways that differ in when
 * a change takes effect. The windows built on descdokl copy the `desc` texts from the main window
 * of their set in init and push each change straight back there, so they have no save button. The
 * windows built on StoredDescriptions look up a stored document in init, have their kind read the
 * texts into its own fields, and leave the rows alone until save. What save passes to close
 * becomes the result that answer hands to the caller.
 */
#include "documents/details/description_windows.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/details/descriptions.h"
#include "documents/framework/edited_document.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

// Equal to descriptionPieceLength, so a line typed here is as long as one stored piece at most.
constexpr int lineLength = 200;

} // namespace

descdokl::descdokl(const QString& caption, int first, const QString& right)
    : detform(caption.isEmpty() ? QString("Doplňkové popisy") : caption), first_(first > 0 ? first : 1),
      right_(right) {}

// An edited document decides by its own flags, and jencist overrides editace. The window's member
// `editace` is asked only when the set has no such document; with neither, the texts are
// read-only. The const_cast is needed because mainOfSet is not const.
bool descdokl::mayEdit() const {
    Window& owner = const_cast<descdokl*>(this)->mainOfSet();
    bool editing = false;
    if (const EditedDocument* document = documentOf(owner))
        editing = document->editace && !document->jencist;
    else if (const std::optional<Value> editace = owner.member("editace"))
        editing = !editace->isEmpty();
    return editing && (right_.isEmpty() || Ispris(right_));
}

QString descdokl::textAt(int number) {
    const std::optional<Value> text = mainOfSet().member(QString("desc%1").arg(number));
    return text && !text->isEmpty() ? text->text() : QString();
}

// Stricter than textAt, which reads a missing member as an empty text: writing to one throws, so
// that typed text is not lost silently.
void descdokl::setTextAt(int number, const QString& text) {
    if (!mainOfSet().setMember(QString("desc%1").arg(number), text))
        throw Error(QString("Okno dokladu nemá popis desc%1.").arg(number));
}

bool descdokl::init() {
    for (int k = 0; k < 5; ++k)
        lines_[k] = textAt(first_ + k);
    setReadOnly(!mayEdit());
    return true;
}

Layout descdokl::layout() {
    // The field names run from popis1 whatever first_ is, while the texts are offset by it: with
    // first_ 6, the third line is the field popis3 and writes desc8.
    const auto line = [this](int k) -> Layout {
        return field(QString("popis%1").arg(k + 1), lines_[k])
            .length(lineLength)
            .width(60)
            .stretch(1)
            .readOnly([this] { return isReadOnly(); })
            .changed([this, k] { setTextAt(first_ + k, lines_[k]); });
    };
    return Column{line(0), line(1), line(2),
                  line(3), line(4), Buttons{spacer(), closeButton("konec", "Zavřít").asCancel()}};
}

bool descdokl1::init() {
    text_ = textAt(first_);
    setReadOnly(!mayEdit());
    return true;
}

Layout descdokl1::layout() {
    return Column{
        field("popis", text_)
            .lines(10)
            .takesTabs()
            .width(60)
            .stretch(1)
            .readOnly([this] { return isReadOnly(); })
            .changed([this] { setTextAt(first_, text_); }),
        Buttons{spacer(), closeButton("konec", "Zavřít").asCancel()},
    };
}

// An empty type becomes a blank, the same type that the description functions use for an empty
// one.
StoredDescriptions::StoredDescriptions(const DocumentNumber& doklad, const QString& type, bool readOnly)
    : mainform("Doplňkové popisy dokladu " + doklad.text()), doklad_(doklad),
      typ_(type.isEmpty() ? QString(" ") : type), readOnly_(readOnly) {}

// No window means that the document was not found. Otherwise the call blocks until the window
// closes, and a result that is not empty, as save gives, counts as saved.
std::optional<bool> StoredDescriptions::answer(const std::shared_ptr<StoredDescriptions>& window) {
    if (!window)
        return std::nullopt;
    return !window->showModal().isEmpty();
}

Unit StoredDescriptions::unit() const {
    return descriptionUnit(session().firm(), doklad_);
}

// Returning false for an unknown document stops the window before read is called, so a kind's read
// can rely on the document being there.
bool StoredDescriptions::init() {
    const Unit stored = unit();
    if (!stored.open(sypohb::table, "DOKLAD").seek(doklad_))
        return false;
    read(stored);
    setReadOnly(readOnly_);
    setModal(true);
    return true;
}

std::optional<bool> doplnpopisy::vratpopis(const DocumentNumber& doklad, const QString& type, bool readOnly) {
    return answer(Window::create<doplnpopisy>(doklad, type, readOnly));
}

void doplnpopisy::read(const Unit& unit) {
    // The right is asked once, here, and kept in long_. Layout and save both go by it, so the text
    // is written back in the form in which it was read.
    long_ = Ispris("DETPOPBLOK");
    if (long_) {
        popis_ = longDescription(unit, doklad_, typ_);
    } else {
        const QStringList rows = descriptionRows(unit, doklad_, typ_);
        // Lines are filled by the position of the rows in key order, not by their sequence
        // character. writeDescriptionLines pairs lines and rows the same way. With three rows the
        // last two lines stay blank, and a sixth row is not shown.
        for (int k = 0; k < 5 && k < rows.size(); ++k)
            lines_[k] = rows[k];
    }
}

Layout doplnpopisy::layout() {
    const auto line = [this](int k) -> Layout {
        return field(QString("popis%1").arg(k + 1), lines_[k])
            .length(lineLength)
            .width(60)
            .stretch(1)
            .enabled(!readOnly_)
            .visible([this] { return !long_; });
    };
    // Both forms are built, the long text and the five lines, and long_ decides which of them is
    // visible.
    return Column{
        field("popis", popis_).lines(10).width(60).stretch(1).readOnly(readOnly_).visible([this] {
            return long_;
        }),
        line(0),
        line(1),
        line(2),
        line(3),
        line(4),
        Buttons{
            spacer(),
            button("uloz", "Uložit", [this] { save(); }).icon("document-save").visible([this] {
                return !readOnly_;
            }),
            button("konec", "Skončit", [this] { close(false); }).asCancel(),
        },
    };
}

void doplnpopisy::save() {
    const Unit unit = this->unit();
    if (long_) {
        // A refusal returns before anything is written and leaves the window open. Clearing the
        // whole text is therefore no way to delete a description here, although a single line may
        // be blanked as long as another has text.
        if (popis_.trimmed().isEmpty())
            return void(Chyba("STAVY", 30));
        writeLongDescription(unit, doklad_, typ_, popis_);
    } else {
        if (std::all_of(lines_.begin(), lines_.end(),
                        [](const QString& line) { return line.trimmed().isEmpty(); }))
            return void(Chyba("STAVY", 30));
        writeDescriptionLines(unit, doklad_, typ_, QStringList(lines_.begin(), lines_.end()));
    }
    close(true);
}

} // namespace tavelorn
