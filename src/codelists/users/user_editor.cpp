/*
 * Runs the editing window of one user, from laying out its boxes to carrying a save through to
 * what depends on the user's name and password. Throughout, record() holds what is being edited,
 * stored() what was saved before, and aktdokl tells a saved user from a new one. Savelusk()
 * refuses the record or completes it; ulozdokl() saves it, moves the rights of a renamed user and
 * settles the server login; ulozakce() repoints the users who have the renamed one as their
 * template. Both password boxes open with a filler, and any difference from it counts as a new
 * password.
 */
#include "codelists/users/user_editor.h"

#include "codelists/editors/save_hooks.h"
#include "codelists/users/rights_overview.h"
#include "codelists/users/rights_tree.h"
#include "codelists/users/spreading_rights.h"
#include "codelists/users/user_rights.h"
#include "codelists/users/user_rows.h"
#include "core/access/secrets.h"
#include "core/access/server_logins.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {
namespace {

constexpr int loginNameTaken = 1, templateCycle = 2; // messages of the group SYLUSK
constexpr int loginNameWidth = 15, certificatePasswordWidth = 15;

/// What a password box holds for as long as the password is to stay.
QString unchangedPassword(int width) {
    // A box must be filled and compared with the same width, or an untouched box would pass for a
    // changed password.
    return QString("QXZWKJVYQXZWKJVY").left(width);
}

/// A folder that does not exist is asked for. One inside the installation is stored relative to it.
void settleFolder(TextBox& box) {
    // Cancelling the request yields an empty text, so the box is cleared rather than left with a
    // folder that does not exist. An empty box skips the path conversion and stays empty.
    QString folder = box.value().text().trimmed();
    if (!folder.isEmpty() && !folderExists(folder))
        folder = prompter().askPath({.kind = FileRequest::Folder, .title = "Vybrat adresář"}).value_or("");
    box.setValue(folder.isEmpty() ? folder : upper(asFolder(storedPath(resolvePath(folder)))));
}

// An empty box and an existing file are left as they are. Only a missing file is asked for, and
// cancelling that clears the box.
void settleCertificate(TextBox& box) {
    if (const QString file = box.value().text().trimmed(); !file.isEmpty() && !fileExists(file))
        box.setValue(
            upper(prompter().askPath({.title = "Vybrat certifikát", .extensions = "pfx"}).value_or("")));
}

} // namespace

sylued::sylued(const EditorCall& call)
    : baseedit(call, "Detail uživatele", SaveHook{"SYLUSK"}), lheslo_(unchangedPassword(passwordWidth)),
      lpfxpw_(unchangedPassword(certificatePasswordWidth)) {
    mujmodal = true;
    nextwin = rightsOverviewName;
    datovyobjekt.klic = {"JMENO", "UZJMENO"};
    datovyobjekt.kept = {"FINO",  "HESLO", "PFXPW",    "STATUS",   "UZLEVEL", "USERIDENT",
                         "DATUM", "CAS",   "POCETVST", "TERMINAL", "PRSTSOUB"};
    property("lmodul", lmodul);
    property("ljednno", ljednno);
    property("llevel", llevel);
}

// The cast is to a reference, so an editor of another class would raise std::bad_cast instead of
// giving a null.
sylued& sylued::current() {
    return dynamic_cast<sylued&>(editorOf("sylued"));
}

// The look

Layout sylued::fields() {
    return Column{Row{loginGroup(), contactGroup()}, folderGroup(), certificateGroup()};
}

