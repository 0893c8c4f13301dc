#include "field_service/overviews/partner_overview_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/obtrde.h"
#include "handles/obtrid.h"
#include "handles/syjedn.h"
#include "partners/classification_tree.h"
#include "partners/overview_parts.h"
#include "platform/forms/controls/containers.h"
#include "platform/formula/variables.h"
#include "platform/query/query.h"
#include "platform/values/name.h"
#include "ui/dialogs/value_pick.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

#include <set>

namespace tavelorn {
namespace {

const RightPlace partnerList{.module = "OB", .list = "PRTN"};

/// The key of no node: a member list restricted to it is empty.
const QString noNode = QString(10, u' ');

bool never(const Record&) {
    return false;
}

// The names that the firm's formulas and menu rows address the pages' buttons by: a button of none of the
// common kinds is a numbered command of its page.
const PageButtonNames contactButtons{
    .add = "plus", .edit = "edit", .cancel = "del", .classify = "Command1", .print = "Command2"};
const PageButtonNames taskButtons{.add = "plus", .edit = "edit", .cancel = "rus", .resolve = "del"};
const PageButtonNames fileButtons{.add = "plus", .edit = "edit", .cancel = "del", .show = "Command1"};

/// Whether a node was chosen: the classification returns 0 for "Skončit", false when closed otherwise, and a
/// blank for the root, which is no node to hold partners.
bool isNode(const Value& chosen) {
    return chosen.is(ValueType::Text) && !chosen.text().trimmed().isEmpty();
}

} // namespace

obprtnkelm::obprtnkelm(const QString& name, const QString& /*unit*/)
    : obprtnbull(name, {}, "Přehled partnerů"), trid_(stock_.open(obtrid::table, "id")),
      trde_(stock_.open(obtrde::table, "id")) {
    property("odberatel", odberatel);
    property("dodavatel", dodavatel);
    // What the rows of the action menu ask of the window lent to them as `prehledobj`.
    method("kartapartnera", [this] { editPartner(); });
    method("novyukol", [this] { addTask(); });
}

// The look

Layout obprtnkelm::layout() {
    return Column{
        Row{searchPages().stretch(3), nodeBox().stretch(2)}.stretch(1),
        infoPages().stretch(1),
        Buttons{
            button("Command3", "\\<Akce",
                   [this] {
                       const Scope lent{{"prehledobj", Value(shared_from_this())}};
                       showPopup("PREHLAKCE");
                   })
                .visible([] { return hasPopup("PREHLAKCE"); }),
            spacer(),
            closeButton("Command1", "\\<Zavřít"),
        },
    };
}

Layout obprtnkelm::partnerButtons() {
    const bool byType = Ispris("PRTNTYP", partnerList);
    const auto searchAgain = [this] { searchPartners(); };
    return Buttons{button("plus", "\\<Přidat", [this] { addPartner(); }).icon("document-new"),
                   button("edit", "\\<Upravit", [this] { editPartner(); }).icon("document-open"),
                   button("Command1", "Za\\<třídit", [this] { classifyPartner(); }),
                   spacer(),
                   field("odberatel", odberatel).caption("Odběratel").changed(searchAgain).visible(byType),
                   field("dodavatel", dodavatel).caption("Dodavatel").changed(searchAgain).visible(byType)};
}

/// The current node beside the search, so that partners found are classified into it at one stroke.
Layout obprtnkelm::nodeBox() {
    maingrid& members = listGrid("tridsezn", {"OB", "TRDE", "02"}).hlklic("");
    members.over(members_).lines(6);
    memberGrid_ = &members;
    return Column{
        Row{label("Aktuální zatřídění").named("Label1"), field("akttrid", nodeText_).readOnly().stretch(1),
            button("Command2", ".\\<..", [this] { chooseNode(); }).toolTip("Vybrat aktuální zatřídění")},
        label("Obsah aktuálního zatřídění").named("Label2"),
        Layout(members).stretch(1),
    };
}

Layout obprtnkelm::infoPages() {
    maingrid& contacts = listGrid("seznam", {"OB", "KONT"}).hlklic("");
    contacts.over(partnerContacts_).lines(5);
    lowerGrids_.push_back(&contacts);
    Layout frame = Pages{businessPage("Command1"),
                         partnerContactsPage(contacts, {.add = [this] { addContact(); },
                                                        .edit = [this] { editContact(); },
                                                        .cancel = [this] { cancelContact(); },
                                                        .print = [this] { printContact(); },
                                                        .classify = [this] { classifyContact(); },
                                                        .names = contactButtons}),
                         tasksPage(taskButtons),
                         filesPage(
                             {}, [this] { addFile(); }, fileButtons),
                         classificationPage()};
    return frame.named("info");
}

Layout obprtnkelm::classificationPage() {
    maingrid& list = listGrid("seznam", {"OB", "TRDE"}).hlklic("");
    list.over(assignments_).lines(5);
    lowerGrids_.push_back(&list);
    return Page{"Zatřídění", Layout(list).stretch(1),
                Buttons{button("plus", "Přidat", [this] { assignToChosen(); }).icon("list-add"),
                        button("del", "Zrušit", [this] { cancelAssignment(); }).icon("list-remove"),
                        button("akt", "Aktuální", [this] { assignToCurrent(); }), spacer()}}
        .named("trid");
}

// The search

bool obprtnkelm::partnerListed(const Record& partner) const {
    return (!odberatel || partner[obprtn::odberatel]) && (!dodavatel || partner[obprtn::dodavatel]);
}

bool obprtnkelm::contactListed(const Record& contact) const {
    return !contact[obkont::zruseno];
}

/// As the customer overview folds a name, and without commas and semicolons too.
QString obprtnkelm::folded(const QString& name) const {
    QString kept = name;
    kept.remove(u',').remove(u';');
    return obprtnbull::folded(kept);
}

// The partner's lists

void obprtnkelm::restrictLists() {
    obprtnbull::restrictLists();
    const QString unit = aktprno, code = aktprkod;
    // The partner's contacts by name, whatever their kinds; cancelled contacts are no longer the partner's.
    Cursor contacts = Query("SELECT * FROM kontakty WHERE PRNO == reg_jednotka .AND. PRKOD == reg_kod "
                            "ORDER BY kontakt")
                          .from("kontakty", kont_)
                          .with("reg_jednotka", unit)
                          .with("reg_kod", code)
                          .run();
    contacts.setTest(hidden_ ? RowTest(never)
                             : RowTest([](const Record& row) { return !row[obkont::zruseno]; }));
    contacts.top();
    partnerContacts_ = std::move(contacts);
    Cursor files = Query("SELECT * FROM soubory WHERE PRNO == reg_jednotka .AND. PRKOD == reg_kod "
                         "ORDER BY datopra DESC")
                       .from("soubory", docs_)
                       .with("reg_jednotka", unit)
                       .with("reg_kod", code)
                       .run();
    Cursor assigned = Query("SELECT d.*, t.POPIS FROM d JOIN t ON t.ID == d.ID "
                            "WHERE d.PRNO == reg_jednotka .AND. d.PRKOD == reg_kod ORDER BY d.ID")
                          .from("d", trde_)
                          .from("t", trid_)
                          .with("reg_jednotka", unit)
                          .with("reg_kod", code)
                          .run();
    if (hidden_) {
        files.setTest(never);
        assigned.setTest(never);
    }
    files.top();
    assigned.top();
    files_ = std::move(files);
    assignments_ = std::move(assigned);
    for (maingrid* grid : lowerGrids_)
        grid->reload();
}

void obprtnkelm::whenActivated(bool firstTime) {
    obprtnbull::whenActivated(firstTime);
    if (firstTime)
        return;
    docs_.refresh();
    restrictLists();
}

bool obprtnkelm::init() {
    obprtnbull::init();
    listMembers();
    return true;
}

// The current node

void obprtnkelm::chooseNode() {
    const Value chosen = Window::create<zatrideni>(uniqueName(), Value(Decimal(1)), akttrida)->vrathodnotu();
    if (!chosen.is(ValueType::Text))
        return;
    akttrida = chosen.text().trimmed().isEmpty() ? QString() : chosen.text();
    nodeText_ = nodePath();
    listMembers();
}

/// A chain of parents that returns to a node met before ends there, as the tree's own reading does.
QString obprtnkelm::nodePath() const {
    QStringList path;
    std::set<QString> met;
    Cursor nodes = trid_.openAgain("id");
    for (QString node = akttrida; !node.trimmed().isEmpty() && met.insert(node).second && nodes.seek(node);
         node = nodes[obtrid::previd])
        path.prepend(nodes[obtrid::popis].trimmed());
    return path.join("->");
}

void obprtnkelm::listMembers() {
    Cursor members =
        Query("SELECT d.*, p.NAZEV, p.MESTO FROM d JOIN p ON p.JEDNNO + p.KOD == d.PRNO + d.PRKOD "
              "WHERE d.ID == reg_uzel ORDER BY p.NAZEV")
            .from("d", trde_)
            .from("p", prtn_)
            .with("reg_uzel", akttrida.isEmpty() ? noNode : akttrida)
            .run();
    members.top();
    members_ = std::move(members);
    memberGrid_->reload();
}

void obprtnkelm::classifyPartner() {
    Record partner;
    if (contactPageInFront() || !chosenPartner(partner) || akttrida.trimmed().isEmpty())
        return;
    assignToNode(stock_, akttrida, partner[obprtn::jednno], partner[obprtn::kod]);
    restrictLists();
    listMembers();
}

void obprtnkelm::classifyContact() {
    Cursor contact = kont_.openAgain("nrrec");
    if (!findListed(partnerContacts_, contact) || akttrida.trimmed().isEmpty())
        return;
    assignToNode(stock_, akttrida, contact[obkont::prno], contact[obkont::prkod], contact[obkont::kontakt]);
    listMembers();
}

// The new partner, in a unit that the user may add to

void obprtnkelm::addPartner() {
    partnerGrid_->setFocus();
    const std::optional<Unit> unit = chooseUnit("Výběr typu partnera", [](const Record& row) {
        return row[syjedn::modul] == "OB" && Ispris("INS", {.module = "OB", .unit = row[syjedn::jednno]});
    });
    if (unit)
        openNewPartnerCardOf(unit->number(), publicName());
}

// The files

void obprtnkelm::addFile() {
    Record partner;
    if (!chosenPartner(partner))
        return;
    // The dialog files the row under the window's partner, with the contact chosen.
    record() = partner;
    openNewFile(chosenContact(), {});
}

// The classification page

void obprtnkelm::assignToChosen() {
    if (const auto open = detail("detail"))
        open->close();
    const Value chosen = Window::create<zatrideni>(uniqueName(), Value(Decimal(0)), QString())->vrathodnotu();
    if (isNode(chosen))
        assign(chosen.text());
}

void obprtnkelm::assignToCurrent() {
    if (const auto open = detail("detail"))
        open->close();
    if (!akttrida.trimmed().isEmpty())
        assign(akttrida);
}

/// The page adds what it is asked to, a second equal row too, as a branch copied in the classification does.
void obprtnkelm::assign(const QString& node) {
    Record partner;
    if (!chosenPartner(partner))
        return;
    assignToNode(stock_, node, partner[obprtn::jednno], partner[obprtn::kod], chosenContact(), true);
    restrictLists();
    listMembers();
}

void obprtnkelm::cancelAssignment() {
    if (cancelListed(trde_, assignments_))
        listMembers();
}

void GENPREHLPRTN() {
    showNamedWindow("PREHLPRTN", "obprtnkelm", {session().gobakt});
}

} // namespace tavelorn
