/*
 * Controls for a header's texts: comment lines that flow on, buttons that open the lists and
 * windows of descriptions, and labels whose captions a unit can replace. Captions are looked up
 * once, when a control is placed, in the caption table if the program has it open and otherwise in
 * POPISY.BUT. Description windows share one named slot of the window set, so opening one closes
 * the one before.
 */
#include "documents/fields/header/description_controls.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "documents/fields/header/descriptions.h"
#include "documents/fields/header/header_field.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/window.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {

// With a length of 200, the 199th character does nothing and the 200th moves the focus on. A
// length of 0 never does, nor does a change made while the focus is elsewhere.
void dokkoment::onChange() {
    TextBox::onChange();
    if (length() == 0 || text().size() < length() || !hasFocus())
        return;
    // A full line goes on into the next one, as the typing does, once the key that filled it is done.
    post([window = window().weak_from_this(), name = path()] {
        // The posted step runs later, when the window may be gone or the focus already moved.
        // Without both tests it could skip a field that the user has just entered.
        const std::shared_ptr<Window> still = window.lock();
        if (still && still->focus().current() && still->focus().current()->path() == name)
            still->focus().step();
    });
}

dokpopisbut::dokpopisbut() {
    setCaption("...");
    withoutValidation();
}

void dokpopisbut::click() {
    Control* description = sibling(*this, "popis");
    if (!description)
        return;
    description->setFocus();
    GENCISLCLAS("sycisl", {.code = "SKDESC",
                           .caption = "Definované popisy",
                           .unit = headerUnit(*this).sets().stock,
                           .tag = "DESCR",
                           .editor = "SKDEED",
                           .target = description->path() + ".value",
                           .keyField = "POPIS"});
}

detdescbutt::detdescbutt() {
    setCaption("Popisy");
}

void detdescbutt::onPlaced() {
    // A descriptions button has one caption for all units.
    if (hasCaptionTable()) {
        if (const std::optional<FileCaption> caption = captionFromTable(name(), false)) {
            setCaption(caption->caption);
            wincapt_ = caption->windowCaption.value_or(QString());
        }
        return;
    }
    // From the file, a line without a window caption is ignored as a whole, so both captions stay
    // as they were. The table above replaces both, the window caption even with an empty text.
    if (const std::optional<FileCaption> caption = captionFromFile({}, name());
        caption && caption->windowCaption) {
        setCaption(caption->caption);
        wincapt_ = *caption->windowCaption;
    }
}

void detdescbutt::click() {
    const EditedDocument& doc = headerDocument(*this);
    QString className =
        desctrida_.isEmpty() ? QString() : IsprisText(desctrida_, placeOf(doc.unit())).trimmed();
    // A class named by the desctrida_ right wins. Only without one do whole_ and then DETPOPBLOK
    // choose between the two standard classes.
    if (className.isEmpty())
        className =
            (whole_ && whole_()) || Ispris("DETPOPBLOK", placeOf(doc.unit())) ? "descdokl1" : "descdokl";
    showDescriptionWindow(window(), className, {wincapt_, startpopis_, pravo_});
}

void showDescriptionWindow(Window& from, const QString& className, std::vector<Value> arguments) {
    Window& main = from.mainOfSet();
    if (const std::shared_ptr<Window> previous = main.detail<Window>("detaildokladu"))
        previous->close();
    if (const std::shared_ptr<Window> descriptions =
            main.createDetailByName("detaildokladu", className, std::move(arguments)))
        descriptions->show();
}

doklabel& doklabel::insteadWhile(std::function<bool()> when, QString caption) {
    insteadWhen_ = std::move(when);
    instead_ = std::move(caption);
    return *this;
}

void doklabel::onPlaced() {
    std::optional<FileCaption> own;
    if (hasCaptionTable())
        own = captionFromTable(name(), true);
    else
        own = captionFromFile({}, name());
    if (!insteadWhen_) {
        if (own)
            setCaption(own->caption);
        return;
    }
    // `usual` is fixed here, while insteadWhen_ is asked each time the caption is worked out.
    // insteadWhile must therefore be called before the label is placed.
    setCaption([this, usual = own ? own->caption : caption()] { return insteadWhen_() ? instead_ : usual; });
}

} // namespace tavelorn