// The administrator's template keeps its name because aktpris() grants rights under that constant;
// under another name it would get no later ones. The state can be chosen only for a saved user, as
// a new one gets it from firstState().
Layout sylued::loginGroup() {
    // A running login knows its user by name, and an update so knows whom to give the new rights.
    const bool keepsName = isLoggedIn(stored()) || stored()[sylusk::jmeno] == administratorTemplate;
    const auto fold = [](TextBox& box) { box.setValue(foldedLoginName(box.value().text())); };
    return Group{
        "Přihlášení",
        Form{
            {"\\<Jméno uživatele", field(sylusk::jmeno).width(22).readOnly(keepsName)},
            {"Jméno pro \\<přihlášení", field(sylusk::uzjmeno)
                                            .upper()
                                            .mask(QString(loginNameWidth, u'A'))
                                            .width(22)
                                            .validIfModified(fold)},
            {"\\<Heslo pro přihlášení",
             field("lheslo", lheslo_).length(passwordWidth).upper().hidden().width(22).readOnly(look)},
            {"\\<Expirace hesla", field(sylusk::expir).upper(), "0–9 přihlášení, E prošlé, A nikdy"},
            {"\\<Akt.stav uživatele",
             field<arraycombo>(sylusk::status).list("LUSK").width(30).enabled(aktdokl)},
            {"Přístupový \\<vzor", field<ComboBox>(sylusk::vzorpris)
                                       .items([this] { return templateChoices(); })
                                       .clearable()
                                       .width(30)},
        },
    };
}

Layout sylued::contactGroup() {
    return Group{
        "Kontakt",
        Form{
            {"Kontaktní e-\\<mail", field(sylusk::email).width(25)},
            {"Kontaktní tele\\<fon", field(sylusk::telefon).width(25)},
            {"Kontaktní fa\\<x", field(sylusk::fax).width(25)},
            {"Použít ve výběrech", pickListMark()},
        },
        spacer(),
    };
}

/// DSW is a number in some installations and a text in others.
Layout sylued::pickListMark() {
    // Without the column there is nothing to bind, so an invisible box fills the place in the
    // form.
    if (!record().has("DSW"))
        return make<TextBox>().visible(false);
    if (record().value("DSW").is(ValueType::Number))
        return field<CheckBox>("dsw");
    return field("dsw");
}

Layout sylued::folderGroup() {
    // The return type is spelled out because a plain lambda would deduce a value and try to copy
    // the control.
    const auto folder = [](Field<QString> path) -> TextBox& {
        return field(path).upper().width(60).stretch(1).validIfModified(settleFolder);
    };
    return Group{
        "Adresáře",
        Form{
            {"Cesta pro e\\<xport", folder(sylusk::pathexp)},
            {"Cesta pro \\<import", folder(sylusk::pathimp)},
            {"Cesta k \\<dočas.sb.", folder(sylusk::patht)},
        },
    };
}

Layout sylued::certificateGroup() {
    // An installation without the certificate column gets an empty layout here. The column for the
    // certificate's password is tested separately, in checkRow().
    if (!record().has(sylusk::pfxsb))
        return {};
    return Group{
        "Podpis",
        Form{{"Certifikát", field(sylusk::pfxsb).upper().width(62).validIfModified(settleCertificate),
              "Heslo", field("lpfxpw", lpfxpw_).length(certificatePasswordWidth).hidden().readOnly(look)}},
    };
}

Layout sylued::actions() {
    return Row{
        "Definice přístupů pro \\<Modul",
        field("lmodul", lmodul).length(2).upper().toolTip("Bez kódu se zobrazí práva všech modulů"),
        button("Command4", "\\<Nastavit práva", [this] { openRights(); }),
    };
}

Items sylued::templateChoices() const {
    Items choices;
    for (const Record& user : possibleTemplates(record()))
        choices.add({user[sylusk::jmeno], user[sylusk::uzlevel]});
    return choices;
}

// Only a new user gets these values. The level is provisional: Savelusk() replaces it if a
// template has been chosen by then.
void sylued::initform() {
    if (!aktdokl) {
        record().set({{sylusk::fino, session().gfino},
                      {sylusk::status, firstState()},
                      {sylusk::uzlevel, newFamilyLevel()}});
    }
}

// Rights

QString sylued::rightsHolder() const {
    return (aktdokl ? stored() : record())[sylusk::jmeno];
}

void sylued::openRights() {
    // Under another's name, a user who is not saved yet would change that one's rights.
    if (!aktdokl && !isNameFree())
        return;
    if (Ispris("OLDPRIS", {"SY", "LUSK"}))
        return ShowUPrava();
    // For a saved user this passes the stored name, so a new name typed but not yet saved does not
    // lead to an empty or foreign set of rights. lmodul is a prefix, and an empty one takes in all
    // modules.
    const auto tree = createDetail<syprisdet>("detail", rightsHolder(), lmodul);
    tree->setReadOnly(look);
    tree->show();
}

