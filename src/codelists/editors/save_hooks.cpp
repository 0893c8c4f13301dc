/*
 * Registers by name the routines that check an edited row before it is saved, and one that
 * previews a message. Most of the checks are a `KeyCheck` paired with an editor class; those
 * written out as functions add a mark, a further field or the test of the commodity. All of them
 * find their row through `editorOf`, so they work only while that editor is open.
 */
#include "codelists/editors/save_hooks.h"

#include "codelists/editors/baseedit.h"
#include "codelists/editors/opening.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skjelo.h"
#include "handles/skkomo.h"
#include "handles/skkusy.h"
#include "handles/syerhl.h"
#include "handles/sypopu.h"
#include "handles/syprav.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/uckodz.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "handles/uctype.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/vkcisl.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

// A filled field passes without a message. For an empty one the result is the negated return of
// `Chyba`, so that value decides whether the save goes on.
bool isFilled(const baseedit& editor, Field<QString> field, int message) {
    return !editor.record()[field].isEmpty() || !Chyba("XXCISL", message);
}

/// A right's definition is marked, so that the next update of the rights carries it over.
bool Saveprav() {
    baseedit& editor = editorOf("sypred");
    if (!editor.passes(KeyCheck{syprav::modul, syprav::cisl, syprav::pravo}.requiringAny()))
        return false;
    // Set after the check, so that a refused row is not marked.
    editor.record().set(syprav::zmena, true);
    return true;
}

bool Savevkci() {
    baseedit& editor = editorOf("vkczed");
    return editor.passes({vkcisl::kod}) && isFilled(editor, vkcisl::kodz, 4);
}

bool Saveskci() {
    baseedit& editor = editorOf("skczed");
    // The order is that in which the user meets the messages: `&&` stops at the first refusal, so
    // the later tests neither run nor speak.
    return editor.passes({skcisl::kod}) && fitsCommodity(editor) && isFilled(editor, skcisl::kodz, 4) &&
           isFilled(editor, skcisl::mjedn, 5);
}

/// A text that names what only the message's caller lends cannot be worked out, and is shown as it is
/// written.
QString previewText(const QString& formula) {
    // Only a formula whose result is a text is evaluated; one that gives a number or a date is
    // also shown as written.
    return typeOf(formula) == ValueType::Text ? Formula(formula).evaluate().text() : formula;
}

/// Shows the message being edited.
void ErPreView() {
    const Record& row = editorOf("syehed").record();
    const QString text = previewText(row[syerhl::popis].trimmed());
    // The first letter alone chooses the form of the preview, and a letter other than these four
    // shows nothing.
    const QString kind = row[syerhl::typ].left(1);
    if (kind == "E")
        prompter().ask({text, "Chyba", MessageIcon::Warning});
    else if (kind == "I")
        prompter().ask({text, "Informace"});
    else if (kind == "Q")
        prompter().ask({text, "Dotaz", MessageIcon::Question, {Answer::Yes, Answer::No}, Answer::No});
    else if (kind == "W")
        prompter().notify(text);
}

} // namespace

// The class `sypred` is looked up as `PSYPREDOBJ`, so an editor opened under another name through
// `EditRequest::name` is not found here. The reference is good only while the window exists; do
// not keep it beyond the call.
baseedit& editorOf(const QString& className) {
    if (const auto editor = Window::named<baseedit>(editorName(className)))
        return *editor;
    throw Error(QString("Kontrola patří k editoru „%1“, který není otevřen.").arg(className));
}

bool fitsCommodity(const baseedit& item) {
    const Record& row = item.record();
    Cursor commodities = item.unit().open(skkomo::table, "komodita");
    // An item without a commodity, with an unknown one, or with one whose prefix is blank passes,
    // since every string starts with the empty one. With the prefix `AB` the code `AB12` passes,
    // while `XAB1` goes on to a message.
    if (row[skcisl::komodita].isEmpty() || !commodities.seek(row[skcisl::komodita]) ||
        row[skcisl::kod].startsWith(commodities[skkomo::prefkod].trimmed()))
        return true;
    // The two messages count in opposite ways: after 18 the code is accepted when `Chyba` returns
    // false, after 19 when it returns true.
    return Ispris("JINYKOD", {"SK", "CISL"}) ? !Chyba("XXCISL", 18) : Chyba("XXCISL", 19);
}

void registerSaveHooks(Registry& names) {
    const auto keyHook = [&](const QString& name, const QString& editor, const KeyCheck& check) {
        // The routine is called long after this function has returned, so it holds its own copies
        // of the editor's name and the check.
        names.routine(name, [=] { return editorOf(editor).passes(check); });
    };
    keyHook("SavePop", "sypped", KeyCheck{sypopu::typ, sypopu::poradi}.requiringAny());
    keyHook("Saveerhl", "syehed", KeyCheck{syerhl::skupina, syerhl::cislo}.requiringAny());
    // A plain braced list becomes a `KeyCheck` in which every field of the key is also required.
    keyHook("Saverepo", "syreed", {FieldHandle("REPORT"), FieldHandle("MODIF")});
    keyHook("Savemeny", "ucmeed", {ucmeny::mena});
    keyHook("Savekurz", "uckued", {uckurz::mena, uckurz::datum});
    // Both codes make the key, but only `dphkod` must be filled, so one row per `dphkod` may leave
    // `cdphkod` empty.
    keyHook("Savedphk", "ucdped", KeyCheck{ucdphk::dphkod, ucdphk::cdphkod}.requiring({ucdphk::dphkod}));
    keyHook("Savestre", "ucsted", {ucstre::stredisko});
    keyHook("Savetype", "uctyed", {uctype::ucetno});
    keyHook("Savekodz", "uckzed", {uckodz::kodz});
    keyHook("Savekodp", "uckped", {uckodp::kodp});
    keyHook("Saveproj", "ucpjed", {ucproj::projekt});
    keyHook("Saveplat", "ucpled", {ucplat::platba});
    keyHook("Savedopr", "skdoed", {skdopr::doprava});
    keyHook("Savekusy", "skksed", {skkusy::mjedn});
    keyHook("Savekomo", "skkoed", {skkomo::komodita});
    keyHook("Savejelo", "skjled", {skjelo::lokace});
    keyHook("Savesest", "syseed", {FieldHandle("SESTKOD")});
    keyHook("Savesztypy", "sztyed", {FieldHandle("TYP")});
    keyHook("Saveoptypy", "optyed", {FieldHandle("TYP")});
    keyHook("Savesztypz", "sztzed", {FieldHandle("ZAVADA")});
    keyHook("Saveucvyka", "ucvyed", {ucvyka::vykaz});
    keyHook(
        "Saveucvypo", "ucvped",
        KeyCheck{ucvypo::vykaz, ucvypo::ucetno, ucvypo::radek, ucvypo::sloupec}.requiring({ucvypo::vykaz}));

    names.routine("Saveprav", &Saveprav);
    names.routine("Savevkci", &Savevkci);
    names.routine("Saveskci", &Saveskci);
    names.routine("ErPreView", &ErPreView);
}

} // namespace tavelorn
