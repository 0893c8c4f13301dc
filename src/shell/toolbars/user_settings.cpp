/*
 * Shows the current user's rows of the rights table in an editable grid, limited to the settings
 * named in personalSettings. Each editor remembers the cell's value on entry and compares it on
 * validation. After a real change the user is asked whether the same value should go to all their
 * rows of that setting, and offerForAllUnits() writes them through a cursor of its own.
 */
#include "shell/toolbars/user_settings.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syprav.h"
#include "handles/sypris.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

/// With the description that serves in a module which does not define the setting.
const std::map<QString, QString> personalSettings{
    {"DLEDATA", "Přehled dokladů omezit podle data"},
    {"POSUNDATA", "Kolik dní zpět přehled dokladů začíná"},
    {"DLEDOKLADU", "Přehled dokladů omezit podle čísla"},
    {"POSUNDOKL", "Kolik posledních dokladů přehled ukazuje"},
    {"STRUKTURCI", "Položky vybírat ze strukturovaného číselníku"},
};

Cursor ownSettings() {
    Cursor rights = openTable(sypris::table);
    const Formula isOwn = Formula("JMENO == uzivatel").with("uzivatel", session().gaktjmeno);
    // The index holds only the user's own rows, ordered by module, unit and setting; the test then
    // drops settings that are not in the map.
    rights.addIndex("nastaveni", "MODUL+JEDNNO+PRAVO", isOwn);
    rights.setTest([](const Record& right) { return personalSettings.contains(right[sypris::pravo]); });
    rights.top();
    return rights;
}

Value unitOf(const Record& setting) {
    return setting[sypris::modul] + setting[sypris::jednno];
}

Value descriptionOf(const Record& setting) {
    Cursor definitions = openTable(syprav::table, "pravo");
    // The module's own definition comes first. The fallback at() throws for an unknown key, which
    // the test in ownSettings() rules out for rows of this grid.
    if (definitions.seek(setting[sypris::modul], setting[sypris::cisl], setting[sypris::pravo]))
        return definitions[syprav::popis];
    return personalSettings.at(setting[sypris::pravo]);
}

Value shownValueOf(const Record& setting) {
    if (setting[sypris::typ] != u"L")
        return setting[sypris::val];
    // Logical settings are stored as T or F, so T is shown as ANO and anything without a T as NE.
    return setting[sypris::val].contains(u'T') ? "ANO" : "NE";
}

RowTest hasType(const QString& type) {
    return [type](const Record& setting) { return setting[sypris::typ] == type; };
}

} // namespace

uznastav::uznastav() : mainform("Definice uživatelského nastavení"), settings_(ownSettings()) {
    setModal(true);
}

Layout uznastav::layout() {
    // The second column has width 0 and is the bound one: the user sees ANO or NE, and picking NE
    // stores F.
    Control& yesOrNo = make<ComboBox>()
                           .named("combo1")
                           .items({{"ANO", "T"}, {"NE", "F"}})
                           .columns({6, 0})
                           .boundColumn(1)
                           .shownColumn(0);
    return Column{
        grid("nastaveni")
            .over(settings_)
            .lines(15)
            .columns({
                column("Jednotka", unitOf).width(9),
                column("Popis", descriptionOf).width(44).stretched(),
                column("Hodnota", sypris::val)
                    .shownAs(shownValueOf)
                    .editable(valueEditor(make<TextBox>().named("text1")))
                    .editableWhere(hasType("N"),
                                   valueEditor(make<TextBox>().named("text2").mask("999").length(3)))
                    .editableWhere(hasType("L"), valueEditor(yesOrNo)),
            }),
        // Not a cancel button, which would drop the value being typed.
        Buttons{button("konec", "\\<Zavřít", [this] { zavriokno(); }).shortcut("ESC")},
    };
}

Control& uznastav::valueEditor(Control& editor) {
    editor.handlers.entered = [this, &editor] { puvodni_ = editor.value(); };
    editor.handlers.valid = [this, &editor] {
        // The exchange makes the new value the remembered one at once, so validating the same
        // value again does not repeat the question. Going from 5 to 7 asks once, and leaving the
        // cell again with 7 does not.
        if (editor.value() != std::exchange(puvodni_, editor.value()))
            offerForAllUnits(editor.value());
        return true;
    };
    return editor;
}

void uznastav::offerForAllUnits(const Value& value) {
    // The setting's name is taken from the grid's current row before the separate cursor starts to
    // walk the table.
    const QString right = settings_[sypris::pravo];
    if (!Chyba("SYSTEM", 107))
        return;
    Cursor rights = openTable(sypris::table, "pravo");
    Transaction all(session().firm());
    // The walk covers all modules and units of the user, so the value also reaches rows of other
    // modules with the same setting name.
    for (const Record& row : rights.startingWith(session().gaktjmeno)) {
        if (row[sypris::pravo] == right)
            rights.update({{sypris::val, value.text()}});
    }
    all.commit();
}

} // namespace tavelorn