// Saving

bool sylued::isNameFree() {
    return passes(KeyCheck{sylusk::jmeno, sylusk::fino}.requiring({sylusk::jmeno}));
}

// All the checks come before the first assignment, so a refused save leaves the state, password
// and level in the record as they were.
bool sylued::Savelusk() {
    Record& user = record();
    if (!isNameFree())
        return false;
    if (isLoginNameTaken(user))
        return refuse("SYLUSK", loginNameTaken, sylusk::uzjmeno);
    // The stored name goes along because other users' templates still refer to it while a rename
    // is unsaved.
    if (inheritsFromItself(user, rightsHolder()))
        return refuse("SYLUSK", templateCycle, sylusk::vzorpris);

    // Asked again although initform() has already set it, since exclusive mode may have begun or
    // ended while the window was open.
    if (!aktdokl)
        user.set(sylusk::status, firstState());
    // With the filler still in the box, the stored hash is put back as it is. Hashing the filler
    // would replace the user's password.
    user.set(sylusk::heslo,
             lheslo_ == unchangedPassword(passwordWidth) ? stored()[sylusk::heslo] : hashPassword(lheslo_));
    // Follows the template as it is now chosen, so it has to come after the check for a cycle.
    user.set(sylusk::uzlevel, levelOf(user));
    return true;
}

bool sylued::checkRow() {
    if (!baseedit::checkRow())
        return false;
    // Stored only after the base class has accepted the row, and only where the installation has
    // the column.
    if (record().has(sylusk::pfxpw) && lpfxpw_ != unchangedPassword(certificatePasswordWidth))
        storeSecret(record(), sylusk::pfxpw, lpfxpw_);
    return true;
}

// The two passwords live in members, not in the record, so a change of password alone has to be
// detected here.
bool sylued::isModified() const {
    return baseedit::isModified() || lheslo_ != unchangedPassword(passwordWidth) ||
           lpfxpw_ != unchangedPassword(certificatePasswordWidth);
}

// Rights and templates refer to a user by name, so they follow a new one.

bool sylued::isRenamed() const {
    // A new user does not count as renamed, as no rights or templates were saved under an earlier
    // name of theirs.
    return aktdokl && record()[sylusk::jmeno] != stored()[sylusk::jmeno];
}

void sylued::ulozdokl() {
    // Taken before the save, while stored() still has the old login name. A new user has none,
    // hence the empty text.
    const QString formerLoginName = aktdokl ? stored()[sylusk::uzjmeno] : QString();
    // Rights are moved only for a user of the open firm, because passRights() works on the tables
    // of that firm.
    if (!isRenamed() || record()[sylusk::fino] != session().gfino) {
        baseedit::ulozdokl();
    } else {
        // Every writer locks the firm before the installation's tables.
        GuardedTransaction transaction(session().firm());
        // Shares the transaction with the save below, so the rights and the user's row change name
        // together.
        passRights(stored()[sylusk::jmeno], record()[sylusk::jmeno]);
        baseedit::ulozdokl();
        transaction.commit();
    }
    // After the save, whose transaction holds the tables that the server's rights are given on. A login that
    // the server refuses is told, and the next save makes it.
    const bool passwordSet = lheslo_ != unchangedPassword(passwordWidth);
    // The plain password is passed on only when a new one was typed; std::nullopt stands for no
    // change.
    keepServerLoginOf(record(), passwordSet ? std::optional(lheslo_) : std::nullopt, formerLoginName);
}

// Needs stored() still to hold the old name, both to notice the rename and to find the heirs.
// After a rename from A to B, each user of the firm with the template A gets the template B.
void sylued::ulozakce() {
    if (!isRenamed())
        return;
    Cursor users = usersOf(record()[sylusk::fino]);
    for (const Record& user : users.all()) {
        if (user[sylusk::vzorpris] == stored()[sylusk::jmeno])
            users.update({{sylusk::vzorpris, record()[sylusk::jmeno]}});
    }
}

} // namespace tavelorn
